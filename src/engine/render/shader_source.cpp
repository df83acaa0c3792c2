/*
 * Reads the text form of a shader into a `ShaderSource` and assembles complete GLSL programs from
 * it. `parse` goes line by line: settings fill in fields, and `@vertex` and `@fragment` choose the
 * stage that the following lines are added to. `vertexProgram` and `fragmentProgram` later put the
 * shared declarations before a stage, with a `#line` so that compiler messages carry the line
 * numbers of the text.
 */
#include "engine/render/shader_source.hpp"

#include <fmt/format.h>

#include <map>
#include <sstream>

#include "engine/data/node.hpp"

namespace engine {
namespace {

// Has no `#version`, since `vertexProgram` must put that first and then `colorScale`, which
// `place` uses. Alpha is clamped before it multiplies the colour: at scale 2, a vertex alpha of
// 0.75 counts as 1, not 1.5.
constexpr std::string_view vertexPrelude = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform vec4 u_uvTransform;
uniform vec4 u_color;
uniform float u_time;
out vec2 v_uv;
out vec4 v_color;

void place(vec3 world) {
    gl_Position = u_viewProjection * vec4(world, 1.0);
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    vec4 color = a_color * u_color * colorScale;
    float alpha = clamp(color.a, 0.0, 1.0);
    v_color = vec4(color.rgb * alpha, alpha);
}
)";

constexpr std::string_view fragmentPrelude = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform float u_time;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
)";

// A format string, hence the doubled braces; `whiteTexel` is used as it stands and has single
// ones. The fixed decimal keeps a whole number such as 1 a GLSL float, "1.0".
constexpr std::string_view sampledTexel =
    "vec4 mainTexel(vec2 uv) {{ return texture(u_texture, uv, {:.1f}); }}\n";
constexpr std::string_view whiteTexel = "vec4 mainTexel(vec2 uv) { return vec4(1.0); }\n";

/// Of a line that cannot be read, the log quotes no more than this many bytes.
constexpr std::size_t longestQuote = 80;

bool applySetting(ShaderSource& source, const std::string& key, std::istream& value) {
    static const std::map<std::string, Blend> blends = {{"alpha", Blend::Alpha},
                                                        {"replace", Blend::Replace},
                                                        {"multiply", Blend::Multiply},
                                                        {"keep-color", Blend::KeepColor}};
    std::string word;
    if (key == "@name") {
        // Takes the rest of the line, so a name may contain spaces; an empty one is refused.
        return static_cast<bool>(std::getline(value >> std::ws, source.name));
    }
    if (key == "@queue") {
        return static_cast<bool>(value >> source.queue);
    }
    if (key == "@color-scale") {
        return static_cast<bool>(value >> source.colorScale);
    }
    if (key == "@blend" && value >> word && blends.contains(word)) {
        source.blend = blends.at(word);
        return true;
    }
    if (key == "@depth" && value >> word) {
        // "off" gives neither test nor write, "test" only the test, and "write" both. An unknown
        // word also sets the fields, but the false answer makes `parse` throw the source away.
        source.depthTest = word != "off";
        source.depthWrite = word == "write";
        return word == "off" || word == "test" || word == "write";
    }
    return false;
}

}  // namespace

bool ShaderSource::wantsObjectSpace() const {
    return vertexStage.find("u_model") != std::string::npos;
}

std::string ShaderSource::vertexProgram() const {
    return fmt::format("#version 300 es\nconst float colorScale = {:f};{}#line {}\n{}", colorScale,
                       vertexPrelude, vertexLine, vertexStage);
}

std::string ShaderSource::fragmentProgram(bool textured) const {
    return fmt::format("{}{}#line {}\n{}", fragmentPrelude,
                       textured ? fmt::format(sampledTexel, mipmapBias) : std::string(whiteTexel),
                       fragmentLine, fragmentStage);
}

ShaderSource ShaderSource::parse(std::string_view text, std::string_view origin) {
    if (text.size() > Node::longestText) {
        throw Node::oversized(origin, text.size());
    }
    ShaderSource source;
    std::string* stage = nullptr;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "@vertex" || key == "@fragment") {
            stage = key == "@vertex" ? &source.vertexStage : &source.fragmentStage;
            (key == "@vertex" ? source.vertexLine : source.fragmentLine) = number + 1;
            stage->clear();
        } else if (stage && !key.starts_with('@')) {
            *stage += line + '\n';
        } else if (!key.empty() && !key.starts_with("//") && !applySetting(source, key, words)) {
            // Reached by an unreadable setting anywhere, and by plain text before the first stage.
            // Within a stage, text is left for the GLSL compiler to judge.
            throw DataError(fmt::format("{}:{}: cannot read \"{}\"", origin, number,
                                        std::string_view(line).substr(0, longestQuote)));
        } else if (stage) {
            *stage += '\n';  // Keeps the stage's lines where they are in the text.
        }
    }
    return source;
}

}  // namespace engine
