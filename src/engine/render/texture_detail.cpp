#include "engine/render/texture_detail.hpp"

#include <glm/mat2x2.hpp>

#include <cmath>
#include <limits>

#include "engine/render/material.hpp"
#include "engine/render/mipmaps.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

/// Shaders may move vertices and texture coordinates a little.
constexpr float leeway = 0.9f;

/// The fewest texels of the whole picture that one pixel of the screen covers, across the
/// triangles of `batch` that reach into the view, or infinity when none does.
float fewestTexelsPerPixel(const DrawList& list, const DrawList::Batch& batch,
                           const Picture::Pass& pass, Vec2 viewSize, Vec2 texels) {
    const Vec4 uvTransform = batch.paint.material ? Vec4(batch.paint.material->textureScale,
                                                         batch.paint.material->textureOffset)
                                                  : Vec4(1, 1, 0, 0);
    const auto vertices = list.vertices();
    const auto indices = list.indices();
    float fewest = std::numeric_limits<float>::infinity();
    for (std::size_t at = batch.firstIndex; at + 2 < batch.firstIndex + batch.indexCount; at += 3) {
        std::array<Vec2, 3> screen{};
        std::array<Vec2, 3> texel{};
        bool seen = false;
        bool inFront = true;
        for (int corner = 0; corner < 3; ++corner) {
            const backend::Vertex& vertex = vertices[indices[at + corner]];
            const Vec4 clip = pass.viewProjection * Vec4(vertex.x, vertex.y, vertex.z, 1.0f);
            inFront = inFront && clip.w > 0.0f;
            const Vec2 device = Vec2(clip) / clip.w;
            seen = seen || (std::abs(device.x) <= 1.0f && std::abs(device.y) <= 1.0f);
            screen[corner] = (device * 0.5f + 0.5f) * viewSize;
            texel[corner] = (Vec2(vertex.u, vertex.v) * Vec2(uvTransform.x, uvTransform.y) +
                             Vec2(uvTransform.z, uvTransform.w)) *
                            texels;
        }
        const glm::mat2 onScreen(screen[1] - screen[0], screen[2] - screen[0]);
        // A triangle seen edge on, or smaller than a pixel, decides nothing.
        if (!seen || !inFront || std::abs(glm::determinant(onScreen)) < 1.0f) {
            continue;
        }
        fewest = std::min(fewest, texelsPerPixel(screen, texel));
    }
    return fewest;
}

}  // namespace

int mipmapShownAt(float texelsPerPixel) {
    if (!(texelsPerPixel > 0.0f)) {
        return 0;
    }
    // The device may round the level to the nearest, but some take the finer one below.
    const float level = std::floor(std::log2(texelsPerPixel));
    return static_cast<int>(std::clamp(level, 0.0f, static_cast<float>(lastMipmap)));
}

float texelsPerPixel(const std::array<Vec2, 3>& screen, const std::array<Vec2, 3>& texels) {
    const glm::mat2 onScreen(screen[1] - screen[0], screen[2] - screen[0]);
    if (!(glm::determinant(onScreen) != 0.0f)) {
        return std::numeric_limits<float>::infinity();
    }
    // Its columns are what a step of a pixel along x, and along y, moves in the texture.
    const glm::mat2 perPixel =
        glm::mat2(texels[1] - texels[0], texels[2] - texels[0]) * glm::inverse(onScreen);
    return std::max(glm::length(perPixel[0]), glm::length(perPixel[1]));
}

void askForDetail(const Picture& picture, Vec2i size) {
    const DrawList& list = picture.list();
    std::size_t first = 0;
    for (const Picture::Pass& pass : picture.passes()) {
        const Vec2 viewSize = pass.viewport.size() * Vec2(size);
        for (std::size_t at = std::exchange(first, pass.batchEnd); at < pass.batchEnd; ++at) {
            const DrawList::Batch& batch = list.batches()[at];
            Texture* texture = batch.paint.texture;
            if (pass.filtersPicture || !texture || texture->finestMipmap() == 0) {
                continue;
            }
            const Vec2 texels = texture->size() * texture->density;
            const float fewest = fewestTexelsPerPixel(list, batch, pass, viewSize, texels);
            if (fewest < std::numeric_limits<float>::infinity()) {
                texture->wantMipmap(mipmapShownAt(fewest * leeway));
            }
        }
    }
}

}  // namespace engine
