#pragma once

#include "animation/cutout/clip.hpp"
#include "animation/cutout/data/animation_group.hpp"
#include "animation/cutout/data/coordinates.hpp"
#include "animation/sprites/sprite_sheet.hpp"
#include "foundation/collections/shared_list.hpp"

namespace quillon {

namespace TBData {

using PoseInfo = quillon::PoseInfo;

/// One node's drawings, and its place at every frame. The per-frame arrays end with a copy of
/// frame 0, and copies of a node share them.
struct NodeData {
    SharedList<NodeMatrix> matrices;
    std::vector<Quat> rotations;
    /// How much to swell the axes between two matrices; -1 where the turn is too wide for that.
    SharedList<float> multiplayers;
    std::vector<Frame> frames;                      ///< By drawing index; 0 is no drawing.
    std::vector<std::string> frameNames;            ///< By drawing index - 1.
    std::vector<Ref<engine::Sprite>> orvexSprites;  ///< By drawing index, for simple data.
    std::vector<Vec2> pivots;                       ///< By drawing index - 1; texels, y up.
    Vec2 pivot;
    std::vector<DrawingKey> keyFrames;
    SharedList<ToomBoomToOrvex::Coordinates> coordinates;
    int parent = -1;
    std::string name;
    bool drawable = false;
    int childCount = 0;
    bool isNull = false;  ///< A free slot.

    /// 0 before the first key.
    int drawingAt(int frame) const;
    /// These go `fraction` of the way to the next frame, and stop at the last.
    ToomBoomToOrvex::Coordinates coordinatesAt(int frame, float fraction) const;
    Mat4 matrixAt(int frame, float fraction) const;
    /// `frame`, or the nearest that there is.
    int nearestFrame(int frame) const;
    /// Sets the matrices and multipliers from the coordinates, and adds the closing entries.
    void closeTimeline();
};

/// The pivots that a node hands down to its children.
struct PivotChain {
    Vec2 pivot;
    Vec2 current;

    // Each passes one node, and answers how far that node is shifted.
    Vec2 passBone(const NodeData& node);
    Vec2 passDrawing(const NodeData& node, int drawing, bool hasPicture);
};

/// One converted animation.
struct AnimationInfo {
    int group = 0;
    bool prepared = false;
    int frameCount = 0;
    std::vector<CutoutClip> animations;
    /// For controllers that have none of their own.
    std::vector<AnimationGroup> stateGroups;
    std::string name;
    Ref<Norvak::SpriteSheet> sheet;
    std::vector<NodeData> nodes;
    /// The nodes again, each in a slot that it keeps from one conversion to the next.
    std::vector<NodeData> nodeMaps;
    int startFrame = 0;
    int endFrame = 0;
    bool simple = false;  ///< Each drawing also gets an engine sprite.

    /// Converts a scene's XML text. The clips are left as they are.
    void refresh(std::string newName, std::string_view sceneText,
                 Ref<Norvak::SpriteSheet> newSheet);
    void initFrames();
    void clearFrames();
    void refreshMaps();
    /// The used slots.
    std::vector<std::pair<int, const NodeData*>> nodeIdPairs() const;
};

}  // namespace TBData

/// A cut-out animation's data, as the content build makes it from a rig.
class TBAnimData : public engine::Asset {
public:
    const std::shared_ptr<TBData::AnimationInfo>& AnimInfo() const { return animInfo_; }
    void setAnimInfo(std::shared_ptr<TBData::AnimationInfo> info);
    std::int64_t LastSheetVersion() const { return lastSheetVersion_; }

    void refresh(std::string name, std::string_view sceneText, Ref<Norvak::SpriteSheet> sheet);
    /// A box round everything that any frame shows.
    const engine::Bounds& reach();

private:
    void whenLoaded() override;

    std::shared_ptr<TBData::AnimationInfo> animInfo_;
    std::int64_t lastSheetVersion_ = 0;
    std::optional<engine::Bounds> reach_;
};

}  // namespace quillon
