/*
 * Holds the objects that make up a cut-out tree and computes their matrices and depths from the
 * top down. Each update sets `curmat` from the inherited matrix and hands it on through
 * updateChildren, and the returned counts add up to the number of drawable nodes. Data-driven
 * nodes enter themselves in their root's list, which the root later draws through draw. Other
 * kinds take their place from their own transform, so code can offset or replace parts of the
 * tree.
 */
#include "animation/cutout/legacy/legacy_nodes.hpp"

#include "animation/cutout/legacy/legacy_animation.hpp"
#include "animation/cutout/node_objects.hpp"
#include "engine/render/drawing.hpp"

namespace quillon {

Ref<ToonBoomSprite> ToonBoomSprite::construct(std::string name, Ref<Norvak::SpriteSheet> sheet,
                                              const Frame& frame) {
    return construct(*engine::createObject(std::move(name)), std::move(sheet), frame);
}

Ref<ToonBoomSprite> ToonBoomSprite::construct(engine::SceneObject& object,
                                              Ref<Norvak::SpriteSheet> sheet, const Frame& frame) {
    const Ref<ToonBoomSprite> sprite = object.addComponent<ToonBoomSprite>();
    sprite->show(std::move(sheet), frame);
    return sprite;
}

void ToonBoomSprite::show(Ref<Norvak::SpriteSheet> newSheet, const Frame& picture) {
    setSheet(std::move(newSheet));
    setFrame(picture);
    transform().setLocalPosition({});
}

void ToonBoomSprite::setParent(Ref<ToonBoomSprite> newParent) {
    nodeObjects::reparent(*this, newParent);
}

std::vector<Ref<ToonBoomSprite>> ToonBoomSprite::allHierarchy() {
    // The object itself comes first. The list is a copy, so the tree may be changed while looping
    // over it.
    std::vector<Ref<ToonBoomSprite>> members{this};
    nodeObjects::collectBelow(*this, members);
    return members;
}

void ToonBoomSprite::setSheetIndexTraversal(const Ref<Norvak::SpriteSheet>& newSheet) {
    for (const Ref<ToonBoomSprite>& member : allHierarchy()) {
        member->setSheet(newSheet);
    }
}

void ToonBoomSprite::setColor(Color tint) {
    for (const Ref<ToonBoomSprite>& member : allHierarchy()) {
        // Overwrites the tint of the whole subtree, including colours set on single members.
        member->color = tint;
    }
}

void ToonBoomSprite::saveCoordinates(const TreeFrame& ui, float fadeProgress) {
    for (const Ref<ToonBoomSprite>& child : children) {
        // A plain sprite has no pose of its own and only passes the call on. Entries may be null
        // and are skipped.
        if (child) {
            child->saveCoordinates(ui, fadeProgress);
        }
    }
}

void ToonBoomSprite::deleteCoordinates() {
    for (const Ref<ToonBoomSprite>& child : children) {
        if (child) {
            child->deleteCoordinates();
        }
    }
}

int ToonBoomSprite::update(const TreeFrame& ui, const Inherited& inherited) {
    // Position and scale of the transform count here, but its rotation does not;
    // ToonBoomModifyNode applies all three.
    curmat = inherited.matrix *
             engine::compose(transform().localPosition(), Quat(), transform().localScale());
    return updateChildren(ui, inherited, 0.0f);
}

int ToonBoomSprite::updateChildren(const TreeFrame& ui, Inherited inherited, float depth) {
    constexpr float siblingGap = 0.00001f;
    // `curmat` must be final for the children before this call, since it becomes their inherited
    // matrix.
    inherited.matrix = curmat;
    int count = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] && children[i]->object().activeSelf()) {
            // Each place in the list adds a tiny depth, so later siblings have a larger z and are
            // painted behind earlier ones: the third child at depth 2 starts from 2.00003. Null
            // and inactive children are skipped with all below them, but their place still counts.
            inherited.depth = depth + static_cast<float>(i + 1) * siblingGap;
            count += children[i]->update(ui, inherited);
        }
    }
    return count;
}

int ToonBoomSprite::draw(QuadLists& quads, int index) {
    // The order of the quads already settles what covers what, so the corners are laid flat.
    curmat[3].z = 0.0f;
    quads.setCorners(index, LocalBounds(), curmat);
    paintQuad(quads, index);
    return index + 1;
}

