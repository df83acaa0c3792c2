/*
 * Draws a rig's baked frames with cairo, from drawings that the constructor renders once. For a
 * given frame, pieceOf turns a node's sample into a picture, a matrix and a layer, and piecesAt
 * sorts these from back to front. Both paint and widenTo take their pieces from there, so the box
 * fits what is painted.
 */
#include "pipeline/rigs/puppet.hpp"

#include <cairo.h>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace quillon::pipeline {
namespace {

/// Pieces are drawn larger than shown, so that they stay sharp when turned.
constexpr float oversampling = 2;

}  // namespace

// `picture` points into the puppet's drawings_, which stay as the constructor filled them.
struct Puppet::Piece {
    const Picture* picture;
    cairo_matrix_t matrix;
    float layer;
};

// rig_ must stay declared before timeline_, which is baked from it.
Puppet::Puppet(Job& job, float zoom, std::vector<std::string> hidden)
    : zoom_(zoom), hidden_(std::move(hidden)), rig_(readRig(job)), timeline_(bakeTimeline(rig_)) {
    const DrawingFile sheet = readSheetOf(rig_, job);
    for (const Drawing& drawing : sheet.drawings) {
        drawings_.emplace(drawing.name, sheet.render(drawing, zoom * oversampling));
    }
}

std::optional<Puppet::Piece> Puppet::pieceOf(int index, int frame) const {
    const Timeline::Sample& sample = timeline_.frames[frame][index];
    if (sample.drawing == Rig::none) {
        return std::nullopt;
    }
    const RenderedDrawing& drawing = drawings_.at(rig_.nodes[index].drawings[sample.drawing]);
    Piece piece{&drawing.picture, {}, 0};
    cairo_matrix_init_scale(&piece.matrix, 1 / oversampling, 1 / oversampling);
    // The newest transformation applies first: the pivot, in the picture's own pixels, moves to
    // the origin, and then the result shrinks. With the pivot at (40, 60), pixel (50, 60) lands on
    // (5, 0).
    cairo_matrix_translate(&piece.matrix, -drawing.pivot.x, -drawing.pivot.y);
    // Climbs from the node to its root, so a hidden ancestor drops the piece too.
    for (int node = index; node != Rig::none; node = rig_.nodes[node].parent) {
        if (std::ranges::count(hidden_, rig_.nodes[node].name) > 0) {
            return std::nullopt;
        }
        const auto& [x, y, z, angle, skew, scaleX, scaleY] =
            timeline_.frames[frame][node].placement.values;
        const float xAxis = glm::radians(angle);
        const float yAxis = glm::radians(angle - skew);
        // Placements have y up and cairo has y down, hence the minus signs: an angle of 90 points
        // the x axis up the screen.
        const cairo_matrix_t local{std::cos(xAxis) * scaleX,
                                   -std::sin(xAxis) * scaleX,
                                   std::sin(yAxis) * scaleY,
                                   std::cos(yAxis) * scaleY,
                                   x * zoom_,
                                   -y * zoom_};
        // The first operand applies first, so a parent moves what its child has already placed.
        cairo_matrix_multiply(&piece.matrix, &piece.matrix, &local);
        piece.layer += z;
    }
    const cairo_matrix_t& matrix = piece.matrix;
    // A scale of 0 ends up here. Given a matrix that it can't invert, cairo would put the painter
    // into a lasting error state.
    const bool isFlat = std::abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx) < 1e-4;
    return isFlat ? std::nullopt : std::optional(piece);
}

std::vector<Puppet::Piece> Puppet::piecesAt(int frame) const {
    std::vector<Piece> pieces;
    for (int node = 0; node < std::ssize(rig_.nodes); ++node) {
        if (const std::optional<Piece> piece = pieceOf(node, frame)) {
            pieces.push_back(*piece);
        }
    }
    // Stable, so that pieces on the same layer keep the order of their nodes.
    std::ranges::stable_sort(pieces, {}, &Piece::layer);
    return pieces;
}

void Puppet::widenTo(int frame, glm::vec2& low, glm::vec2& high) const {
    for (const Piece& piece : piecesAt(frame)) {
        // A turned picture may reach furthest with any of its corners. A frame without pieces
        // leaves the box as it was.
        for (int corner = 0; corner < 4; ++corner) {
            double x = corner % 2 == 0 ? 0 : piece.picture->width();
            double y = corner < 2 ? 0 : piece.picture->height();
            cairo_matrix_transform_point(&piece.matrix, &x, &y);
            low = glm::min(low, glm::vec2(x, y));
            high = glm::max(high, glm::vec2(x, y));
        }
    }
}

void Puppet::paint(_cairo* painter, int frame) const {
    for (const Piece& piece : piecesAt(frame)) {
        cairo_save(painter);
        cairo_transform(painter, &piece.matrix);
        // Set after the transform, as cairo ties a source to the coordinates in force at that
        // moment.
        cairo_set_source_surface(painter, piece.picture->surface(), 0, 0);
        cairo_paint(painter);
        cairo_restore(painter);
    }
}

}  // namespace quillon::pipeline
