#include "animation/cutout/middle/sprite_animation.hpp"

#include "animation/cutout/node_objects.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace quillon {

void TBSNode::setParent(Ref<TBSNode> newParent) {
    nodeObjects::reparent(*this, newParent);
}

std::vector<Ref<TBSNode>> TBSNode::allChildNodes() const {
    std::vector<Ref<TBSNode>> nodes;
    nodeObjects::collectBelow(*this, nodes);
    return nodes;
}

void TBSNode::refreshHierarchy() {
    nodeObjects::relist(*this);
}

void TBSNode::setColor(Color color) {
    if (sprite) {
        sprite->color = color;
    }
    for (const Ref<TBSNode>& child : children) {
        child->setColor(color);
    }
}

void TBSNode::setMaterial(const Ref<engine::Material>& material) {
    if (sprite) {
        sprite->setSharedMaterial(material);
    }
    for (const Ref<TBSNode>& child : children) {
        child->setMaterial(material);
    }
}

void TBSNode::setCoordinatesToIdentity() {
    transform().setLocalPosition({});
    transform().setLocalRotation({});
    transform().setLocalScale(Vec3(1.0f));
}

void TBSNode::saveCoordinates(const TreeFrame& ui, float fadeProgress) {
    if (nodeId >= 0) {
        saved_.save(nodeData(), ui, fadeProgress);
    }
    for (const Ref<TBSNode>& child : children) {
        child->saveCoordinates(ui, fadeProgress);
    }
}

void TBSNode::deleteCoordinates() {
    saved_.hasCoordinates = false;
    for (const Ref<TBSNode>& child : children) {
        child->deleteCoordinates();
    }
}

void TBSNode::update(const TreeFrame& ui, TBData::PivotChain pivots, float fadeProgress,
                     float extraDepth) {
    constexpr float unitsPerDepth = -0.001f;
    constexpr float siblingGap = 0.0001f;
    if (nodeId >= 0) {
        const TBData::NodeData& data = nodeData();
        const ToomBoomToOrvex::Coordinates pose = saved_.fadedTo(data, ui, fadeProgress);
        const Vec2 shift =
            data.drawable ? chooseDrawing(data, ui.frame, pivots) : pivots.passBone(data);
        transform().setLocalPosition({pose.Pos_x + shift.x, pose.Pos_y + shift.y,
                                      (pose.Pos_z + extraDepth) * unitsPerDepth});
        transform().setLocalEulerAngles({0.0f, 0.0f, pose.Angle_z});
        transform().setLocalScale(pose.scale3());
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->object().activeSelf()) {
            children[i]->update(ui, pivots, fadeProgress, static_cast<float>(i + 1) * siblingGap);
        }
    }
}

const TBData::NodeData& TBSNode::nodeData() const {
    return root->animData()->AnimInfo()->nodes.at(nodeId);
}

Vec2 TBSNode::chooseDrawing(const TBData::NodeData& data, int frame, TBData::PivotChain& pivots) {
    const int drawing = data.drawingAt(frame);
    if (drawing < 0 || drawing >= std::ssize(data.orvexSprites)) {
        return {};
    }
    sprite->sprite = data.orvexSprites[drawing];
    return pivots.passDrawing(data, drawing, sprite->sprite != nullptr);
}

void TBSNode::describe(engine::TypeBuilder<TBSNode>& type) {
    type.field("sprite", &TBSNode::sprite)
        .field("children", &TBSNode::children)
        .field("root", &TBSNode::root)
        .field("nodeId", &TBSNode::nodeId)
        .field("parent", &TBSNode::parent);
}
ENGINE_REGISTER(TBSNode);

void TBSAnimation::setAnimData(Ref<TBAnimData> data) {
    root = this;
    nodeId = -1;
    if (data.get() != animData_.get()) {
        animData_ = std::move(data);
        buildTree();
    }
}

// A template holds only the data; a copy of a live one comes with its tree.
void TBSAnimation::ensureTree() {
    root = this;
    if (animData_ && children.empty()) {
        buildTree();
    }
}

void TBSAnimation::buildTree() {
    TBData::AnimationInfo& info = *animData_->AnimInfo();
    info.initFrames();
    for (const Ref<TBSNode>& node : nodeObjects::build<TBSNode>(*this, info)) {
        if (info.nodes[node->nodeId].drawable) {
            node->sprite = node->addComponent<engine::SpriteRenderer>();
        }
    }
    setColor(color_);
    refreshMaterials();
}

void TBSAnimation::setColor(engine::Color color) {
    color_ = color;
    TBSNode::setColor(color);
}

void TBSAnimation::refreshMaterials() {
    setMaterial(animData_->AnimInfo()->sheet->material);
}

void TBSAnimation::setPose(int animIndex, float progress) {
    ui1_ = TreeFrame::at(animAt(animIndex).frameAt(progress));
    TBSNode::update(ui1_, {}, notFading, 0.0f);
}

PoseInfo TBSAnimation::remoteUpdate(float deltaTime, int /*id*/) {
    return testVisibility(transform().position()) ? update(deltaTime) : PoseInfo();
}

PoseInfo TBSAnimation::update(float deltaTime) {
    const float fadeProgress = advance(deltaTime);
    TBSNode::update(ui1_, {}, fadeProgress, 0.0f);
    return {false, static_cast<float>(ui1_.frame) + ui1_.interpolate};
}

void TBSAnimation::editorUpdate(const TreeFrame& ui, Vec2 parentPivot) {
    ui1_ = ui;
    setTime(static_cast<float>(ui.frame));
    TBSNode::update(ui, {parentPivot}, notFading, 0.0f);
}

void TBSAnimation::whenEnabled() {
    if (const auto info = animInfo()) {
        info->initFrames();
    }
}

void TBSAnimation::eachFrame() {
    remoteUpdate(engine::time::delta(), 0);
}

void TBSAnimation::saveTree(const TreeFrame& ui, float fadeProgress) {
    TBSNode::saveCoordinates(ui, fadeProgress);
}

void TBSAnimation::describe(engine::TypeBuilder<TBSAnimation>& type) {
    type.base<TBSNode>()
        .field("_animData", &TBSAnimation::animData_)
        .field("_color", &TBSAnimation::color_)
        .method("setColor", &TBSAnimation::setColor);
}
ENGINE_REGISTER(TBSAnimation);

}  // namespace quillon