void ToonBoomSprite::describe(engine::TypeBuilder<ToonBoomSprite>& type) {
    type.base<BaseSprite>()
        .field("curmat", &ToonBoomSprite::curmat)
        .field("children", &ToonBoomSprite::children)
        .field("parent", &ToonBoomSprite::parent)
        .method("setColor", &ToonBoomSprite::setColor);
}
ENGINE_REGISTER(ToonBoomSprite);

const TBData::NodeData& ToonBoomNode::nodeData() const {
    // `at` throws for an id without data, such as the root's -1, which is why update and
    // saveCoordinates test nodeId first.
    return root->animData()->AnimInfo()->nodes.at(nodeId);
}

void ToonBoomNode::refreshHierarchy() {
    nodeObjects::relist(*this);
}

void ToonBoomNode::printMatrixList() const {
    std::string text;
    for (const Mat4& matrix : nodeData().matrices) {
        // Rows are printed in the order 2, 3, 0, 1, and the line ends after row 1, so each matrix
        // takes one line.
        for (const int row : {2, 3, 0, 1}) {
            text += fmt::format("({}, {}, {}, {}){}", matrix[0][row], matrix[1][row],
                                matrix[2][row], matrix[3][row], row == 1 ? "\n" : " ");
        }
    }
    engine::log::info("{}", text);
}

void ToonBoomNode::saveCoordinates(const TreeFrame& ui, float fadeProgress) {
    if (nodeId >= 0) {
        saved_.save(nodeData(), ui, fadeProgress);
    }
    ToonBoomSprite::saveCoordinates(ui, fadeProgress);
}

void ToonBoomNode::deleteCoordinates() {
    // Clearing the flag is enough to drop the pose; the saved values themselves are not reset
    // here.
    saved_.hasCoordinates = false;
    ToonBoomSprite::deleteCoordinates();
}

int ToonBoomNode::update(const TreeFrame& ui, const Inherited& inherited) {
    // A copy, so that the pivots passed on below reach this node's children but not its siblings.
    Inherited own = inherited;
    int count = 0;
    z = extraZ + inherited.depth;
    curmat = inherited.matrix;
    if (nodeId >= 0) {
        const TBData::NodeData& data = nodeData();
        // During a fade the local matrix comes from the saved pose moving toward the clip; at
        // progress 1 it comes from the clip alone.
        Mat4 local = inherited.fadeProgress < 1.0f
                         ? saved_.fadedTo(data, ui, inherited.fadeProgress).matrix()
                         : data.matrixAt(ui.frame, ui.interpolate);
        const Vec2 shift =
            data.drawable ? chooseDrawing(data, ui.frame, own.pivots) : own.pivots.passBone(data);
        // The pivot shift goes into the local origin before the matrices are multiplied, so it
        // turns and scales with the parent.
        local[3] += Vec4(shift, 0.0f, 0.0f);
        count = data.drawable ? 1 : 0;
        // Depth counts against z: an inherited 0.00002 and a local depth of 0.5 give z = -0.49998
        // when extraZ is 0.
        z -= local[3].z;
        curmat *= local;
    }
    count += updateChildren(ui, own, z);
    // The root's world z is added only after the children have been updated. They start from this
    // node's z, so adding it earlier would count it again at each level.
    curmat[3].z = root->transform().position().z;
    z += curmat[3].z;
    return count;
}

Vec2 ToonBoomNode::chooseDrawing(const TBData::NodeData& data, int frameNumber,
                                 TBData::PivotChain& pivots) {
    // The node is listed before its drawing is looked up, which matches the count of 1 that update
    // gives every drawable node.
    root->drawables.emplace_back(this);
    const int drawing = data.drawingAt(frameNumber);
    if (drawing < 0 || drawing >= std::ssize(data.frames)) {
        return {};
    }
    setFrame(data.frames[drawing]);
    return pivots.passDrawing(data, drawing, data.frames[drawing].originalSize.x > 0.0f);
}

void ToonBoomNode::describe(engine::TypeBuilder<ToonBoomNode>& type) {
    type.base<ToonBoomSprite>()
        .field("root", &ToonBoomNode::root)
        .field("nodeId", &ToonBoomNode::nodeId)
        .field("extraZ", &ToonBoomNode::extraZ);
}
ENGINE_REGISTER(ToonBoomNode);

