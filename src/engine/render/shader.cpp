/*
 * Turns shader text, built in or from content, into `Shader` assets and compiles their programs
 * for the device when they are asked for. `find` and the ".shader" loader parse without touching
 * the device, while `fromSource` also tries the textured program if there is a context. `onDevice`
 * keeps one program for each variant, and makes the counting and shaded ones by rewriting the
 * fragment stage as text. That rewriting relies on finding the exact spelling `void main()`.
 */
#include "engine/render/shader.hpp"

#include <map>

#include "engine/data/asset_sources.hpp"
#include "engine/render/backend/device.hpp"
#include "engine/render/backend/gl_objects.hpp"
#include "engine/render/screen.hpp"

namespace engine {
namespace {

// A tint of 0.5 in all four channels changes nothing. The alpha factor multiplies the colour too,
// since colours are premultiplied: a tint alpha of 0.25 halves all four channels.
constexpr std::string_view tintedSource = R"(@fragment
uniform vec4 _TintColor;
void main() {
    o_color = mainTexel(v_uv) * v_color * vec4(_TintColor.rgb * 2.0, 1.0) * min(_TintColor.a * 2.0, 1.0);
})";

// An alpha of 0 keeps all of what is beneath under premultiplied blending, so the colour is purely
// added. The leading line break lets this be joined to a settings line, with `@fragment` still on
// a line of its own.
constexpr std::string_view additiveStage = R"(
@fragment
void main() { o_color = vec4((mainTexel(v_uv) * v_color).rgb, 0.0); })";

// Red 0.5 is a glyph's edge. Dividing by the change across a pixel makes the ramp about one pixel
// wide at any text size, with coverage 0.5 on the edge itself; the lower limit avoids dividing by
// 0 where the texture is flat.
constexpr std::string_view textSource = R"(@depth off
@fragment
void main() {
    float inside = mainTexel(v_uv).r - 0.5;
    o_color = v_color * clamp(inside / max(fwidth(inside) * 0.85, 0.0001) + 0.5, 0.0, 1.0);
})";

// The rim is the same edge moved outwards: a width of 0.5 puts it at red 0.3 instead of 0.5. The
// outline is multiplied by the text's alpha as well, so both fade together.
constexpr std::string_view outlinedTextSource = R"(@depth off
@fragment
uniform vec4 u_outlineColor;
uniform float u_outlineWidth;
void main() {
    float inside = mainTexel(v_uv).r - 0.5;
    float pixel = max(fwidth(inside) * 0.85, 0.0001);
    float glyph = clamp(inside / pixel + 0.5, 0.0, 1.0);
    float rim = clamp((inside + u_outlineWidth * 0.4) / pixel + 0.5, 0.0, 1.0);
    vec4 outline = vec4(u_outlineColor.rgb, 1.0) * u_outlineColor.a * v_color.a;
    o_color = mix(outline * rim, v_color, glyph);
})";

/// The stage itself, and then 1 in red for a fragment that changes what it is drawn over.
std::string countingChanges(const ShaderSource& source) {
    std::string stage = source.fragmentStage;
    const std::size_t main = stage.find("void main()");
    // Without a `main` to wrap, every fragment counts as a change.
    if (main == std::string::npos) {
        return "void main() { o_color = vec4(1.0 / 255.0); }";
    }
    stage.replace(main, std::string_view("void main()").size(), "void shadedMain()");
    // Under alpha blending only a fragment of zero in all channels, alpha included, leaves what is
    // beneath as it was. An additive colour with alpha 0 therefore still counts.
    const char* changes = "o_color != vec4(0.0)";
    if (source.blend == Blend::Replace) {
        changes = "true";
    } else if (source.blend == Blend::Multiply) {
        changes = "o_color.rgb != vec3(o_color.a)";
    } else if (source.blend == Blend::KeepColor) {
        changes = "false";
    }
    return stage + "void main() { shadedMain(); o_color = vec4(" + changes +
           " ? 1.0 / 255.0 : 0.0); }\n";
}

constexpr std::string_view mainCall = "void main()";

/// The stage itself, shaded after it as the shade's layer would be when painted over what it
/// paints: the colour is clamped as the device clamps it before blending, then
/// colour x (1 - shade alpha) + shade x the colour's alpha, which the blending turns into the
/// shade painted over everything beneath. A shader that replaces what is beneath takes all of the
/// shade. A shade of 0 leaves every value as it was.
std::string shaded(const ShaderSource& source) {
    std::string stage = source.fragmentStage;
    // Needs a `main`: with none found, `replace` would throw. `onDevice` asks `folds` first.
    stage.replace(stage.find(mainCall), mainCall.size(), "void unshadedMain()");
    const char* share = source.blend == Blend::Replace ? "1.0" : "o_color.a";
    // For colour 0.4 at alpha 0.5 under a black shade of alpha 0.5, this gives 0.4 x 0.5 = 0.2 and
    // leaves alpha at 0.5. Over a beneath B, already shaded to 0.5B, blending gives 0.2 + 0.25B,
    // just as shading 0.4 + 0.5B afterwards would.
    return stage + "uniform vec4 u_foldedShade;\nvoid main() {\n    unshadedMain();\n" +
           "    o_color = clamp(o_color, 0.0, 1.0);\n" +
           "    o_color = o_color * (1.0 - u_foldedShade.a) + u_foldedShade * " + share + ";\n}\n";
}

