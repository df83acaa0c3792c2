#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/math/geometry.hpp"

struct _cairo;
struct _cairo_surface;

namespace quillon::pipeline {

/// Here y counts down from the top.
using engine::PixelRect;

/// A picture in memory, transparent at first. Copies share their pixels.
class Picture {
public:
    using Painter = std::unique_ptr<_cairo, void (*)(_cairo*)>;

    Picture(int width, int height);

    int width() const;
    int height() const;
    _cairo_surface* surface() const { return surface_.get(); }
    Painter paint();

    /// The smallest rectangle around everything that is not transparent; empty when nothing is.
    PixelRect inkedArea() const;
    Picture cropped(const PixelRect& area) const;
    /// Copies `source` to (x, y), repeating its outermost pixels over a `rim` around it.
    void paste(const Picture& source, int x, int y, int rim);

    /// `notes` become text chunks.
    void savePng(const std::filesystem::path& file,
                 const std::map<std::string, std::string>& notes = {}) const;

private:
    std::shared_ptr<_cairo_surface> surface_;
};

}  // namespace quillon::pipeline
