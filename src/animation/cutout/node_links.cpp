#include "animation/cutout/node_links.hpp"

#include "animation/cutout/animation_updater.hpp"

namespace quillon {

void TBNodeList::NodeLink::readFrom(const engine::Node& text, engine::Reader&) {
    name = text.isMap() ? text.at("name").text() : text.text();
}

void TBNodeList::ensure() {
    if (!std::exchange(initialized, true)) {
        for (NodeLink& link : links) {
            link.node = anim->findNode(link.name);
        }
    }
}

int TBNodeList::count() {
    ensure();
    return static_cast<int>(links.size());
}

void TBNodeList::describe(engine::TypeBuilder<TBNodeList>& type) {
    type.field("anim", &TBNodeList::anim).field("links", &TBNodeList::links);
}

void TBNodeLink::ensure() {
    if (!std::exchange(initialized, true)) {
        node.node = anim->findNode(node.name);
    }
}

void TBNodeLink::describe(engine::TypeBuilder<TBNodeLink>& type) {
    type.field("anim", &TBNodeLink::anim).field("node", &TBNodeLink::node);
}

void TBNodeChild::afterFrame() {
    const Mat4& matrix = parent.node.node->mat;
    const Vec3 up = matrix[1];
    const Vec3 forward = matrix[2];
    transform().setLocalPosition(Vec3(matrix[3]) + offset);
    transform().setLocalRotation(engine::lookRotation(forward, up));
    transform().setLocalScale(
        {glm::length(Vec3(matrix[0])), glm::length(up), glm::length(forward)});
}

int TBNodeChild::afterFrameOrder() const {
    return lateOrder::nodeFollowers;
}

void TBNodeChild::describe(engine::TypeBuilder<TBNodeChild>& type) {
    type.field("parent", &TBNodeChild::parent).field("offset", &TBNodeChild::offset);
}
ENGINE_REGISTER(TBNodeChild);

Vec3 TBBaseNodeFollower::targetWorldPos() const {
    return anim->transform().transformPoint(engine::transformPoint(node->mat, offset));
}

void TBBaseNodeFollower::describe(engine::TypeBuilder<TBBaseNodeFollower>& type) {
    type.field("offset", &TBBaseNodeFollower::offset)
        .field("anim", &TBBaseNodeFollower::anim)
        .field("requiredFrameIndexForActivation",
               &TBBaseNodeFollower::requiredFrameIndexForActivation)
        .field("nodeName", &TBBaseNodeFollower::nodeName);
}
ENGINE_REGISTER(TBBaseNodeFollower);
ENGINE_REGISTER(TBNodeFollowerPhysics2D);

void TBNodeFollower::followInEditor() {
    whenCreated();
    tr->setPosition(targetWorldPos());
}

void TBNodeFollower::whenCreated() {
    Init();
    if (!tr) {
        tr = transform();
    }
}

void TBNodeFollower::whenDisabled() {
    if (requiredFrameIndexForActivation >= 0 && tr) {
        tr->object().setActive(false);
    }
}

void TBNodeFollower::afterFrame() {
    const bool waitsForDrawing = requiredFrameIndexForActivation >= 0;
    const bool shown = !waitsForDrawing || (anim->enabled() && node->temporaryFrameIndex ==
                                                                   requiredFrameIndexForActivation);
    if (shown) {
        tr->setPosition(targetWorldPos());
    }
    if (waitsForDrawing) {
        tr->object().setActive(shown);
    }
}

int TBNodeFollower::afterFrameOrder() const {
    return lateOrder::nodeFollowers;
}

void TBNodeFollower::describe(engine::TypeBuilder<TBNodeFollower>& type) {
    type.base<TBBaseNodeFollower>().field("tr", &TBNodeFollower::tr);
}
ENGINE_REGISTER(TBNodeFollower);

}  // namespace quillon
