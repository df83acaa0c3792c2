/*
 * Turns a baked timeline into the XML text of a scene. writeScene builds one pugixml document in
 * memory: the frame range and size first, then a SpriteData for each node that keptNodes marks,
 * filled in by the helpers above it. A node's index in rig.nodes is also its place in each frame
 * of the timeline, so both arguments must come from the same rig.
 */
#include "pipeline/rigs/scene_writer.hpp"

#include <pugixml.hpp>

#include <sstream>

namespace quillon::pipeline {
namespace {

/// The scene and all its drawings claim this size, which makes a scene unit one texel. Pivots are
/// at the centre, as the sheet has already laid each picture round its own.
constexpr int nominalSize = 100;
constexpr float depthPerLayer = 0.01f;

// A pugixml node is a handle, so one passed by value still changes the document. The text is
// copied, so the c_str() of a temporary will do.
template <class Value>
void addValue(pugi::xml_node parent, const char* name, Value value) {
    parent.append_child(name).text().set(value);
}

void addSquare(pugi::xml_node parent, const char* name, int side) {
    const pugi::xml_node vector = parent.append_child(name);
    addValue(vector, "x", side);
    addValue(vector, "y", side);
}

void addDrawings(pugi::xml_node element, const Rig::Node& node) {
    pugi::xml_node list = element.append_child("frames");
    for (const std::string& name : node.drawings) {
        const pugi::xml_node drawing = list.append_child("Frame");
        // Without ".png" in the name, rfind gives npos and the whole name stays. addDrawingKeys
        // must cut names the same way, or its keys would not match these.
        addValue(drawing, "name", name.substr(0, name.rfind(".png")).c_str());
        addSquare(drawing, "pivot", nominalSize / 2);
        addSquare(drawing, "originalSize", nominalSize);
    }
}

void addDrawingKeys(pugi::xml_node element, const Timeline& timeline, int index,
                    const Rig::Node& node) {
    pugi::xml_node list = element.append_child("frameKeys");
    for (int frame = 0; frame < std::ssize(timeline.frames); ++frame) {
        const int drawing = timeline.frames[frame][index].drawing;
        // Frame 0 gets a key, and after it just the frames where the drawing changes: 2, 2, none,
        // 2 gives keys at 0, 2 and 3, the second with an empty name.
        if (frame == 0 || drawing != timeline.frames[frame - 1][index].drawing) {
            const std::string name = drawing == Rig::none ? "" : node.drawings[drawing];
            const pugi::xml_node key = list.append_child("DrawingKeyFrame");
            addValue(key, "name", name.substr(0, name.rfind(".png")).c_str());
            addValue(key, "time", frame);
        }
    }
}

void addCoordinates(pugi::xml_node element, const Timeline& timeline, int index) {
    constexpr std::array<const char*, Placement::ChannelCount> names{
        "Pos_x", "Pos_y", "Pos_z", "Angle_z", "Skew", "Scale_x", "Scale_y"};
    pugi::xml_node list = element.append_child("coordinates");
    for (const std::vector<Timeline::Sample>& frame : timeline.frames) {
        Placement placement = frame[index].placement;
        // Up to here Z counts layers: 3 becomes 0.03.
        placement.values[Placement::Z] *= depthPerLayer;
        const pugi::xml_node item = list.append_child("Coordinates");
        for (int channel = 0; channel < Placement::ChannelCount; ++channel) {
            // Zeros are left out, but the item is added even when empty, since its place in the
            // list is what tells its frame.
            if (placement.values[channel] != 0) {
                addValue(item, names[channel], placement.values[channel]);
            }
        }
    }
}

/// The nodes that are shown, and those that they hang from: the others would only take memory
/// at every frame.
std::vector<bool> keptNodes(const Rig& rig) {
    std::vector<bool> kept(rig.nodes.size(), false);
    for (int index = 0; index < std::ssize(rig.nodes); ++index) {
        // Climbs from a shown node through its parents, hidden ones too. It may stop at a marked
        // node, because the walk that marked it also marked its ancestors.
        for (int node = index; !rig.nodes[index].hidden && node != Rig::none && !kept[node];
             node = rig.nodes[node].parent) {
            kept[node] = true;
        }
    }
    return kept;
}

}  // namespace

std::string writeScene(const Rig& rig, const Timeline& timeline) {
    pugi::xml_document document;
    pugi::xml_node scene = document.append_child("ToomBoomData");
    addValue(scene, "fileExtension", "png");
    addValue(scene, "startFrame", 0);
    // Counts the frames of all clips, spare ones included: 31 frames give 30.
    addValue(scene, "endFrame", static_cast<int>(timeline.frames.size()) - 1);
    addValue(scene, "sceneWidth", nominalSize);
    addValue(scene, "sceneHeight", nominalSize);

    pugi::xml_node list = scene.append_child("sprites");
    const std::vector<bool> kept = keptNodes(rig);
    for (int index = 0; index < std::ssize(rig.nodes); ++index) {
        if (!kept[index]) {
            continue;
        }
        const Rig::Node& node = rig.nodes[index];
        const pugi::xml_node element = list.append_child("SpriteData");
        addValue(element, "name", node.name.c_str());
        addValue(element, "parent",
                 node.parent == Rig::none ? "" : rig.nodes[node.parent].name.c_str());
        addValue(element, "hasImage", !node.drawings.empty());
        addDrawings(element, node);
        addDrawingKeys(element, timeline, index, node);
        addCoordinates(element, timeline, index);
    }

    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    return std::move(text).str();
}

}  // namespace quillon::pipeline
