/*
 * Turns scene XML into the node tables that playback reads. AnimationInfo::refresh parses the
 * text, converts the nodes one by one, links parents by name, makes the pictures, and then copies
 * the nodes into slots. refreshMaps keeps a node whose name is already known in its former slot,
 * so that slot ids outlast a new conversion.
 */
#include "animation/cutout/data/animation_data.hpp"
#include "animation/cutout/data/scene_text.hpp"

namespace quillon::TBData {
namespace {

using ToomBoomToOrvex::Coordinates;
using ToomBoomToOrvex::SpriteData;
using ToomBoomToOrvex::ToomBoomData;

// Negative, so that matrixAt's test for a swell of 0 or more fails and it blends coordinates
// instead.
constexpr float blendThroughCoordinates = -1.0f;

float multiplierBetween(const Coordinates& from, const Coordinates& to) {
    constexpr float widestMatrixBlend = 1.2f;
    const float turn =
        std::abs(to.Angle_z - from.Angle_z) / 75.0f + std::abs(to.Skew - from.Skew) / 135.1f;
    // An angle change of 30 without skew gives a turn of 0.4 and a swell of 0.064; a change of 105
    // gives 1.4, which is too wide.
    return turn > widestMatrixBlend ? blendThroughCoordinates : turn * turn * turn;
}

void convertDrawings(const SpriteData& source, const ToomBoomData& scene, NodeData& node) {
    for (const ToomBoomToOrvex::Frame& drawing : source.frames) {
        // Measured from the middle of the drawing, with y turned up: a pivot of (70, 20) in a 100
        // by 60 drawing gives (20, 10).
        node.pivots.push_back((drawing.pivot - 0.5f * drawing.originalSize) * Vec2(1.0f, -1.0f));
        // A nameless drawing still gets an entry, so that names and pivots stay in step by index.
        node.frameNames.push_back(drawing.name.empty() ? ""
                                                       : drawing.name + "." + scene.fileExtension);
    }
    for (const ToomBoomToOrvex::DrawingKeyFrame& key : source.frameKeys) {
        const auto found =
            std::ranges::find(source.frames, key.name, &ToomBoomToOrvex::Frame::name);
        const bool isKnown = !key.name.empty() && found != source.frames.end();
        // Times become counts from the scene's first frame, and an unknown or empty name becomes
        // drawing 0. The keys stay in the scene's order, which drawingAt needs to be ascending.
        node.keyFrames.push_back(
            {key.time - scene.startFrame,
             isKnown ? static_cast<int>(found - source.frames.begin()) + 1 : 0});
    }
}

/// Scene units are such that the scene's size is that of its drawings, which the last one gives.
Vec2 worldUnitsPerSceneUnit(const ToomBoomData& scene) {
    Vec2 drawingSize(1.0f);
    for (const SpriteData& node : scene.sprites) {
        if (node.hasImage && !node.frames.empty()) {
            drawingSize = node.frames.back().originalSize;
        }
    }
    return drawingSize / (Vec2(scene.sceneWidth, scene.sceneHeight) * texelsPerUnit);
}

NodeData convertNode(const SpriteData& source, const ToomBoomData& scene, Vec2 scale) {
    NodeData node;
    node.name = source.name;
    node.drawable = source.hasImage;
    node.pivot = source.pivot * scale;
    if (node.drawable) {
        convertDrawings(source, scene, node);
    }
    node.coordinates = source.coordinates;
    for (Coordinates& coordinates : node.coordinates.edit()) {
        coordinates.Pos_x *= scale.x;
        coordinates.Pos_y *= scale.y;
    }
    // Comes after the scaling, because the matrices are made from the scaled positions.
    node.closeTimeline();
    return node;
}

std::map<std::string, int> placesByName(const std::vector<NodeData>& nodes) {
    std::map<std::string, int> places;
    for (int index = 0; index < std::ssize(nodes); ++index) {
        if (!nodes[index].isNull) {
            // Of several nodes with one name, the last is kept.
            places[nodes[index].name] = index;
        }
    }
    return places;
}

void setCountAtLeast(std::vector<NodeData>& slots, std::size_t count) {
    slots.resize(std::max(slots.size(), count), NodeData{.isNull = true});
}

void logBlendCounts(const AnimationInfo& info) {
    std::size_t all = 0;
    std::size_t throughCoordinates = 0;
    for (const NodeData& node : info.nodes) {
        // The closing entry starts no blend, so it is left out.
        all += node.multiplayers.size() - 1;
        throughCoordinates += std::ranges::count(node.multiplayers, blendThroughCoordinates);
    }
    engine::log::info("{}/{} {}", throughCoordinates, all, info.name);
}

}  // namespace

void NodeData::closeTimeline() {
    if (coordinates.empty()) {
        throw std::invalid_argument("the node \"" + name + "\" has no frames");
    }
    std::vector<Coordinates>& places = coordinates.edit();
    // The copy of frame 0 gives the last frame something to blend into: 10 frames make 11 entries.
    // A second call would add another.
    places.push_back(places.front());
    std::vector<float> swells(places.size(), 0.0f);
    std::vector<NodeMatrix> placed;
    placed.reserve(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        placed.push_back(NodeMatrix::of(places[i].matrix()));
        if (i + 1 < places.size()) {
            swells[i] = multiplierBetween(places[i], places[i + 1]);
        }
    }
    matrices = std::move(placed);
    multiplayers = std::move(swells);
}

void AnimationInfo::refresh(std::string newName, std::string_view sceneText,
                            Ref<Norvak::SpriteSheet> newSheet) {
    // Parsed before any member changes, so a throw here leaves the old data whole.
    const ToomBoomData scene = ToomBoomToOrvex::ToomBoomParser::parseString(sceneText);
    name = std::move(newName);
    sheet = std::move(newSheet);
    startFrame = scene.startFrame;
    endFrame = scene.endFrame;
    frameCount = endFrame - startFrame + 1;

    const Vec2 scale = worldUnitsPerSceneUnit(scene);
    nodes.clear();
    for (const SpriteData& source : scene.sprites) {
        nodes.push_back(convertNode(source, scene, scale));
    }
    // Linking waits for all nodes, since a parent may come after its child; an unknown parent
    // leaves -1.
    const std::map<std::string, int> places = placesByName(nodes);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::string& parentName = scene.sprites[i].parent;
        if (!parentName.empty() && places.contains(parentName)) {
            nodes[i].parent = places.at(parentName);
            ++nodes[nodes[i].parent].childCount;
        }
    }

