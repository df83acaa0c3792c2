/*
 * Reads sheet descriptions, either XML property lists or JSON, into one list of pictures plus the
 * atlas attributes, and writes the JSON form. A single table of key names and member pointers
 * drives both readers and the writer, with the property list reader using just its leading rows.
 * When the form is not known beforehand, the property list is tried first and JSON is parsed if
 * that throws.
 */
#include "animation/sprites/sheet_description.hpp"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/runtime/files.hpp"
#include "foundation/data/number_text.hpp"

namespace quillon {
namespace {

using Json = nlohmann::ordered_json;

// Ties a key in the text to the member it fills, so that reading and writing loop over the same
// rows.
struct NumberKey {
    const char* key;
    float SpriteAttribute::*field;
};

/// In the order written. Property lists do not have the last two.
constexpr std::array<NumberKey, 10> pictureKeys{{
    {"x", &SpriteAttribute::xPos},
    {"y", &SpriteAttribute::yPos},
    {"width", &SpriteAttribute::width},
    {"height", &SpriteAttribute::height},
    {"offsetX", &SpriteAttribute::offsetX},
    {"offsetY", &SpriteAttribute::offsetY},
    {"originalWidth", &SpriteAttribute::originalWidth},
    {"originalHeight", &SpriteAttribute::originalHeight},
    {"scale", &SpriteAttribute::scale},
    {"margin", &SpriteAttribute::margin},
}};
// Covers the rows from x to originalHeight. It counts from the front, so a row inserted among them
// changes which keys property lists may have.
constexpr std::size_t propertyListKeyCount = 8;

std::string textOf(const std::filesystem::path& file) {
    std::optional<std::string> text = engine::files::read(file);
    if (!text) {
        throw std::runtime_error(file.string() + " cannot be read");
    }
    // The move is explicit because the optional's content is an lvalue, which a plain return would
    // copy.
    return std::move(*text);
}

/// Zero when it is missing, or when `object` is no object.
float numberAt(const Json& object, const char* key) {
    if (!object.is_object()) {
        return 0.0f;
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        return 0.0f;
    }
    // Numbers may be written as strings. A null member throws in get, unlike a missing one, which
    // has already given 0.
    return found->is_string() ? parseNumber<float>(found->get_ref<const std::string&>())
                              : found->get<float>();
}

/// The member of that name, or `fallback` when there is none.
const Json& memberOr(const Json& object, const char* key, const Json& fallback) {
    // Hands back a reference to the member or to the fallback itself, so a temporary passed as
    // fallback would leave it dangling.
    const auto found = object.find(key);
    return found == object.end() ? fallback : *found;
}

/// A dictionary's values, each with the key before it.
std::vector<std::pair<std::string_view, pugi::xml_node>> entriesOf(pugi::xml_node dictionary) {
    std::vector<std::pair<std::string_view, pugi::xml_node>> entries;
    std::string_view key;
    // Keys and values are siblings in a property list, so a value takes the last key seen before
    // it, or an empty one if none came. The views point into the document, which has to outlive
    // the entries.
    for (const pugi::xml_node child : dictionary.children()) {
        if (child.name() == std::string_view("key")) {
            key = child.child_value();
        } else {
            entries.emplace_back(key, child);
        }
    }
    return entries;
}

bool isDictionary(pugi::xml_node node) {
    return node.name() == std::string_view("dict");
}

}  // namespace

namespace SpriteSheetDataParser {

Format getFormat(const std::filesystem::path& file) {
    const std::string text = textOf(file);
    // The first opening character alone decides, whatever precedes it; the rest is not checked to
    // be well formed.
    const std::size_t first = text.find_first_of("<[{");
    if (first == std::string::npos) {
        return Format::Unknown;
    }
    return text[first] == '<' ? Format::Zwoptex : Format::Norvak;
}

Project getSprites(const std::filesystem::path& file) {
    try {
        Project project;
        project.sprites = ZwoptexParser::getSprites(file, project.sheet);
        return project;
    } catch (const std::exception&) {
        // Any failure above leads here, an unreadable file included, so the error that the caller
        // sees is the one from the JSON attempt. The partly filled project has gone with its
        // scope.
        return parseJson(textOf(file));
    }
}

Project parseJson(std::string_view text) {
    return readJson(Json::parse(text));
}

Project readJson(const Json& root) {
    if (!root.is_object()) {
        throw std::runtime_error(std::string("a sheet description is an object, not ") +
                                 root.type_name());
    }
    // Used for missing members: null turns the texture's numbers into 0, and the empty array means
    // no pictures.
    static const Json none;
    static const Json noFrames = Json::array();
    const Json& texture = memberOr(root, "texture", none);
    Project project;
    project.sheet = {numberAt(texture, "width"), numberAt(texture, "height"),
                     numberAt(texture, "scale"),
                     engine::truncateToInt(numberAt(texture, "padding"))};
    for (const Json& frame : memberOr(root, "frames", noFrames)) {
        SpriteAttribute& sprite = project.sprites.emplace_back();
        sprite.name = frame.value("name", "");
        for (const auto& [key, field] : pictureKeys) {
            // An absent key overwrites the member with 0, so scale does not keep its default of 1
            // here.
            sprite.*field = numberAt(frame, key);
        }
    }
    return project;
}

std::string serialize(const Project& project) {
    const SpriteSheetAttribute& sheet = project.sheet;
    Json root;
    root["texture"] = {{"width", sheet.width},
                       {"height", sheet.height},
                       {"scale", sheet.scale},
                       {"padding", sheet.padding}};
    root["frames"] = Json::array();
    for (const SpriteAttribute& sprite : project.sprites) {
        Json frame = {{"name", sprite.name}};
        for (const auto& [key, field] : pictureKeys) {
            frame[key] = sprite.*field;
        }
        root["frames"].push_back(std::move(frame));
    }
    return root.dump();
}

}  // namespace SpriteSheetDataParser

namespace ZwoptexParser {

std::vector<SpriteAttribute> getSprites(const std::filesystem::path& file) {
    SpriteSheetAttribute unwanted;
    return getSprites(file, unwanted);
}

std::vector<SpriteAttribute> getSprites(const std::filesystem::path& file,
                                        SpriteSheetAttribute& sheet) {
    pugi::xml_document document;
    // JSON text fails this test, which is what sends SpriteSheetDataParser::getSprites on to its
    // other reader.
    if (!document.load_file(file.c_str()) || !document.child("plist").child("dict")) {
        throw std::runtime_error(file.string() + " is not a property list");
    }
    std::vector<SpriteAttribute> sprites;
    for (const auto& [key, value] : entriesOf(document.child("plist").child("dict"))) {
        if (key == "frames" && isDictionary(value)) {
            getFrames(value, sprites);
        } else if (key == "texture" && isDictionary(value)) {
            getSpriteSheet(value, sheet);
        }
    }
    return sprites;
}

void getFrames(pugi::xml_node dictionary, std::vector<SpriteAttribute>& sprites) {
    for (const auto& [name, picture] : entriesOf(dictionary)) {
        if (!isDictionary(picture)) {
            continue;
        }
        SpriteAttribute& sprite = sprites.emplace_back();
        sprite.name = name;
        for (const auto& [key, value] : entriesOf(picture)) {
            // Unknown keys match no row and are ignored. Absent ones leave the struct's defaults,
            // so scale stays 1 and margin 0.
            for (const NumberKey& known : std::span(pictureKeys).first(propertyListKeyCount)) {
                if (key == known.key) {
                    sprite.*known.field = parseNumber<float>(value.child_value());
                }
            }
        }
    }
}

void getSpriteSheet(pugi::xml_node dictionary, SpriteSheetAttribute& sheet) {
    for (const auto& [key, value] : entriesOf(dictionary)) {
        // The sizes are read as whole numbers; scale and padding keep what the caller's struct
        // held.
        if (key == "width" || key == "height") {
            (key == "width" ? sheet.width : sheet.height) =
                static_cast<float>(parseNumber<int>(value.child_value()));
        }
    }
}

}  // namespace ZwoptexParser

ENGINE_REGISTER(SpriteSheetCreateAndDestroySelf);

}  // namespace quillon
