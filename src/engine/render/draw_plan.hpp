#pragma once

#include <span>

#include "engine/render/picture.hpp"

namespace engine {

/// The draw calls that paint a picture: which triangles of each batch, within which rectangle of
/// the screen, and whether they need the depth test. Needs no GL context.
///
/// The plain plan draws each batch whole, as it comes; so far the sparing one does the same.
class DrawPlan {
public:
    enum class Kind { Plain, Sparing };

    /// In pixels from the lower left corner of the target.
    struct Scissor {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Scissor&) const = default;
    };

    struct Step {
        std::size_t batch = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        bool depthTest = true;
        std::optional<Scissor> scissor;  ///< None for the pass's own.
    };

    void make(const Picture& picture, Vec2i size, Kind kind);

    std::span<const Step> steps() const { return steps_; }
    /// Where the steps of each pass of the picture end.
    std::span<const std::size_t> passEnds() const { return passEnds_; }

private:
    void planPlainly(std::size_t batch, const DrawList::Batch& from);
    void addStep(std::size_t batch, std::size_t first, std::size_t count, bool depthTest,
                 std::optional<Scissor> scissor = std::nullopt);

    std::vector<Step> steps_;
    std::vector<std::size_t> passEnds_;
    Vec2i size_;
};

}  // namespace engine
