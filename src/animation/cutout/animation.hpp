#pragma once

#include <vector>

#include "animation/cutout/animation_interfaces.hpp"
#include "animation/cutout/data/animation_data.hpp"
#include "animation/sprites/sprite.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

/// Plays a cut-out animation as one mesh. Its own step only moves the clip on; TBAnimationUpdater
/// draws it late in the frame. It switches itself off, and stands still, while no camera sees it.
class TBAnimation : public engine::Component, public ITBAnimation, public NVISlotful {
public:
    using Animation = QueuedClip;

    /// A bone or a drawing holder, as the last pass left it.
    struct Node : engine::Object {
        int ID = 0;  ///< Its slot in the data's `nodeMaps`.
        int parentIndex = -1;
        bool enabled = true;  ///< Off hides everything below it too.
        int level = 0;
        bool updated = false;
        Mat4 mat;  ///< In the space of the animation's object.
        TBData::PivotChain pivots;
        Frame frame;
        int temporaryFrameIndex = -1;  ///< The drawing shown.
        bool hasCurrent = false;
        bool hasSaved = false;
        ToomBoomToOrvex::Coordinates savedCoords;
        ToomBoomToOrvex::Coordinates currentCoords;

        bool Enabled() const { return enabled; }
        void setEnabled(bool shown) { enabled = shown; }
        const TBData::NodeData& getNode(const TBData::AnimationInfo& info) const {
            return info.nodeMaps.at(ID);
        }
    };

    /// Where it can be seen from. When empty, round everything that the data shows.
    engine::Bounds bounds;

    Ref<TBAnimData> animData() const override { return animData_; }
    void setAnimData(Ref<TBAnimData> data);
    void refreshAnim();
    Ref<Norvak::SpriteSheet> Sheet() const;

    void clearQueue() override;
    ClipEntry currentState() const override;
    bool playsAClip() const override { return !stateQueue_.empty(); }
    ClipEntry currentAnimation() const { return currentState(); }
    int currentStateId() const override;
    float Time() const override { return time_; }
    void setTime(float frames) override { time_ = frames; }
    void setPose(int animIndex, float progress) override;
    PoseInfo remoteUpdate(float deltaTime, int id) override;
    PoseInfo lastPose() const { return {noInterpolate_, realTime_}; }

    engine::Color Color() const override { return color_; }
    /// A very small change is ignored.
    void setColor(engine::Color color) override;
    void setAlpha(float alpha) { setColor(color_.withAlpha(alpha)); }
    bool Visible();
    void setVisible(bool visible);
    bool isVisible() const override;
    Ref<engine::MeshRenderer> renderer();
    Ref<engine::Mesh> currentMesh() const { return mesh1_; }

    /// Parents before their children.
    const std::vector<std::unique_ptr<Node>>& nodes();
    Ref<Node> findNode(std::string_view name);
    int indexOfNodeWithId(int id);
    void setNodeEnabled(int index, bool shown) { nodes().at(index)->enabled = shown; }
    void removeNode(int index);

    void ensureSetup();
    void ensureMat();
    void updateBounds();
    void clearMesh();

    /// Hands a frame to the updater, if it is registered.
    void update(float deltaTime, float frame, bool noInterpolate);
    void updatePose(float deltaTime, bool noInterpolate);
    /// Places the nodes at that frame and fills the mesh.
    void updateRealTime(float frame, float deltaTime, bool noInterpolate);

    enum Input { playClipInput = 0 };  ///< Plays the clip of the number that it carries.

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<TBAnimation>& type);

private:
    static constexpr float noFade = -1.0f;

    void whenCreated() override;
    void whenEnabled() override;
    void whenDisabled() override;
    void whenBecameVisible() override;
    void eachFrame() override;

    ClipEntry fadeTo(int index, ClipMode mode, float seconds) override;
    ClipEntry enqueue(int index, ClipMode mode) override;
    PoseInfo getUpdateInfo(float deltaTime);
    void nextState();
    void raiseStarted(int index);
    void playClip(int index) { playAnimation(index); }

    void tideNodes();
    void saveCoordinates();
    Vec2 chooseDrawing(Node& node, const TBData::NodeData& data, int frame);
    void placeNode(Node& node, const TBData::NodeData& data, int frame, float fraction);
    void fillBuffersPerformance();

    Ref<TBAnimData> animData_;
    engine::Color color_ = engine::Color::neutral();
    Ref<engine::MeshRenderer> renderer_;
    Ref<engine::Mesh> mesh1_;  ///< The one shown. The two take turns.
    Ref<engine::Mesh> mesh2_;
    /// Short, and a list rather than a deque, which would ask for memory as it moves along.
    std::vector<ClipEntry> stateQueue_;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Node*> drawables_;
    QuadLists quads_;
    float fadeTotalTime_ = noFade;
    float fadeTime_ = 0.0f;
    float time_ = 0.0f;
    float realTime_ = 0.0f;  ///< The frame last shown.
    bool noInterpolate_ = false;
    bool nodesBuilt_ = false;
    int id_ = 0;
};

}  // namespace quillon
