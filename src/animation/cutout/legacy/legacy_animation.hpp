#pragma once

#include "animation/cutout/legacy/legacy_nodes.hpp"

namespace quillon {

/// The oldest cut-out runtime: an object for each node, gathered into one mesh every frame.
/// Controllers and event components cannot hold it, as it is no ITBAnimation to them.
class ToonBoomAnimation : public ToonBoomNode, private TreePlayback {
public:
    using Mode = ClipMode;
    using State = CutoutClip;

    struct AnimEvent {
        float keyFrame = 0.0f;
        int eventID = 0;

        bool operator<(const AnimEvent& other) const { return keyFrame < other.keyFrame; }
    };

    struct QueueItem {
        State state;
        Mode mode = state.mode;
    };

    std::vector<Ref<ToonBoomNode>> drawables;  ///< Filled by the nodes in each update.

    static bool isLoop(Mode mode) { return quillon::isLoop(mode); }
    static bool isNoInterpolatedVersion(Mode requested, Mode own) {
        return quillon::isNoInterpolatedVersion(requested, own);
    }

    using TreePlayback::addState;
    using TreePlayback::addToQueue;
    using TreePlayback::animAt;
    using TreePlayback::animInfo;
    using TreePlayback::animStarted;
    using TreePlayback::clearQueue;
    using TreePlayback::crossFade;
    using TreePlayback::currentState;
    using TreePlayback::CurrentState;
    using TreePlayback::currentStateId;
    using TreePlayback::FRAME_RATE;
    using TreePlayback::FrameRate;
    using TreePlayback::insertState;
    using TreePlayback::isVisible;
    using TreePlayback::playAnimation;
    using TreePlayback::removeState;
    using TreePlayback::replaceNext;
    using TreePlayback::setTime;
    using TreePlayback::StateCount;
    using TreePlayback::Time;
    using TreePlayback::TotalFrameCount;

    Ref<TBAnimData> animData() const override { return animData_; }
    /// Replaces the objects below it by the data's nodes.
    void setAnimData(Ref<TBAnimData> data);
    const std::vector<Ref<ToonBoomSprite>>& roots() const { return children; }
    engine::Color Color() const override { return color; }
    void setColor(engine::Color tint) override { ToonBoomNode::setColor(tint); }

    ClipEntry playAny();
    ClipEntry playLowerThan(int index);
    void setPose(int animIndex, float progress) override;
    PoseInfo remoteUpdate(float deltaTime, int id = 0) override;

    void editorUpdate(const TreeFrame& ui, Vec2 parentPivot);
    void refreshSheetInEditor();
    void EditorRefreshHierarcgy() { refreshHierarchy(); }
    /// Logs which matrix entries never differ from the identity's.
    void detectRepeatingMatrixIndexes();

    // Inside another animation's tree it keeps its own clock and its own saved poses.
    int update(const TreeFrame& ui, const Inherited& inherited) override;
    void saveCoordinates(const TreeFrame&, float) override {}
    void deleteCoordinates() override {}

    static void describe(engine::TypeBuilder<ToonBoomAnimation>& type);

private:
    void whenCreated() override;
    void afterFrame() override;
    void saveTree(const TreeFrame& ui, float fadeProgress) override;
    void dropSavedTree() override { ToonBoomNode::deleteCoordinates(); }

    void buildTree();
    int step(float deltaTime, const Mat4& matrix);
    int placeNodes(const TreeFrame& ui, Inherited inherited);
    void drawMesh(int count);

    Ref<TBAnimData> animData_;
    Ref<engine::Mesh> mesh_;
    QuadLists quads_;
};

}  // namespace quillon
