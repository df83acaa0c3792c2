#pragma once

#include "animation/cutout/tree_playback.hpp"

namespace quillon {

class TBSAnimation;

/// One node of a TBSAnimation: an object that is given the node's pose, and shows its drawing.
class TBSNode : public engine::Component {
public:
    using updateInfo = TreeFrame;

    Ref<engine::SpriteRenderer> sprite;  ///< Only for nodes with drawings.
    std::vector<Ref<TBSNode>> children;
    Ref<TBSAnimation> root;
    int nodeId = -1;  ///< Into the data's `nodes`; -1 for the animation itself.
    Ref<TBSNode> parent;

    /// Moves its object too.
    void setParent(Ref<TBSNode> newParent);
    /// All below it, parents first.
    std::vector<Ref<TBSNode>> allChildNodes() const;
    void refreshHierarchy();
    void setColor(Color color);
    void setMaterial(const Ref<engine::Material>& material);
    void setCoordinatesToIdentity();

    virtual void saveCoordinates(const TreeFrame& ui, float fadeProgress);
    virtual void deleteCoordinates();
    void update(const TreeFrame& ui, TBData::PivotChain pivots, float fadeProgress,
                float extraDepth);

    static void describe(engine::TypeBuilder<TBSNode>& type);

private:
    const TBData::NodeData& nodeData() const;
    Vec2 chooseDrawing(const TBData::NodeData& data, int frame, TBData::PivotChain& pivots);

    SavedPose saved_;
};

/// The middle cut-out runtime, with an engine sprite for each node. It needs `simple` data, and
/// shows no skew.
class TBSAnimation : public TBSNode, public TreePlayback {
public:
    Ref<engine::Transform> Tr() const { return transform(); }
    Ref<TBAnimData> animData() const override { return animData_; }
    /// Replaces the objects below it by the data's nodes.
    void setAnimData(Ref<TBAnimData> data);
    float CurrentFrame() const { return static_cast<float>(ui1_.frame); }

    engine::Color Color() const override { return color_; }
    void setColor(engine::Color color) override;
    void refreshMaterials();

    void setPose(int animIndex, float progress) override;
    PoseInfo remoteUpdate(float deltaTime, int id) override;
    PoseInfo update(float deltaTime);
    void editorUpdate(const TreeFrame& ui, Vec2 parentPivot);
    void EditorRefreshHierarcgy() { refreshHierarchy(); }

    // Inside another animation's tree it keeps its own saved poses.
    void saveCoordinates(const TreeFrame&, float) override {}
    void deleteCoordinates() override {}

    static void describe(engine::TypeBuilder<TBSAnimation>& type);

private:
    void whenCreated() override { ensureTree(); }
    void whenEnabled() override;
    void eachFrame() override;
    void saveTree(const TreeFrame& ui, float fadeProgress) override;
    void dropSavedTree() override { TBSNode::deleteCoordinates(); }

    void ensureTree();
    void buildTree();

    Ref<TBAnimData> animData_;
    engine::Color color_ = engine::Color::neutral();
};

}  // namespace quillon
