#pragma once

#include <array>
#include <memory>

#include "engine/core.hpp"
#include "engine/render/shader_source.hpp"

namespace engine {

namespace backend {
class GlProgram;
}

/// The names of the shaders that need no content.
namespace shaders {
/// Texture x vertex colour x 2, alpha too, so that 0.5 grey is neutral.
inline constexpr std::string_view standard = "Game/Default";
/// The same without blending; it hides what is behind it.
inline constexpr std::string_view opaque = "Game/Opaque";
/// The standard one, adding light.
inline constexpr std::string_view additive = "Game/Additive";
/// Texture x vertex colour x "_TintColor" x 2.
inline constexpr std::string_view tinted = "Game/Tinted";
/// Shows nothing, and hides what is drawn later behind it.
inline constexpr std::string_view depthMask = "Game/DepthMask";
/// Texture x vertex colour, so that white is neutral. Renderers without a material use it.
inline constexpr std::string_view plain = "Plain";
inline constexpr std::string_view plainAdditive = "Plain/Additive";
/// The plain one, in front of whatever was drawn before, however near that is.
inline constexpr std::string_view overlay = "Plain/Overlay";
/// A font's glyphs, in front of whatever was drawn before.
inline constexpr std::string_view text = "Text";
/// The same with an outline of "u_outlineColor", "u_outlineWidth" (0..1) thick.
inline constexpr std::string_view outlinedText = "Text/Outlined";
}  // namespace shaders

/// A way of drawing triangles. ShaderSource gives the form of a ".shader" file.
class Shader : public Asset {
public:
    enum class Variant {
        Textured,
        Untextured,
        CountingLayers,
        CountingChanges,
        CountingChangesUntextured,
        /// What it paints, shaded as by a layer of "u_foldedShade" (premultiplied) laid over it
        /// with the blending of the standard shader; only for a shader that `folds`.
        ShadedTextured,
        ShadedUntextured,
    };

    /// `origin` says where the text came from, for messages: its file, for one.
    Shader(ShaderSource source, std::string origin);
    ~Shader() override;

    /// One of `shaders`, or else the content file "Shaders/" + name; none when there is neither.
    static Ref<Shader> find(std::string_view name);
    /// None, after a log line that names `origin`, when the text is faulty. GLSL is checked only
    /// with a GL context.
    static Ref<Shader> fromSource(std::string_view text, std::string origin);

    const std::string& name() const { return source_.name; }
    const std::string& origin() const { return origin_; }
    const ShaderSource& source() const { return source_; }
    bool wantsObjectSpace() const { return wantsObjectSpace_; }
    /// What it paints can be shaded before it meets what is beneath, with the same pixels as a
    /// shade painted over both: its blending is linear in what is beneath, and its fragment stage
    /// has a `main` to wrap.
    bool folds() const;
    /// Its colours are never brighter than their alpha, as premultiplied colours are, where every
    /// vertex's colour, times the material's and the colour scale, is at most 1 in each channel:
    /// it gives the texel times that colour (textures are premultiplied), or a font's coverage.
    bool paintsWithinAlpha() const;

    /// Compiles on first use, and answers null after logging a fault once. Needs a GL context.
    backend::GlProgram* onDevice(Variant variant);

private:
    ShaderSource source_;
    std::string origin_;
    bool wantsObjectSpace_;
    bool faulty_ = false;
    std::array<std::unique_ptr<backend::GlProgram>, 7> programs_;
};

}  // namespace engine
