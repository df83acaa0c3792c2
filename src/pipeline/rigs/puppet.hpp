#pragma once

#include "pipeline/rigs/timeline.hpp"

namespace quillon::pipeline {

/// Draws the frames of a rig as the game will.
class Puppet {
public:
    /// Of the job's source. `zoom` is in pixels to the SVG unit. The `hidden` nodes are left out,
    /// with all below them.
    Puppet(Job& job, float zoom, std::vector<std::string> hidden);

    const Rig& rig() const { return rig_; }
    const Timeline& timeline() const { return timeline_; }

    /// About the painter's origin.
    void paint(_cairo* painter, int frame) const;
    /// Moves the corners of a box out until it holds that frame.
    void widenTo(int frame, glm::vec2& low, glm::vec2& high) const;

private:
    struct Piece;

    std::optional<Piece> pieceOf(int index, int frame) const;
    std::vector<Piece> piecesAt(int frame) const;

    float zoom_;
    std::vector<std::string> hidden_;
    Rig rig_;
    Timeline timeline_;
    std::map<std::string, RenderedDrawing> drawings_;
};

}  // namespace quillon::pipeline
