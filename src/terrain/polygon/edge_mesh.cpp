/*
 * Builds a layer's edge and fill meshes. The skeleton comes first, then the corners set their
 * offsets, then runs of lines are filled with pictures stretched together to fit, and finally the
 * pieces are merged by height. Runs named by lineGroups go first and mark their lines as filled; a
 * second pass lays the remaining drawable lines one by one. Within a run, choosePictures makes one
 * list for all the lines, and fillLine takes each line's portion off the end of it.
 */
#include "terrain/polygon/edge_mesh.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "terrain/polygon/edge_corners.hpp"
#include "terrain/polygon/edge_pictures.hpp"
#include "terrain/polygon/fill_mesh.hpp"

namespace quillon::TM2LayerHelper {
namespace {

using tilemapv2generator::SideImages;
using tilemapv2generator::TilemapData;

const Vec2 fillTurn{0.9396926f, 0.34202012f};  ///< Cosine and sine of MIDDLE_TILE_ANGLE.

/// The pictures of a run of lines, and the length that they count for before stretching.
struct Run {
    std::vector<LineFrame> pictures;
    float length = 0.0f;
};

/// The pictures whose lengths add up nearest to `room`; none when not even part of one fits.
std::optional<Run> choosePictures(const Line& line, const Corner& c1, const Corner& c2, float room,
                                  const TM2Layer& layer) {
    const TilemapData::SideInfo& side = layer.tilemap->side(line.side);
    const float scale = ((c1.extraScl + c2.extraScl) * 0.5f + 1.0f) * layer.scl;
    const auto randomMiddle = [&] {
        return LineFrame(side.list(SideImages::middle).RandomFrame().picture(), line.isHorizontal(),
                         scale);
    };
    Run run;
    const auto endPiece = [&](bool wanted, SideImages kind, int index) -> std::optional<LineFrame> {
        if (!wanted || side.list(kind).frames.empty()) {
            return std::nullopt;
        }
        const LineFrame piece(pickFrame(side.list(kind), index, layer), line.isHorizontal(), scale);
        run.length += piece.height;
        return piece;
    };

    LineFrame spare = randomMiddle();
    // Both end pieces are counted in run.length before any middle one is chosen, so the middles
    // fill only what remains. This last piece is held back until the list is otherwise complete.
    const auto last = endPiece(c2.type == CornerType::End, SideImages::end, layer.endTile());
    if (const auto first =
            endPiece(c1.type == CornerType::Start, SideImages::start, layer.beginningTile())) {
        run.pictures.push_back(*first);
    }

    LineFrame next = randomMiddle();
    // A picture without length would never use up the room, so it ends the loop.
    for (; next.height > 0.0f && run.length + next.height <= room; next = randomMiddle()) {
        run.pictures.push_back(next);
        run.length += next.height;
    }
    // One more picture is taken if overshooting comes nearer than stopping. With room 10, length 8
    // and a picture of 3, being 1 over beats being 2 short; at length 9 it would not.
    if (run.length + next.height - room < room - run.length) {
        run.pictures.push_back(next);
        run.length += next.height;
    } else if (run.pictures.empty()) {
        const float share = room / spare.height;
        if (share < 0.0f || share > 1.0f) {
            return std::nullopt;
        }
        const int axis = line.isHorizontal() ? 0 : 1;
        Frame& cut = spare.frame;
        cut.bottomRight[axis] = engine::lerp(cut.topLeft[axis], cut.bottomRight[axis], share);
        run.pictures.emplace_back(cut, line.isHorizontal(), scale);
        run.length += share * next.height;
    }
    if (last) {
        run.pictures.push_back(*last);
    }
    // addFramesToLines divides by this length, so a run of no length is refused.
    return run.length > 0.0f ? std::optional(run) : std::nullopt;
}

/// Lays the last of `pictures` along one line.
void fillLine(MeshSkeleton& skeleton, Line& line, std::vector<LineFrame>& pictures, float stretch,
              const TM2Layer& layer) {
    const Corner& c1 = skeleton.corners[line.startIndex];
    const Corner& c2 = skeleton.corners[line.endIndex];
    const float room = line.length - c1.nextStart.offset - c2.prevEnd.offset;
    line.filled = true;
    skeleton.meshes.meshes.push_back(line.extraFrames);
    // Fillers from concave corners may lie in this mesh already, so the line's vertex range starts
    // after them.
    line.startVertex = line.extraFrames->vertexCount();
    float start = 0.0f;
    for (const LineFrame& picture : getPortionFromEnd(pictures, room, stretch, line)) {
        const float end = start + stretch * picture.height;
        addFrame(picture.frame, line, c1, c2, start, room - end, layer);
        start = end;
    }
    line.endVertex = line.extraFrames->vertexCount() - 1;
}

// A line that leaves an End or EndCut corner is not drawn, which keeps the outline open there.
bool isDrawn(const MeshSkeleton& skeleton, const Line& line) {
    const CornerType start = skeleton.corners[line.startIndex].type;
    return skeleton.corners[line.endIndex].type != CornerType::Empty && start != CornerType::End &&
           start != CornerType::EndCut && start != CornerType::Empty;
}

Ref<engine::Mesh> generateFill(const TM2Layer& layer, const MeshSkeleton& skeleton) {
    const TilemapData& style = *layer.tilemap;
    if (!layer.fillMiddle() || layer.points.size() <= 2 || !style.middleMaterial->mainTexture) {
        return nullptr;
    }
    style.middleMaterial->setRenderQueue(engine::Material::opaqueQueue);
    return generateMiddleMesh(skeleton.corners, {fillTurn, layer.scl * style.middleScale,
                                                 style.middleMaterial->mainTexture, layer.color});
}

}  // namespace

LayerMeshes generateMeshes(TM2Layer& layer, MeshSkeleton& skeleton) {
    // Cleared before the early return, so that a layer without a style leaves no old corners or
    // lines behind.
    skeleton = {};
    if (!layer.tilemap || layer.points.size() < 2) {
        return {};
    }
    layer.ensureInit();
    skeleton = generateCorners(layer);
    addCornerPictures(skeleton, layer);

    // Entries are used up in pairs, the corners where a run starts and ends; a single one left
    // over is ignored. A run that gets no pictures leaves its lines unfilled, so they are tried
    // again singly below.
    for (auto& ends = skeleton.lineGroups; ends.size() >= 2;
         ends.erase(ends.begin(), ends.begin() + 2)) {
        addFramesToLines(skeleton, skeleton.corners[ends[0].cornerIndex],
                         skeleton.corners[ends[1].cornerIndex], layer);
    }
    for (const Line& line : skeleton.lines) {
        if (!line.filled && isDrawn(skeleton, line)) {
            addFramesToLines(skeleton, skeleton.corners[line.startIndex],
                             skeleton.corners[line.endIndex], layer);
        }
    }
    return {skeleton.meshes.sortAndMergeAll(), generateFill(layer, skeleton)};
}

std::vector<Line*> fetchLinesBetween(MeshSkeleton& skeleton, const Corner& c1, const Corner& c2) {
    // The first line is taken before any test, which is why equal corners lead all the way round.
    // The walk relies on line i starting at corner i, and on `c2` being reachable, since nothing
    // else ends it.
    std::vector<Line*> lines{&skeleton.lineOutOf(c1)};
    while (lines.back()->endIndex != c2.index) {
        lines.push_back(&skeleton.lines[lines.back()->endIndex]);
    }
    return lines;
}

bool addFramesToLines(MeshSkeleton& skeleton, const Corner& c1, const Corner& c2,
                      const TM2Layer& layer) {
    const std::vector<Line*> lines = fetchLinesBetween(skeleton, c1, c2);
    float length = 0.0f;
    for (const Line* line : lines) {
        length += line->length;
    }
    const float room = length - c1.nextStart.offset - c2.prevEnd.offset;
    if (room == 0.0f || !std::isfinite(room)) {
        return false;
    }
    std::optional<Run> run = choosePictures(*lines.front(), c1, c2, room, layer);
    if (!run) {
        return false;
    }
    // Goes backwards, because fillLine takes pictures from the end of the shared list. One stretch
    // serves the whole run: room 10 over a length of 8 gives 1.25.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        fillLine(skeleton, **line, run->pictures, room / run->length, layer);
    }
    return true;
}

}  // namespace quillon::TM2LayerHelper
