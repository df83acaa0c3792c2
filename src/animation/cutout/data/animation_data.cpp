/*
 * Answers what a node shows at a frame, prepares the pictures of its drawings, and works out the
 * box that an animation covers. Lookups clamp the frame to the node's timeline and blend towards
 * the next entry. The measuring reads the frames that initFrames fills from the sheet, so it must
 * come after. TBAnimData caches the box until its info is replaced or refreshed.
 */
#include "animation/cutout/data/animation_data.hpp"

#include "animation/sprites/frame_displayer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/runtime.hpp"

namespace quillon {
namespace TBData {

// The last key at or before `frame` holds until the next: with keys at 0 and 8, frame 5 shows the
// drawing of key 0. This is a binary search, so the keys must be in ascending order of frame.
int NodeData::drawingAt(int frame) const {
    const auto after = std::ranges::upper_bound(keyFrames, frame, {}, &DrawingKey::frame);
    return after == keyFrames.begin() ? 0 : (after - 1)->index;
}

int NodeData::nearestFrame(int frame) const {
    return engine::clamp(frame, 0, static_cast<int>(coordinates.size()) - 1);
}

ToomBoomToOrvex::Coordinates NodeData::coordinatesAt(int frame, float fraction) const {
    return coordinates.at(nearestFrame(frame))
        .lerped(coordinates[nearestFrame(frame + 1)], fraction);
}

Mat4 NodeData::matrixAt(int frame, float fraction) const {
    const int from = nearestFrame(frame);
    const float swell = multiplayers.at(from);
    // The negated test sends NaN this way too, along with the -1 that marks too wide a turn.
    if (!(swell >= 0.0f)) {
        return coordinatesAt(frame, fraction).matrix();
    }
    // Blending matrices cuts the corner of a turn, which the swell makes up for.
    return blendNodeMatrices(matrices[from], matrices[nearestFrame(frame + 1)], fraction,
                             1.0f - (fraction * fraction - fraction) * swell);
}

// The chain takes over this node's pivot, and the answer is the step from the old one: from (1, 0)
// to (3, 0) it is (2, 0).
Vec2 PivotChain::passBone(const NodeData& node) {
    return node.pivot - std::exchange(pivot, node.pivot);
}

Vec2 PivotChain::passDrawing(const NodeData& node, int drawing, bool hasPicture) {
    if (hasPicture) {
        const Vec2 own = node.pivots.at(drawing - 1) * unitsPerTexel;
        current = own - std::exchange(pivot, own);
    } else {
        // Without a picture there is no pivot to look up, so the last shift is used again and the
        // chain moves on by it.
        pivot += current;
    }
    return current;
}

void AnimationInfo::initFrames() {
    if (prepared) {
        return;
    }
    for (NodeData& node : nodes) {
        if (!node.drawable) {
            continue;
        }
        node.frames.assign(node.frameNames.size() + 1, Frame());
        node.orvexSprites.assign(simple ? node.frames.size() : 0, nullptr);
        for (std::size_t i = 0; i < node.frameNames.size(); ++i) {
            if (node.frameNames[i].empty()) {
                continue;
            }
            const auto found = sheet ? sheet->getFrame(node.frameNames[i]) : nullptr;
            Frame& frame = node.frames[i + 1] = Frame::copyOf(found.get());
            // The pivot is subtracted in place, so this needs the fresh copy made above; a second
            // pass over the same frame would shift it twice. The sprite is made afterwards, from
            // the shifted anchor.
            frame.anchor -= node.pivots.at(i);
            if (simple && found) {
                node.orvexSprites[i + 1] = frame.generateOrvexSprite(*sheet);
            }
        }
    }
    prepared = true;
}

// `frames` stays filled until initFrames, which no longer returns early, assigns it anew.
void AnimationInfo::clearFrames() {
    for (NodeData& node : nodes) {
        node.orvexSprites.clear();
    }
    prepared = false;
}

// The pointers go into nodeMaps, so they hold until refreshMaps replaces it.
std::vector<std::pair<int, const NodeData*>> AnimationInfo::nodeIdPairs() const {
    std::vector<std::pair<int, const NodeData*>> pairs;
    for (int slot = 0; slot < std::ssize(nodeMaps); ++slot) {
        if (!nodeMaps[slot].isNull) {
            pairs.emplace_back(slot, &nodeMaps[slot]);
        }
    }
    return pairs;
}

}  // namespace TBData

namespace {

/// Measures what the frames of an animation cover, leaving pivots out of account but for a margin.
class ReachMeter {
public:
    explicit ReachMeter(const TBData::AnimationInfo& info) : info_(info) {}

