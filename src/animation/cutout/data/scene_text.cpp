/*
 * Reads a cut-out scene from XML into plain records and rejects malformed values by throwing. Both
 * parse overloads end in parseString, which walks the document with small readers, one for each
 * kind of element. An absent element reads as zero, false, empty text or an empty list. Parsing
 * leaves the folder and the nodes' back pointers unset, so prepare has to run before image paths
 * can be asked for.
 */
#include "animation/cutout/data/scene_text.hpp"

#include <pugixml.hpp>

#include <fstream>

#include "foundation/data/number_text.hpp"

namespace quillon::ToomBoomToOrvex {
namespace {

using Element = pugi::xml_node;

template <class Number>
Number numberIn(Element parent, const char* name) {
    // The element is looked up first so that an absent one yields zero, while one that is present
    // must go through parseNumber.
    const Element element = parent.child(name);
    return element ? parseNumber<Number>(element.child_value()) : Number();
}

bool flagIn(Element parent, const char* name) {
    const std::string_view text = withoutBlanks(parent.child_value(name));
    // An absent flag is false, but a flag that is present must spell out one of the two words once
    // blanks are removed.
    if (parent.child(name) && text != "true" && text != "false") {
        throw std::invalid_argument(fmt::format("\"{}\" is neither true nor false", text));
    }
    return text == "true";
}

Vec3 readVector(Element element) {
    return {numberIn<float>(element, "x"), numberIn<float>(element, "y"),
            numberIn<float>(element, "z")};
}

template <class Read>
auto listIn(Element parent, const char* name, const char* itemName, Read read) {
    // `read(parent)` is not run here; it only names the type that the reader returns.
    std::vector<decltype(read(parent))> items;
    // A missing list gives an empty vector, as pugixml lets a null node be searched and iterated.
    // Children with another name are skipped.
    for (const Element item : parent.child(name).children(itemName)) {
        items.push_back(read(item));
    }
    return items;
}

Mat4 readMatrix(Element element) {
    Mat4 matrix;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // The names put the row first while the matrix is indexed by column: m03 lands in
            // matrix[3][0], the x of the origin. An absent entry becomes 0 even on the diagonal.
            matrix[column][row] =
                numberIn<float>(element, fmt::format("m{}{}", row, column).c_str());
        }
    }
    return matrix;
}

/// In document order, as a field may be given in two ways and the later one counts.
Coordinates readCoordinates(Element element) {
    // Two names may lead to one field, as with Angle_z and rotation.
    static const std::map<std::string_view, float Coordinates::*> fields{
        {"Pos_x", &Coordinates::Pos_x},      {"Pos_y", &Coordinates::Pos_y},
        {"Pos_z", &Coordinates::Pos_z},      {"Scale_x", &Coordinates::Scale_x},
        {"Scale_y", &Coordinates::Scale_y},  {"Angle_z", &Coordinates::Angle_z},
        {"rotation", &Coordinates::Angle_z}, {"Skew", &Coordinates::Skew},
        {"skew", &Coordinates::Skew}};
    Coordinates coordinates;
    for (const Element child : element.children()) {
        const std::string_view name = child.name();
        if (const auto field = fields.find(name); field != fields.end()) {
            // The later element overwrites: Pos_x 5 followed by a position with x 2 gives 2, and
            // the reverse order gives 5. A position without an x sets Pos_x to 0.
            coordinates.*field->second = parseNumber<float>(child.child_value());
        } else if (name == "position") {
            coordinates.setPosition(readVector(child));
        } else if (name == "scale") {
            coordinates.setScale(readVector(child));
        }
    }
    return coordinates;
}

Frame readDrawing(Element element) {
    return {readVector(element.child("pivot")), element.child_value("name"),
            readVector(element.child("originalSize"))};
}

DrawingKeyFrame readDrawingKey(Element element) {
    // The time is range-checked while reading, so one key beyond the limit makes the whole parse
    // throw.
    return {element.child_value("name"), numberIn<int>(element, "frameIndex"),
            checkedFrame(numberIn<int>(element, "time"))};
}

SpriteData readNode(Element element) {
    // `tbd` is left out and stays null until prepare sets it.
    return {.pivot = readVector(element.child("pivot")),
            .name = element.child_value("name"),
            .parent = element.child_value("parent"),
            .frames = listIn(element, "frames", "Frame", readDrawing),
            .frameKeys = listIn(element, "frameKeys", "DrawingKeyFrame", readDrawingKey),
            .matrices = listIn(element, "matrices", "Matrix4x4", readMatrix),
            .coordinates = listIn(element, "coordinates", "Coordinates", readCoordinates),
            .hasImage = flagIn(element, "hasImage")};
}

}  // namespace

int checkedFrame(int frame) {
    constexpr int farthest = 100'000;
    // Both limits are themselves accepted: 100000 passes and 100001 throws.
    if (frame < -farthest || frame > farthest) {
        throw std::invalid_argument(fmt::format("{} cannot be the number of a frame", frame));
    }
    return frame;
}

std::filesystem::path SpriteData::getImagePath(const std::string& drawingName) const {
    if (!tbd) {
        throw std::logic_error("the scene has not been prepared, so its folder is unknown");
    }
    // The extension is stored without its dot: drawing "head" with extension "png" gives head.png
    // in the scene's folder.
    return tbd->folderPath / (drawingName + "." + tbd->fileExtension);
}

void ToomBoomData::prepare(const std::filesystem::path& file) {
    filePath = file;
    // Made absolute before the last part is cut off, so that a bare file name yields the current
    // folder and not an empty path.
    folderPath = std::filesystem::absolute(file).parent_path();
    for (SpriteData& node : sprites) {
        // These are plain pointers to this record. Copying or moving it later leaves the nodes
        // pointing at the old one, so prepare has to be called again on the new one.
        node.tbd = this;
    }
}

namespace ToomBoomParser {

ToomBoomData parse(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the XML parser without any translation of line ends.
    std::ifstream text(file, std::ios::binary);
    if (!text) {
        throw std::runtime_error(file.string() + " cannot be read");
    }
    return parse(text);
}

ToomBoomData parse(std::istream& text) {
    return parseString(std::string(std::istreambuf_iterator<char>(text), {}));
}

ToomBoomData parseString(std::string_view text) {
    pugi::xml_document document;
    // load_buffer works on its own copy, so `text` is not changed. The records copy their strings
    // out of the document, which ends with this call.
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    const Element root = document.child("ToomBoomData");
    // Malformed XML and well-formed XML with another root both throw, but with different messages.
    if (!result || !root) {
        throw std::invalid_argument(result ? "the text is not a cut-out scene"
                                           : result.description());
    }
    return {.sprites = listIn(root, "sprites", "SpriteData", readNode),
            .fileExtension = root.child_value("fileExtension"),
            .startFrame = checkedFrame(numberIn<int>(root, "startFrame")),
            .endFrame = checkedFrame(numberIn<int>(root, "endFrame")),
            .sceneWidth = numberIn<int>(root, "sceneWidth"),
            .sceneHeight = numberIn<int>(root, "sceneHeight")};
}

}  // namespace ToomBoomParser
}  // namespace quillon::ToomBoomToOrvex
