#pragma once

#include <string>
#include <string_view>

namespace engine {

/// What every shader's `mainTexel` adds to the level of detail at which it samples its texture: the
/// sharper mipmap is kept until a picture is shown at under half its size.
inline constexpr float mipmapBias = -0.6f;

/// How a shader's output, whose colour is premultiplied by its alpha, meets what is already drawn.
enum class Blend { Alpha, Replace, Multiply, KeepColor };

/// A shader's text, split into its settings and its two GLSL ES 3.0 stages.
///
///     @name Game/Glow
///     @queue 3000
///     @blend alpha        (or replace, multiply, keep-color)
///     @depth test         (or write, off)
///     @color-scale 2      (the vertex colour at which a texture shows unchanged is 1 / scale)
///     @vertex
///     void main() { place(a_position); }
///     @fragment
///     void main() { o_color = mainTexel(v_uv) * v_color; }
///
/// Every line is optional; the stages shown are the defaults. `place` projects a point and passes
/// on `v_uv` and the premultiplied `v_color`. A vertex stage that names `u_model` gets positions in
/// the object's own space and calls `place((u_model * vec4(p, 1.0)).xyz)`; any other gets them in
/// world space, and its draws can be batched. `u_time` is game time in seconds.
struct ShaderSource {
    std::string name;
    int queue = 3000;
    Blend blend = Blend::Alpha;
    bool depthTest = true;
    bool depthWrite = false;
    float colorScale = 1.0f;
    std::string vertexStage = "void main() { place(a_position); }\n";
    std::string fragmentStage = "void main() { o_color = mainTexel(v_uv) * v_color; }\n";
    /// Where each stage starts in its text, so that the compiler's complaints name those lines.
    int vertexLine = 1;
    int fragmentLine = 1;

    bool wantsObjectSpace() const;

    /// The whole text of a stage, for the compiler. Untextured, `mainTexel` is white for free.
    std::string vertexProgram() const;
    std::string fragmentProgram(bool textured) const;

    /// Throws a `DataError` that names `origin` and the line, for text that is not of the form
    /// above.
    static ShaderSource parse(std::string_view text, std::string_view origin);
};

}  // namespace engine