const std::map<std::string_view, std::string>& builtInSources() {
    static const std::map<std::string_view, std::string> sources = {
        {shaders::standard, "@color-scale 2"},
        {shaders::opaque, "@color-scale 2\n@queue 2000\n@blend replace\n@depth write"},
        {shaders::additive, "@color-scale 2" + std::string(additiveStage)},
        {shaders::tinted, std::string(tintedSource)},
        {shaders::depthMask, "@blend keep-color\n@depth write"},
        {shaders::plain, ""},
        {shaders::plainAdditive, std::string(additiveStage)},
        {shaders::overlay, "@depth off"},
        {shaders::text, std::string(textSource)},
        {shaders::outlinedText, std::string(outlinedTextSource)},
    };
    return sources;
}

struct BuiltInShaders {
    std::map<std::string_view, Ref<Shader>> byName;
};

Ref<Asset> loadShader(const std::string& file, const std::string& text) {
    ShaderSource source = ShaderSource::parse(text, file);
    if (source.name.empty()) {
        source.name = file;
    }
    return createAsset<Shader>(std::move(source), file);
}

}  // namespace

// `wantsObjectSpace_` is worked out from the member, as the parameter has been moved from by then;
// this relies on `source_` being declared first.
Shader::Shader(ShaderSource source, std::string origin)
    : source_(std::move(source)),
      origin_(std::move(origin)),
      wantsObjectSpace_(source_.wantsObjectSpace()) {
    setAssetName(source_.name);
}

// Defined here, where `GlProgram` is a complete type, as destroying the `unique_ptr`s requires.
Shader::~Shader() = default;

Ref<Shader> Shader::find(std::string_view name) {
    const auto builtIn = builtInSources().find(name);
    if (builtIn == builtInSources().end()) {
        return load<Shader>("Shaders/" + std::string(name));
    }
    // Keyed by the table's own name, which lives as long as the program; a view of the caller's
    // `name` could outlive its text.
    Ref<Shader>& shader = shared<BuiltInShaders>().byName[builtIn->first];
    if (!shader) {
        const std::string origin = fmt::format("the engine's {}", name);
        ShaderSource source = ShaderSource::parse(builtIn->second, origin);
        source.name = name;
        shader = createAsset<Shader>(std::move(source), origin);
    }
    return shader;
}

Ref<Shader> Shader::fromSource(std::string_view text, std::string origin) {
    try {
        ShaderSource source = ShaderSource::parse(text, origin);
        if (source.name.empty()) {
            source.name = origin;
        }
        const Ref<Shader> shader = createAsset<Shader>(std::move(source), std::move(origin));
        // Only the textured variant is tried here. A fault that shows in another one alone is
        // logged when that one is first used.
        return !screen::hasGraphics() || shader->onDevice(Variant::Textured) ? shader : nullptr;
    } catch (const DataError& fault) {
        log::error("{}", fault.what());
        return nullptr;
    }
}

bool Shader::folds() const {
    return (source_.blend == Blend::Alpha || source_.blend == Blend::Replace) &&
           source_.fragmentStage.find(mainCall) != std::string::npos;
}

bool Shader::paintsWithinAlpha() const {
    static const std::string plainStage = ShaderSource().fragmentStage;
    static const std::string textStage =
        ShaderSource::parse(textSource, "the engine's text").fragmentStage;
    // Compares the text exactly, so a stage that does the same in other words answers false. A
    // shader that gives no `@fragment` keeps the default stage and matches.
    return source_.fragmentStage == plainStage || source_.fragmentStage == textStage;
}

backend::GlProgram* Shader::onDevice(Variant variant) {
    std::unique_ptr<backend::GlProgram>& program = programs_.at(static_cast<std::size_t>(variant));
    // A fault in one variant marks the whole shader: no further variant is compiled, and those
    // already compiled are no longer given out.
    if (!program && !faulty_) {
        ShaderSource source = source_;
        if (variant == Variant::CountingLayers) {
            source.fragmentStage = "void main() { o_color = vec4(1.0 / 255.0); }";
        } else if (variant == Variant::CountingChanges ||
                   variant == Variant::CountingChangesUntextured) {
            source.fragmentStage = countingChanges(source);
        } else if (variant == Variant::ShadedTextured || variant == Variant::ShadedUntextured) {
            // Not a fault: nothing is logged, and the other variants stay usable.
            if (!folds()) {
                return nullptr;
            }
            source.fragmentStage = shaded(source);
        }
        program = std::make_unique<backend::GlProgram>(
            shared<backend::Device>().context(), source.vertexProgram(),
            source.fragmentProgram(variant == Variant::Textured ||
                                   variant == Variant::CountingChanges ||
                                   variant == Variant::ShadedTextured));
        if (!program->error().empty()) {
            // The compiler numbers the lines as they are in `origin`. Nothing draws with it.
            log::error("{}: the shader {} does not compile, and what uses it is not drawn: {}",
                       origin_, name(), program->error());
            faulty_ = true;
        }
    }
    return faulty_ ? nullptr : program.get();
}

ENGINE_REGISTER(Shader);
ENGINE_ASSET_LOADER(".shader", loadShader);

}  // namespace engine
