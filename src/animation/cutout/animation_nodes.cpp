/*
 * Turns a frame number into the mesh of a cut-out figure. The node list is built on first use and
 * sorted with parents ahead of children. updateRealTime walks it once, places each node from its
 * parent's finished matrix and collects the drawings that show; fillBuffersPerformance then writes
 * these as quads into the spare mesh and puts it on show. Parent links are positions in nodes_, so
 * code that reorders or removes nodes must renew them.
 */
#include "animation/cutout/animation.hpp"
#include "engine/render/mesh_renderer.hpp"

// TBAnimation's nodes, and the mesh that is made of them.
namespace quillon {

void TBAnimation::setAnimData(Ref<TBAnimData> data) {
    if (data.get() != animData_.get()) {
        animData_ = std::move(data);
        refreshAnim();
    }
}

void TBAnimation::refreshAnim() {
    // Everything taken from the old data is dropped first, because ensureMat only fills in what is
    // missing: a material, bounds or mesh left here would outlive its data. The nodes are built
    // anew, so disabled and removed ones come back.
    renderer()->setSharedMaterial(nullptr);
    renderer_->mesh = mesh1_ = mesh2_ = nullptr;
    nodes_.clear();
    nodesBuilt_ = false;
    bounds = {};
    if (animData_) {
        ensureMat();
        updatePose(0.0f, true);
    }
}

const std::vector<std::unique_ptr<TBAnimation::Node>>& TBAnimation::nodes() {
    if (!nodesBuilt_ && animInfo()) {
        // Set before tideNodes, which comes back here through indexOfNodeWithId and would
        // otherwise build the list again without end.
        nodesBuilt_ = true;
        for (const auto& [slot, data] : animInfo()->nodeIdPairs()) {
            nodes_.emplace_back(std::make_unique<Node>())->ID = slot;
        }
        tideNodes();
    }
    return nodes_;
}

void TBAnimation::tideNodes() {
    const std::vector<TBData::NodeData>& slots = animInfo()->nodeMaps;
    for (const std::unique_ptr<Node>& node : nodes_) {
        node->level = 0;
        for (int above = slots[node->ID].parent; above >= 0; above = slots.at(above).parent) {
            // A proper chain has fewer levels than there are slots, so passing their number proves
            // a loop. With 3 slots a level is at most 2, and reaching 4 throws.
            if (++node->level > std::ssize(slots)) {
                throw std::runtime_error("the node \"" + slots[node->ID].name +
                                         "\" hangs on itself");
            }
        }
    }
    std::ranges::stable_sort(nodes_, {}, &Node::level);
    // The links are positions in the sorted list, so they are looked up only after the sort. A
    // parent without a node of its own gives -1, which makes the node a root.
    for (const std::unique_ptr<Node>& node : nodes_) {
        node->parentIndex = indexOfNodeWithId(slots[node->ID].parent);
    }
}

Ref<TBAnimation::Node> TBAnimation::findNode(std::string_view name) {
    // Of several nodes with one name, the one nearest the root wins, as the list is sorted by
    // level.
    for (const std::unique_ptr<Node>& node : nodes()) {
        if (node->getNode(*animInfo()).name == name) {
            return node.get();
        }
    }
    return nullptr;
}

int TBAnimation::indexOfNodeWithId(int id) {
    const auto found = std::ranges::find(nodes(), id, &Node::ID);
    return found == nodes_.end() ? -1 : static_cast<int>(found - nodes_.begin());
}

void TBAnimation::removeNode(int index) {
    if (index < 0 || index >= std::ssize(nodes())) {
        throw std::out_of_range(fmt::format("the animation has no node {}", index));
    }
    nodes_.erase(nodes_.begin() + index);
    for (const std::unique_ptr<Node>& node : nodes_) {
        if (node->parentIndex >= index) {
            // Children of the removed node become roots, and links past it move down by one:
            // removing 2 turns a link of 2 into -1 and 5 into 4.
            node->parentIndex = node->parentIndex == index ? -1 : node->parentIndex - 1;
        }
    }
}

Ref<engine::MeshRenderer> TBAnimation::renderer() {
    ensureSetup();
    return renderer_;
}

void TBAnimation::ensureSetup() {
    if (!renderer_) {
        renderer_ = component<engine::MeshRenderer>();
    }
    if (!renderer_) {
        renderer_ = addComponent<engine::MeshRenderer>();
    }
}

void TBAnimation::ensureMat() {
    if (!animData_) {
        return;
    }
    if (!renderer()->sharedMaterial()) {
        renderer_->setSharedMaterial(Sheet()->material);
    }
    // A size of zero counts as not set, so bounds that were authored are kept.
    if (bounds.size == Vec3()) {
        bounds = animData_->reach();
    }
    if (!mesh1_) {
        mesh1_ = engine::createAsset<engine::Mesh>();
        mesh2_ = engine::createAsset<engine::Mesh>();
        mesh1_->setBounds(bounds);
        renderer_->mesh = mesh1_;
    }
}

void TBAnimation::updateBounds() {
    mesh1_->recalculateBounds();
    bounds = mesh1_->bounds();
}

void TBAnimation::clearMesh() {
    mesh1_->triangles.clear();
}

void TBAnimation::saveCoordinates() {
    const int frame = engine::floorToInt(realTime_);
    for (const std::unique_ptr<Node>& node : nodes()) {
        // A fade that interrupts another goes on from the blend that placeNode left in
        // currentCoords. A node that was never placed takes the data's coordinates instead, where
        // a realTime_ of 7.25 means frame 7 and a fraction of 0.25.
        node->savedCoords =
            node->hasCurrent ? node->currentCoords
                             : node->getNode(*animInfo()).coordinatesAt(frame, realTime_ - frame);
        node->hasSaved = true;
    }
}

void TBAnimation::updateRealTime(float frame, float deltaTime, bool noInterpolate) {
    const auto info = animInfo();
    if (!info) {
        return;
    }
    noInterpolate_ = noInterpolate;
    fadeTime_ += deltaTime;
    // Ends a finished fade before the nodes are placed, so the weight in placeNode stays below 1.
    // A fade of 0 seconds ends here too, before anything divides by it.
    if (!noInterpolate && fadeTime_ >= fadeTotalTime_) {
        fadeTotalTime_ = noFade;
    }

    const int wholeFrame = engine::floorToInt(frame);
    // Holds raw pointers into nodes_, some of which may have been removed since the last pass, so
    // it is emptied before it is used.
    drawables_.clear();
    for (const std::unique_ptr<Node>& held : nodes()) {
        Node& node = *held;
        const Node* parent = node.parentIndex < 0 ? nullptr : nodes_[node.parentIndex].get();
        node.updated = node.enabled && (!parent || parent->updated);
        if (!node.updated) {
            continue;
        }
        const TBData::NodeData& data = node.getNode(*info);
        // A copy, so what this node adds to the chain reaches its children but not its siblings.
        node.pivots = parent ? parent->pivots : TBData::PivotChain();
        const Vec2 shift =
            data.drawable ? chooseDrawing(node, data, wholeFrame) : node.pivots.passBone(data);
        placeNode(node, data, wholeFrame, frame - wholeFrame);
        // Added before the chaining, so the shift is in the parent's space and is carried along by
        // its matrix.
        node.mat[3].x += shift.x;
        node.mat[3].y += shift.y;
        if (parent) {
            node.mat = chainNodeMatrices(parent->mat, node.mat);
        }
    }
    fillBuffersPerformance();
}

Vec2 TBAnimation::chooseDrawing(Node& node, const TBData::NodeData& data, int frame) {
    const int drawing = data.drawingAt(frame);
    if (drawing < 0 || drawing >= std::ssize(data.frames)) {
        return {};
    }
    node.temporaryFrameIndex = drawing;
    node.frame = data.frames[drawing];
    // An empty picture gets no quad, but passDrawing still runs, because the nodes below copy
    // their pivots from this one.
    const bool hasPicture = node.frame.originalSize.x > 0.0f;
    if (hasPicture) {
        drawables_.push_back(&node);
    }
    return node.pivots.passDrawing(data, drawing, hasPicture);
}

void TBAnimation::placeNode(Node& node, const TBData::NodeData& data, int frame, float fraction) {
    const int stored = data.nearestFrame(frame);
    node.hasCurrent = true;
    node.currentCoords = data.coordinates[stored];
    // Takes the nearest stored frame as it is, even in the middle of a fade.
    if (noInterpolate_) {
        node.mat = data.matrices[stored];
    } else if (fadeTotalTime_ > 0.0f) {
        // The weight is 0.25 when 0.1 seconds of a 0.4 second fade have passed. The blend is kept
        // so that another fade can start from it.
        node.currentCoords = node.savedCoords.lerped(data.coordinatesAt(frame, fraction),
                                                     fadeTime_ / fadeTotalTime_);
        node.currentCoords.toMatrix(node.mat);
    } else {
        node.mat = data.matrixAt(frame, fraction);
        // The negated test lets NaN in along with negative values. Otherwise currentCoords stay
        // those of the stored frame, although the matrix is interpolated.
        if (!(data.multiplayers[stored] >= 0.0f)) {
            node.currentCoords = data.coordinatesAt(frame, fraction);
        }
    }
}

void TBAnimation::fillBuffersPerformance() {
    // Ties keep the order of the nodes, or equal pieces would flicker.
    std::ranges::sort(drawables_, [](const Node* a, const Node* b) {
        // Smaller z goes first, so -2 comes ahead of 0.5. The sort is not stable, which is why the
        // id has to settle ties.
        const float behind = b->mat[3].z - a->mat[3].z;
        return behind != 0.0f ? behind > 0.0f : a->instanceId() < b->instanceId();
    });

    const Norvak::SpriteSheet& sheet = *Sheet();
    quads_.resize(static_cast<int>(drawables_.size()));
    for (int quad = 0; quad < std::ssize(drawables_); ++quad) {
        Node& node = *drawables_[quad];
        // Depth has become the order of the quads, so the mesh itself is flat. This must wait
        // until all nodes are placed, as children chain on their parent's matrix with its z.
        node.mat[3].z = 0.0f;
        quads_.setCorners(quad, FrameDisplayer::calculateBounds(node.frame, {}), node.mat);
        quads_.fillUvs(quad, sheet.multiplyUv(node.frame.topLeft),
                       sheet.multiplyUv(node.frame.bottomRight));
        quads_.setColor(quad, color_);
    }

    if (!mesh1_) {
        ensureMat();
    }
    // Fills the mesh that is not on show and then shows it. ensureMat gives bounds to only one of
    // the two, so they are set at every turn.
    std::swap(mesh1_, mesh2_);
    quads_.copyTo(*mesh1_);
    mesh1_->setBounds(bounds);
    renderer_->mesh = mesh1_;
}

}  // namespace quillon
