/*
 * Reads a style's picture counts from XML and composes the file names of its pictures. Both depend
 * on the enums: counts are matched by position, names by enumerator.
 */
#include "terrain/polygon/project_data.hpp"

#include <fmt/format.h>

#include <pugixml.hpp>

#include "engine/data/enum_names.hpp"

namespace quillon::tilemapv2generator {
namespace {

SideData readSide(const pugi::xml_node& element) {
    SideData side;
    pugi::xml_node count = element.child("imageCounts").first_child();
    // Counts are taken in the order start, middle, end, whatever the elements are called. A
    // missing one reads as 0, since pugixml lets null nodes be queried: two entries 1 and 4 give
    // 1, 4, 0.
    for (int& imageCount : side.imageCounts) {
        imageCount = count.text().as_int();
        count = count.next_sibling();
    }
    return side;
}

}  // namespace

std::optional<ProjectData> ProjectData::load(std::string_view xml) {
    pugi::xml_document document;
    const bool parsed = document.load_buffer(xml.data(), xml.size());
    const pugi::xml_node root = document.child("ProjectData");
    // Only malformed text or another root element is refused; absent children below the root just
    // read as empty or 0.
    if (!parsed || !root) {
        return std::nullopt;
    }
    const pugi::xml_node center = root.child("center");
    ProjectData project{
        root.child_value("name"),
        {center.child("imageCount").text().as_int(), center.child("yMoveRate").text().as_float()}};
    for (const pugi::xml_node& side : root.child("sides").children()) {
        project.sides.push_back(readSide(side));
    }
    return project;
}

std::string ProjectData::pictureName(Side side, SideImages kind, int index) const {
    return fmt::format("{1}{0}{2}{0}{3}{0}{4}.{5}", nameSeperator, name, engine::enumName(side),
                       engine::enumName(kind), index, imageExtension);
}

}  // namespace quillon::tilemapv2generator
