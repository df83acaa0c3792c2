/*
 * Reads an SVG file as a library, a texture or a sheet of drawings, and turns its parts into
 * pictures through librsvg. The constructor parses the file once and keeps its content as text,
 * with the library's content added. Each later picture comes from a small new document that holds
 * this text as definitions and draws chosen ids with <use>. Drawings with a box are rendered to
 * exactly that box, while others are measured first and then cropped to their ink. Mistakes are
 * thrown as SourceError, with a line where one is known.
 */
#include "pipeline/drawings/drawing_file.hpp"

#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "pipeline/steps/build_step.hpp"

namespace quillon::pipeline {
namespace {

namespace fs = std::filesystem;

/// How far blurs and shadows may reach beyond the shapes themselves, in SVG units.
constexpr float filterReach = 40;

/// An XML file that can say on which line a mistake is.
class XmlSource {
public:
    // The text is kept beside the parsed tree because lineAt() counts its newlines. Nodes are
    // handles into xml_, so they must not outlive this object.
    explicit XmlSource(const fs::path& file) : file_(file), text_(readFile(file)) {
        const pugi::xml_parse_result result = xml_.load_buffer(text_.data(), text_.size());
        if (!result) {
            throw SourceError(file_, lineAt(result.offset), result.description());
        }
        if (!root()) {
            throw SourceError(file_, 1, "there is no <svg> element");
        }
    }

    pugi::xml_node root() const { return xml_.child("svg"); }
    int lineOf(pugi::xml_node node) const { return lineAt(node.offset_debug()); }

    [[noreturn]] void fail(pugi::xml_node node, std::string_view message) const {
        throw SourceError(file_, lineOf(node), message);
    }

    /// An attribute of `count` numbers, or of one that stands for them all.
    std::optional<glm::vec4> numbers(pugi::xml_node node, const char* name, int count) const {
        // Commas count as spaces. For a count of 4, "3" gives (3, 3, 3, 3), while "1 2" is an
        // error; for a count of 2, "5,7" gives (5, 7, 0, 0). A missing attribute is no error, so
        // the caller chooses the fallback.
        if (!node.attribute(name)) {
            return std::nullopt;
        }
        std::string text = node.attribute(name).value();
        std::ranges::replace(text, ',', ' ');
        std::istringstream words(text);
        glm::vec4 values{0};
        int read = 0;
        while (read < count && words >> values[read]) {
            ++read;
        }
        if (read != count && read != 1) {
            fail(node, fmt::format("{} takes {} numbers", name, count));
        }
        return read == 1 ? glm::vec4(values.x) : values;
    }

private:
    int lineAt(std::ptrdiff_t offset) const {
        offset = std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text_));
        return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + offset, '\n'));
    }

    fs::path file_;
    std::string text_;
    pugi::xml_document xml_;
};

// Other children, such as gradients or filters, are not drawings themselves but still reach the
// definitions through childrenAsText().
bool isShape(pugi::xml_node node) {
    static const std::set<std::string_view> names{"g",       "use",  "path", "rect",    "circle",
                                                  "ellipse", "line", "text", "polygon", "polyline"};
    return names.contains(node.name());
}

std::string childrenAsText(pugi::xml_node parent) {
    std::ostringstream text;
    for (const pugi::xml_node child : parent.children()) {
        child.print(text, "", pugi::format_raw);
    }
    return std::move(text).str();
}

/// The root's presentation attributes, which its drawings inherit.
std::string inheritedAttributes(pugi::xml_node root) {
    std::string text;
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        if (name.starts_with("fill") || name.starts_with("stroke") || name.starts_with("font")) {
            // The leading space matters, since document() puts this text directly behind the last
            // attribute of its <svg> tag.
            text += fmt::format(" {}=\"{}\"", name, attribute.value());
        }
    }
    return text;
}

Drawing readDrawing(const XmlSource& source, pugi::xml_node node) {
    Drawing drawing;
    drawing.name = node.attribute("id").value();
    drawing.line = source.lineOf(node);
    drawing.box = source.numbers(node, "data-box", 4);
    drawing.border = source.numbers(node, "data-border", 4).value_or(glm::vec4(0));
    // Without a pivot of its own, a boxed drawing turns about the middle of its box: (10, 20, 100,
    // 40) gives (60, 40). With neither, the default of Drawing stays.
    if (const auto pivot = source.numbers(node, "data-pivot", 2)) {
        drawing.pivot = *pivot;
    } else if (const auto& box = drawing.box) {
        drawing.pivot = {box->x + box->z / 2, box->y + box->w / 2};
    }
    return drawing;
}

