#pragma once

#include <map>
#include <set>

#include "engine/render/draw_list.hpp"

namespace engine {

class Renderer;

/// Keeps large sheets on the graphics device only while the scene has a use for them. The title
/// screen's alone would otherwise weigh as much as a whole level.
///
/// A sheet goes there when a renderer that uses it starts to run, which is behind the loading
/// screen and not when it first comes into view. Those that no running renderer uses make way.
class LargeTextures {
public:
    static bool isLarge(const Texture& texture);

    /// For a texture to report that it is on the device, or is going away.
    void add(const Texture& texture, backend::GlTexture& copy) { onDevice_[&texture] = &copy; }
    void remove(const Texture& texture) { onDevice_.erase(&texture); }

    /// `started` are those of the running renderers that are new since the last call.
    void prepare(std::span<Renderer* const> started, std::span<Renderer* const> running);

private:
    std::set<Texture*, std::less<>> usedBy(std::span<Renderer* const> renderers);

    std::map<const Texture*, backend::GlTexture*> onDevice_;
    DrawList trial_;
};

}  // namespace engine
