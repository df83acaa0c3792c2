/*
 * Runs a tree of node objects as one animation and draws it as a single mesh. On each frame the
 * clock advances, the nodes compute their matrices and enter themselves in `drawables`, and
 * drawMesh sorts that list by depth and fills the quads. An animation inside another tree is
 * updated by its parent and skips its own frame step. Setting new data rebuilds the objects below.
 */
#include "animation/cutout/legacy/legacy_animation.hpp"

#include "animation/cutout/node_objects.hpp"
#include "engine/render/drawing.hpp"

namespace quillon {

void ToonBoomAnimation::setAnimData(Ref<TBAnimData> data) {
    root = this;
    // With -1 the top object has no node data of its own, so ToonBoomNode::update passes straight
    // on to the children.
    nodeId = -1;
    if (data.get() != animData_.get()) {
        animData_ = std::move(data);
        buildTree();
    }
}

void ToonBoomAnimation::buildTree() {
    const TBData::AnimationInfo& info = *animData_->AnimInfo();
    nodeObjects::build<ToonBoomNode>(*this, info);
    // Sheet and colour are applied after the build so that they reach the new nodes.
    setSheetIndexTraversal(info.sheet);
    setColor(color);
}

ClipEntry ToonBoomAnimation::playAny() {
    return playLowerThan(StateCount());
}

ClipEntry ToonBoomAnimation::playLowerThan(int index) {
    return playAnimation(engine::random::range(0, index));
}

void ToonBoomAnimation::setPose(int animIndex, float progress) {
    const State& clip = animAt(animIndex);
    setTime(static_cast<float>(clip.startFrame));
    ui1_ = TreeFrame::at(clip.frameAt(progress));
    // Here the matrices are placed in world space. When drawing they stay relative to this object,
    // as the mesh is drawn with localToWorld.
    placeNodes(ui1_, {.matrix = transform().localToWorld()});
    // A pose only moves the nodes, so the list is emptied and nothing is left to draw.
    drawables.clear();
}

PoseInfo ToonBoomAnimation::remoteUpdate(float deltaTime, int /*id*/) {
    // With a parent, the clock is driven by the parent's call to update, and stepping here as well
    // would advance it twice.
    if (parent) {
        return {};
    }
    drawables.clear();
    // Outside the view no step is taken, so the clock is not advanced by this call.
    if (testVisibility(transform().position())) {
        drawMesh(step(deltaTime, Mat4()));
    }
    return {};
}

void ToonBoomAnimation::editorUpdate(const TreeFrame& ui, Vec2 parentPivot) {
    setTime(static_cast<float>(ui.frame));
    drawMesh(placeNodes(ui, {.pivots = {parentPivot}}));
}

void ToonBoomAnimation::refreshSheetInEditor() {
    if (animInfo() && animInfo()->sheet.get() != sheet.get()) {
        setSheetIndexTraversal(animInfo()->sheet);
    }
}

void ToonBoomAnimation::detectRepeatingMatrixIndexes() {
    // Starts with all 16 entries and drops each one that differs from the identity in some matrix.
    // An index is column * 4 + row, so 12 is matrix[3][0], the x of the origin.
    std::vector<int> kept(16);
    std::iota(kept.begin(), kept.end(), 0);
    std::size_t comparisons = 0;
    for (const Ref<ToonBoomSprite>& member : allHierarchy()) {
        const Ref<ToonBoomNode> node = member.as<ToonBoomNode>();
        if (!node || node->nodeId < 0) {
            continue;
        }
        for (const Mat4& matrix : node->nodeData().matrices) {
            comparisons += kept.size();
            std::erase_if(kept,
                          [&](int i) { return matrix[i / 4][i % 4] != Mat4()[i / 4][i % 4]; });
        }
    }
    std::string text;
    for (const int index : kept) {
        text += fmt::format("{}-", index);
    }
    engine::log::info("{}\n{}", text, comparisons);
}

int ToonBoomAnimation::update(const TreeFrame& /*ui*/, const Inherited& inherited) {
    // The outer tree's frame is ignored and only its matrix is taken over.
    return step(engine::time::delta(), inherited.matrix);
}

int ToonBoomAnimation::step(float deltaTime, const Mat4& matrix) {
    const float fadeProgress = advance(deltaTime);
    return placeNodes(ui1_, {.matrix = matrix, .fadeProgress = fadeProgress});
}

int ToonBoomAnimation::placeNodes(const TreeFrame& ui, Inherited inherited) {
    // Nodes append themselves while updating, so entries from an earlier pass would be drawn
    // twice.
    drawables.clear();
    root = this;
    inherited.depth = extraZ;
    // The qualified call is needed: this class's own update leads back here through step and would
    // never end.
    return ToonBoomNode::update(ui, inherited);
}

void ToonBoomAnimation::drawMesh(int count) {
    if (count == 0) {
        return;
    }
    // Larger z comes first and is painted behind. A node subtracts its local depth from z, so a
    // larger depth ends up in front. The stable sort keeps nodes of equal z in the order in which
    // they were visited.
    std::ranges::stable_sort(drawables, std::greater(),
                             [](const Ref<ToonBoomNode>& node) { return node->z; });
    quads_.resize(static_cast<int>(drawables.size()));
    int index = 0;
    for (const Ref<ToonBoomNode>& node : drawables) {
        index = node->draw(quads_, index);
    }

    if (!mesh_) {
        constexpr float neverCulled = 1000000.0f;
        mesh_ = engine::createAsset<engine::Mesh>();
        // The bounds are set once and made huge, as the vertices change every frame and the bounds
        // do not follow them.
        mesh_->setBounds({{}, Vec3(neverCulled)});
    }
    quads_.copyTo(*mesh_);
    engine::drawing::drawMesh(mesh_, transform().localToWorld(), animInfo()->sheet->material,
                              layer());
}

// A template holds only the data; a copy of a live one comes with its tree.
void ToonBoomAnimation::whenCreated() {
    root = this;
    if (animData_ && children.empty()) {
        buildTree();
    }
}

void ToonBoomAnimation::afterFrame() {
    remoteUpdate(engine::time::delta());
}

void ToonBoomAnimation::saveTree(const TreeFrame& ui, float fadeProgress) {
    // Qualified because this class's own saveCoordinates is empty, which keeps an outer tree from
    // saving poses in this one.
    ToonBoomNode::saveCoordinates(ui, fadeProgress);
}

void ToonBoomAnimation::describe(engine::TypeBuilder<ToonBoomAnimation>& type) {
    type.base<ToonBoomNode>()
        .field("_animData", &ToonBoomAnimation::animData_)
        .method("playAny", &ToonBoomAnimation::playAny)
        .method("playLowerThan", &ToonBoomAnimation::playLowerThan);
}
ENGINE_REGISTER(ToonBoomAnimation);

}  // namespace quillon