/// A mistyped reference would otherwise draw nothing, or black, without a word.
void checkReferences(const XmlSource& source, const std::string& definitions) {
    for (const pugi::xpath_node found : source.root().select_nodes("//@*[contains(., '#')]")) {
        const std::string_view name = found.attribute().name();
        std::string_view id = found.attribute().value();
        if (id.starts_with("url(#")) {
            // Five characters are skipped and the closing bracket ends the id, so "url(#glow)"
            // gives "glow".
            id = id.substr(5, id.find(')') - 5);
        } else if (name.ends_with("href")) {
            id.remove_prefix(1);
        } else {
            // A '#' elsewhere, as in a colour, is no reference.
            continue;
        }
        // A plain text search is enough because pugixml has printed the definitions anew, with
        // double quotes around each value whichever the file used.
        if (definitions.find(fmt::format("id=\"{}\"", id)) == std::string::npos) {
            source.fail(found.parent(), fmt::format("nothing has the id \"{}\"", id));
        }
    }
}

using Svg = std::unique_ptr<RsvgHandle, void (*)(gpointer)>;

void throwIfFailed(GError* error, const fs::path& file) {
    if (error) {
        const std::string message = error->message;
        g_error_free(error);
        throw SourceError(file, 0, message);
    }
}

Svg loadSvg(const std::string& text, const fs::path& file) {
    GError* error = nullptr;
    Svg svg(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(),
                                      &error),
            g_object_unref);
    throwIfFailed(error, file);
    return svg;
}

std::string useOf(std::string_view id, glm::vec2 offset = {0, 0}) {
    return fmt::format(R"(<use href="#{}" x="{}" y="{}"/>)", id, offset.x, offset.y);
}

}  // namespace

DrawingFile::DrawingFile(fs::path file, const fs::path& library) : file_(std::move(file)) {
    const XmlSource source(file_);
    const pugi::xml_node root = source.root();
    if (root.attribute("data-library")) {
        kind = Kind::Library;
        // A library only lends its definitions to other files, so nothing more is read and it has
        // no drawings.
        return;
    }
    if (const pugi::xml_attribute wrap = root.attribute("data-texture")) {
        kind = Kind::Texture;
        repeats = wrap.value() == std::string_view("repeat");
        size_ = {root.attribute("width").as_float(), root.attribute("height").as_float()};
    }
    // The value that the member already has is the fallback when the attribute is missing.
    density = root.attribute("data-density").as_float(density);
    shader = root.attribute("data-shader").value();
    layer = root.attribute("data-layer").as_int();
    rootStyle_ = inheritedAttributes(root);

    for (pugi::xml_node node : root.children()) {
        if (!isShape(node)) {
            continue;
        }
        if (kind == Kind::Texture) {
            // Layers are drawn by id, so one without gets a name from its position: the third
            // becomes "layer.2". This must happen before the children are printed, or the
            // definitions would lack the id.
            if (!node.attribute("id")) {
                node.append_attribute("id") = fmt::format("layer.{}", layerIds_.size()).c_str();
            }
            layerIds_.emplace_back(node.attribute("id").value());
        } else if (!node.attribute("id") || find(node.attribute("id").value())) {
            // find() looks through the drawings read so far, so the second of two equal ids is the
            // one reported.
            source.fail(node, "each drawing of a sheet needs an id of its own");
        } else {
            drawings.push_back(readDrawing(source, node));
        }
    }

    // Of two equal ids the first counts, so a file's own definitions come before the library's.
    const std::string shared = fs::exists(library) ? childrenAsText(XmlSource(library).root()) : "";
    // Printed while the filters are still in the tree, because the loop below removes them for
    // good. The library's text is added unchanged both times, so only this file's own elements
    // lose theirs.
    definitions_ = childrenAsText(root) + shared;
    checkReferences(source, definitions_);
    for (const pugi::xpath_node filtered : root.select_nodes("//*[@filter]")) {
        filtered.node().remove_attribute("filter");
    }
    unfilteredDefinitions_ = childrenAsText(root) + shared;
}

// The pointer leads into the drawings vector and holds only as long as that is not changed. An
// unknown name gives null.
const Drawing* DrawingFile::find(std::string_view name) const {
    const auto found = std::ranges::find(drawings, name, &Drawing::name);
    return found == drawings.end() ? nullptr : &*found;
}