    // The new nodes have no pictures yet, whatever the old ones had.
    prepared = false;
    initFrames();
    refreshMaps();
    logBlendCounts(*this);
}

// With body in slot 0 and arm in slot 1, a new scene of arm and leg keeps arm in 1 and gives leg
// the free slot 0.
void AnimationInfo::refreshMaps() {
    const std::map<std::string, int> oldSlots = placesByName(nodeMaps);
    std::vector<NodeData> slots;
    std::vector<const NodeData*> unplaced;
    for (const NodeData& node : nodes) {
        if (const auto old = oldSlots.find(node.name); old != oldSlots.end()) {
            setCountAtLeast(slots, old->second + 1);
            slots[old->second] = node;
        } else {
            unplaced.push_back(&node);
        }
    }
    // There is at least one slot per node, so the search below finds a free one for each unplaced
    // node.
    setCountAtLeast(slots, nodes.size());
    for (const NodeData* node : unplaced) {
        *std::ranges::find_if(slots, &NodeData::isNull) = *node;
    }

    const std::map<std::string, int> newSlots = placesByName(slots);
    // The copied parents still index `nodes`, so they are turned into slot numbers by name.
    for (NodeData& slot : slots) {
        if (slot.parent >= 0) {
            slot.parent = newSlots.at(nodes[slot.parent].name);
        }
    }
    nodeMaps = std::move(slots);
}

}  // namespace quillon::TBData