int ToonBoomMeshSprite::update(const TreeFrame& ui, const Inherited& inherited) {
    // The base update goes first because it computes the `curmat` used for drawing. The mesh is
    // drawn at once, apart from the root's combined mesh, and is not counted.
    const int count = ToonBoomSprite::update(ui, inherited);
    if (mesh) {
        engine::drawing::drawMesh(mesh, curmat, material);
    }
    return count;
}

void ToonBoomMeshSprite::describe(engine::TypeBuilder<ToonBoomMeshSprite>& type) {
    type.base<ToonBoomSprite>()
        .field("mesh", &ToonBoomMeshSprite::mesh)
        .field("material", &ToonBoomMeshSprite::material);
}
ENGINE_REGISTER(ToonBoomMeshSprite);

Ref<ToonBoomModifyNode> ToonBoomModifyNode::construct(engine::SceneObject& object,
                                                      Ref<Norvak::SpriteSheet> sheet,
                                                      const Frame& frame) {
    const Ref<ToonBoomModifyNode> modifier = object.addComponent<ToonBoomModifyNode>();
    modifier->show(std::move(sheet), frame);
    return modifier;
}

Ref<ToonBoomModifyNode> ToonBoomModifyNode::replace(ToonBoomSprite& sprite, bool takeImage,
                                                    Ref<ToonBoomAnimation> root, int nodeId) {
    const Ref<ToonBoomModifyNode> modifier =
        construct(*engine::createObject("modify"), sprite.sheet, Frame::copyOf(sprite.frame.get()));
    // The sprite's enabled state has to be read before it is switched off below. Without takeImage
    // the modifier stays disabled and only moves what hangs from it.
    modifier->setEnabled(takeImage && sprite.enabled());
    if (takeImage) {
        sprite.setEnabled(false);
        modifier->root = std::move(root);
        modifier->nodeId = nodeId;
    }
    // Loops over a copy, as setParent changes the parent's list of children.
    for (const Ref<ToonBoomSprite>& child : std::vector(sprite.children)) {
        child->setParent(modifier);
    }
    // Attached last, or the loop above would have moved the modifier under itself. The result is
    // sprite, then modifier, then the former children.
    modifier->setParent(sprite);
    return modifier;
}

Ref<ToonBoomModifyNode> ToonBoomModifyNode::replaceNode(ToonBoomNode& node, bool takeImage) {
    // Passing root and id on lets a modifier that takes the image follow the node's drawing keys.
    return replace(node, takeImage, node.root, node.nodeId);
}

int ToonBoomModifyNode::update(const TreeFrame& ui, const Inherited& inherited) {
    const engine::Transform& own = transform();
    curmat = inherited.matrix *
             engine::compose(own.localPosition(), own.localRotation(), own.localScale());
    if (nodeId >= 0) {
        const TBData::NodeData& data = root->animData()->AnimInfo()->nodes.at(nodeId);
        // An index outside the node's drawings leaves the current picture in place.
        if (const int drawing = data.drawingAt(ui.frame);
            drawing >= 0 && drawing < std::ssize(data.frames)) {
            setFrame(data.frames[drawing]);
        }
    }
    z = inherited.depth - own.localPosition().z;
    const int count = updateChildren(ui, inherited, z);
    // Flattened only after the children have inherited the full matrix.
    curmat[3].z = 0.0f;
    return count;
}

void ToonBoomModifyNode::describe(engine::TypeBuilder<ToonBoomModifyNode>& type) {
    type.base<ToonBoomSprite>()
        .field("root", &ToonBoomModifyNode::root)
        .field("nodeId", &ToonBoomModifyNode::nodeId);
}
ENGINE_REGISTER(ToonBoomModifyNode);

void TBAbsolutePosNode::setAbsolutePosModeEnabled(bool on) {
    absolute_ = on;
    // Switching in either direction discards the current offset and scale.
    transform().setLocalPosition({});
    transform().setLocalScale(Vec3(1.0f));
}

int TBAbsolutePosNode::update(const TreeFrame& ui, const Inherited& inherited) {
    curmat = inherited.matrix;
    if (absolute_) {
        // Only the origin is replaced by the object's world position; the inherited axes still
        // turn and scale what is below. Multiplying by w keeps the column's last entry as it was.
        curmat[3] = Vec4(transform().position(), 1.0f) * curmat[3].w;
    }
    z = inherited.depth;
    // The children's depth restarts from 0 and does not continue from this node's z.
    return updateChildren(ui, inherited, 0.0f);
}
ENGINE_REGISTER(TBAbsolutePosNode);

}  // namespace quillon
