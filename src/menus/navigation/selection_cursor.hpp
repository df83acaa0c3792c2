#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "menus/navigation/menu_control.hpp"

namespace quillon {

class TBAnimation;

/// The one cursor that marks what a gamepad has selected. It lies on a plane in front of the game
/// camera, covers its element at whatever depth that is, and runs on unscaled time.
class KXMenuSelectionCursor : public engine::Component {
public:
    using Action = NVActionManager::Handle;

    enum class State { hidden, hiding, visible };

    struct PointPair {
        Vec3 center;  ///< Of the cursor, in the camera's space.
        Vec3 body;    ///< The element's lower right corner, in the cursor's space.

        PointPair operator+(const PointPair& o) const { return {center + o.center, body + o.body}; }
        PointPair operator-(const PointPair& o) const { return {center - o.center, body - o.body}; }
        PointPair operator*(float k) const { return {center * k, body * k}; }
    };

    Ref<engine::ClipPlayer> anim;
    Ref<TBAnimation> bodyAnim;  ///< Clip 0 idles and clip 1 presses.
    std::string pressAnim;
    std::string rightAnim;
    std::string leftAnim;
    std::string hideAnim;
    std::string showAnim;
    std::string sliderInAnim;
    std::string moveAnim;
    Ref<engine::Transform> bodyParent;
    Ref<engine::Transform> right;  ///< The arrow that raises a slider.
    Ref<engine::Transform> left;
    Ref<engine::Transform> arrowParent;
    float sliderButtonOffset = 0.3f;
    float period = 0.3f;  ///< Seconds of a move.
    float scaleOverDistanceToCamera = 0.05f;
    std::vector<Ref<engine::Renderer>> allRenderers;
    int defaultSortingOrder = 16;
    float z = 10.0f;
    std::vector<Ref<engine::ParticleSystem>> particlesToSetSimulationSpaces;
    Ref<engine::ui::Box> selectedTransform;

    /// Made on first use.
    static Ref<KXMenuSelectionCursor> shared();
    static Ref<KXMenuSelectionCursor> sharedUnsafe();

    void goToSelectable(const engine::ui::Selectable& selectable);
    void goToRelativePosition();
    void hide();
    // These refuse unless it is visible, and the last two also during a transition.
    bool playPress();
    bool setSliderMode(KXMenuControlWithoutCursor::Direction direction);
    bool goToNormalMode();

    bool isVisible() const { return state_ == State::visible && object().isActive(); }
    bool available() const { return state_ == State::visible && !alive(transitionAnim_); }
    int overrideSortingOrder() const { return currentSortingOrder_; }
    void setOverrideSortingOrder(int order);
    void setSortingOrderToDefault() { setOverrideSortingOrder(defaultSortingOrder); }

    /// Plays a clip as the new transition.
    Action playAnim(std::string_view clip, Callback<> onFinish = {});
    Action crossFade(std::string_view clip, Callback<> onFinish = {}) {
        return playAnim(clip, std::move(onFinish));
    }
    void setGoActive(bool active) { object().setActive(active); }

    /// Onto the cursor's plane, in the camera's space.
    Vec3 toLocal(Vec3 worldPoint) const;
    PointPair getPoints(const engine::ui::Box& box) const;
    PointPair getCurrent() const;
    void testPrint(const Value& value) const;

    static void describe(engine::TypeBuilder<KXMenuSelectionCursor>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    void appear();
    void glide();
    void applyPoints(const PointPair& points);
    Action playBodyAnim(int clip, float speed, Callback<> onFinish);
    void playBodyLoop();
    void stopLast() { stop(transitionAnim_); }
    static void stop(const Action& action);
    static bool alive(const Action& action) { return action && !action->isFinished(); }
    static void setX(engine::Transform& arrow, float pos, float extra);

    float startTime_ = 0.0f;
    int currentSortingOrder_ = 0;
    NVActionManager actionManager_;
    Action bodyAnimLoop_;
    Action transitionAnim_;
    Action moveAction_;
    State state_ = State::hidden;
};

}  // namespace quillon
