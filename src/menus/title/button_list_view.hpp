#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "input/input.hpp"
#include "level_objects/camera/camera.hpp"
#include "menus/title/main_menu.hpp"

namespace quillon {

class Button4;

/// A plainer title view: the game camera flies in, and a column of touch targets appears.
class KXMainMenuUI : public engine::Component, public IKXMainMenuUI {
public:
    static constexpr int stillFlying = -2;
    static constexpr int noButton = -1;

    Vec3 camPos;
    Vec3 camStartPos;
    Vec3 camNormalPos;
    float camStartAnimTime = 0.0f;
    float camStartAnimDelay = 0.0f;  ///< Negative waits for a key.
    engine::Curve startAnimationCurve;
    bool destroyOnStart = true;
    Ref<engine::Transform> buttonsParent;
    std::vector<Ref<Button4>> selectables;

    void startAction() override { destroyOnStart = false; }
    void goAway(bool animation) override;

    void setSelectedButton(int index);
    Ref<Button4> getSelectedButton() const;
    static void setCameraPos(Vec3 position);
    static Vec3 adjustCameraPos(Vec3 position);
    void camRule(KXCamera::CameraPosModifyArgs& args);
    /// The first call starts the flight; later ones start the game.
    void doCameraAnimation();
    void PlayGame() { playGame({}); }

    static void describe(engine::TypeBuilder<KXMainMenuUI>& type);

private:
    void whenCreated() override;
    void whenStarted() override;
    void eachFrame() override;
    void whenDestroyed() override;
    /// Answers whether the press clicked the selected button.
    bool navigate();

    NVActionManager actions_;
    bool cameraAnimDone_ = false;
    int selectedIndex_ = stillFlying;
    KXInput input_;
    Ref<KXCamera> camera_;
};

}  // namespace quillon