// The pivot is turned into pixels from the picture's top left corner: (60, 40) in a view that
// starts at (10, 20) gives (100, 40) at 2 pixels per unit.
RenderedDrawing DrawingFile::render(const Drawing& drawing, float pixelsPerUnit) const {
    const glm::vec4 view = drawing.box ? *drawing.box : measure(drawing);
    const std::string body = useOf(drawing.name);
    RenderedDrawing result{drawing,
                           drawing.box ? rasteriseSeamless(view, pixelsPerUnit, body)
                                       : rasterise(view, pixelsPerUnit, body),
                           (drawing.pivot - glm::vec2(view)) * pixelsPerUnit};
    // A box promises an exact size, so its picture is neither cropped nor refused when empty.
    if (drawing.box) {
        return result;
    }
    const PixelRect ink = result.picture.inkedArea();
    if (ink.width == 0) {
        throw SourceError(file_, drawing.line, fmt::format("\"{}\" shows nothing", drawing.name));
    }
    // One clear pixel all round lets a turned edge fade out smoothly.
    const PixelRect area{ink.x - 1, ink.y - 1, ink.width + 2, ink.height + 2};
    result.picture = result.picture.cropped(area);
    // Cropping moves the origin, so the pivot moves with it: with 29 columns cut off on the left,
    // 100 becomes 71.
    result.pivot -= glm::vec2(area.x, area.y);
    return result;
}

// A repeating texture draws each layer in a grid of three by three tiles, so that what sticks out
// at one edge comes in at the opposite one. All copies of a layer precede the next layer, which
// keeps their stacking the same across the seams.
Picture DrawingFile::renderTexture() const {
    const int reach = repeats ? 1 : 0;
    std::string body;
    for (const std::string& id : layerIds_) {
        for (int row = -reach; row <= reach; ++row) {
            for (int column = -reach; column <= reach; ++column) {
                body += useOf(id, size_ * glm::vec2(column, row));
            }
        }
    }
    return repeats ? rasteriseSeamless({0, 0, size_}, density, body)
                   : rasterise({0, 0, size_}, density, body);
}

Picture DrawingFile::rasteriseSeamless(const glm::vec4& view, float pixelsPerUnit,
                                       std::string_view body) const {
    // Filters see only what is on the canvas, so paint beyond the edges and cut that off.
    const int rim = static_cast<int>(filterReach * pixelsPerUnit);
    // The margin is worked out again from whole pixels so that the cut falls between pixels: at
    // 1.28 pixels per unit the rim is 51, and the margin 39.84 units instead of 40.
    const float margin = static_cast<float>(rim) / pixelsPerUnit;
    const Picture wide =
        rasterise(view + glm::vec4(-margin, -margin, 2 * margin, 2 * margin), pixelsPerUnit, body);
    return wide.cropped({rim, rim, wide.width() - 2 * rim, wide.height() - 2 * rim});
}

std::string DrawingFile::document(const glm::vec4& view, std::string_view definitions,
                                  std::string_view body) const {
    // What stands in <defs> is not drawn by itself, only through the body. Without the aspect
    // ratio setting, a view whose pixel size was rounded would be fitted with thin empty strips
    // instead of filling the picture.
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
        R"(viewBox="{} {} {} {}" preserveAspectRatio="none"{}><defs>{}</defs>{}</svg>)",
        view.x, view.y, view.z, view.w, rootStyle_, definitions, body);
}

// The viewport equals the view box, so one pixel is one unit and the ink comes back in the
// drawing's own units. Filters are left out of the measured text, and filterReach makes room for
// them on each side. An ink start of 13 gives -27, which snaps to -28; a width of 50 gives 130,
// which snaps to 132.
glm::vec4 DrawingFile::measure(const Drawing& drawing) const {
    const RsvgRectangle viewport{0, 0, 1000, 1000};
    const Svg svg =
        loadSvg(document({0, 0, 1000, 1000}, unfilteredDefinitions_, useOf(drawing.name)), file_);
    RsvgRectangle ink{};
    GError* error = nullptr;
    rsvg_handle_get_geometry_for_layer(svg.get(), nullptr, &viewport, &ink, nullptr, &error);
    throwIfFailed(error, file_);
    // Multiples of 4 units are whole pixels at every usual density.
    const auto snap = [](double value) { return static_cast<float>(4 * std::round(value / 4)); };
    return {snap(ink.x - filterReach), snap(ink.y - filterReach), snap(ink.width + 2 * filterReach),
            snap(ink.height + 2 * filterReach)};
}

Picture DrawingFile::rasterise(const glm::vec4& view, float pixelsPerUnit,
                               std::string_view body) const {
    // The size is rounded to whole pixels first, and the viewport is then taken from the picture,
    // so that the drawing fills it exactly.
    Picture picture(static_cast<int>(std::lround(view.z * pixelsPerUnit)),
                    static_cast<int>(std::lround(view.w * pixelsPerUnit)));
    const Svg svg = loadSvg(document(view, definitions_, body), file_);
    const RsvgRectangle viewport{0, 0, static_cast<double>(picture.width()),
                                 static_cast<double>(picture.height())};
    GError* error = nullptr;
    rsvg_handle_render_document(svg.get(), picture.paint().get(), &viewport, &error);
    throwIfFailed(error, file_);
    return picture;
}

}  // namespace quillon::pipeline
