#pragma once

#include "animation/sprites/sprite.hpp"

namespace quillon {

/// Draws the sprites that were handed in during a frame. Those of one sheet, layer and depth share
/// a mesh, so that they still sort properly among everything else.
class SpriteBatcher {
public:
    SpriteBatcher();

    void add(Norvak::SpriteSheet& sheet, BaseSprite& sprite, int pictureCount);

private:
    struct Entry {
        Ref<Norvak::SpriteSheet> sheet;
        Ref<BaseSprite> sprite;
        std::tuple<float, int, int> batch;  ///< Ascending in drawing order.
        std::size_t order = 0;              ///< Of adding, which decides within a batch.
    };

    void drawAll();
    void drawBatch(std::span<const Entry> entries, const Ref<engine::Mesh>& mesh);

    std::vector<Entry> entries_;
    std::vector<Ref<engine::Mesh>> meshes_;
    QuadLists quads_;
};

}  // namespace quillon