    engine::Bounds measure() {
        constexpr int frameStride = 4;
        constexpr float margin = 0.25f;
        for (int frame = 0; frame < info_.frameCount; frame += frameStride) {
            placed_.assign(info_.nodes.size(), std::nullopt);
            for (int node = 0; node < std::ssize(info_.nodes); ++node) {
                cover(node, frame);
            }
        }
        return engine::Bounds::fromCorners(engine::toVec3(min_ - margin),
                                           engine::toVec3(max_ + margin));
    }

private:
    const Mat4& matrixOf(int index, int frame) {
        if (!placed_[index]) {
            const TBData::NodeData& node = info_.nodes[index];
            const Mat4& local = node.matrices.at(node.nearestFrame(frame));
            // The local matrix is stored before the parent is asked for, which also ends the
            // recursion should the parents form a loop.
            placed_[index] = local;
            if (node.parent >= 0) {
                placed_[index] = chainNodeMatrices(matrixOf(node.parent, frame), local);
            }
        }
        return *placed_[index];
    }

    void cover(int index, int frame) {
        const TBData::NodeData& node = info_.nodes[index];
        const int drawing = node.drawingAt(frame);
        if (drawing <= 0 || drawing >= std::ssize(node.frames)) {
            return;
        }
        const Mat4& matrix = matrixOf(index, frame);
        const Rect area = FrameDisplayer::calculateBounds(node.frames[drawing], {});
        // A turned rectangle may have its extremes at any corner, so all four are placed.
        for (const float x : {area.x, area.xMax()}) {
            for (const float y : {area.y, area.yMax()}) {
                const float pointX = matrix[0].x * x + matrix[1].x * y + matrix[3].x;
                const float pointY = matrix[0].y * x + matrix[1].y * y + matrix[3].y;
                min_ = {std::min(min_.x, pointX), std::min(min_.y, pointY)};
                max_ = {std::max(max_.x, pointX), std::max(max_.y, pointY)};
            }
        }
    }

    const TBData::AnimationInfo& info_;
    std::vector<std::optional<Mat4>> placed_;
    Vec2 min_;
    Vec2 max_;
};

}  // namespace

void TBAnimData::setAnimInfo(std::shared_ptr<TBData::AnimationInfo> info) {
    if (info != animInfo_) {
        animInfo_ = std::move(info);
        lastSheetVersion_ = 0;
        reach_.reset();
    }
}

void TBAnimData::refresh(std::string name, std::string_view sceneText,
                         Ref<Norvak::SpriteSheet> sheet) {
    if (!animInfo_) {
        animInfo_ = std::make_shared<TBData::AnimationInfo>();
    }
    // Converts in place, so other holders of the shared info see the new contents too.
    animInfo_->refresh(std::move(name), sceneText, sheet);
    reach_.reset();
    if (!engine::isPlaying()) {
        lastSheetVersion_ = sheet->version;
    }
}

const engine::Bounds& TBAnimData::reach() {
    if (!reach_) {
        reach_ = animInfo_ ? ReachMeter(*animInfo_).measure() : engine::Bounds();
    }
    return *reach_;
}

void TBAnimData::whenLoaded() {
    if (animInfo_) {
        animInfo_->clearFrames();
    }
}
ENGINE_REGISTER(TBAnimData);

}  // namespace quillon
