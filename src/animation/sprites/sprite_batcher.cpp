/*
 * Collects sprites as they are added, then in the layout phase sorts them by depth, sheet and
 * layer and draws each run of equal keys as one mesh. The sprites write their own quads into
 * shared lists, so PictureCount() has to match what draw() writes. Entries last for one frame, so
 * a sprite has to be added again for the next.
 */
#include "animation/sprites/sprite_batcher.hpp"

#include "engine/render/drawing.hpp"
#include "engine/runtime/runtime.hpp"

namespace quillon {

SpriteBatcher::SpriteBatcher() {
    engine::onPhase(engine::Phase::Layout, [this] { drawAll(); });
}
ENGINE_START_WITH_RUNTIME(SpriteBatcher);

void SpriteBatcher::add(Norvak::SpriteSheet& sheet, BaseSprite& sprite, int pictureCount) {
    if (pictureCount > 0) {
        // The depth is negated so that deeper sprites sort first: z 5 gives -5, ahead of z 2 with
        // -2.
        entries_.push_back(
            {sheet, sprite, {-sprite.z, sheet.instanceId(), sprite.layer()}, entries_.size()});
    }
}

void SpriteBatcher::drawAll() {
    std::vector<Entry> entries = std::exchange(entries_, {});
    std::erase_if(entries, [](const Entry& entry) {
        return !entry.sheet || !entry.sprite || !entry.sprite->isRunning();
    });
    // Unlike a stable sort, this asks for no memory.
    std::ranges::sort(entries, {}, [](const Entry& entry) {
        return std::tuple_cat(entry.batch, std::tuple(entry.order));
    });

    std::size_t batchCount = 0;
    for (auto first = entries.begin(); first != entries.end(); ++batchCount) {
        const auto last =
            std::ranges::upper_bound(first, entries.end(), first->batch, {}, &Entry::batch);
        // Meshes belong to a place in the drawing order, not to a sheet, and are reused from frame
        // to frame.
        if (batchCount == meshes_.size()) {
            meshes_.push_back(engine::createAsset<engine::Mesh>());
        }
        drawBatch({first, last}, meshes_[batchCount]);
        first = last;
    }
    // The next frame gets this one's room.
    entries.clear();
    entries_ = std::move(entries);
}

void SpriteBatcher::drawBatch(std::span<const Entry> entries, const Ref<engine::Mesh>& mesh) {
    const Norvak::SpriteSheet& sheet = *entries.front().sheet;
    int quadCount = 0;
    for (const Entry& entry : entries) {
        quadCount += entry.sprite->PictureCount();
    }
    quads_.resize(quadCount);

    int index = 0;
    for (const Entry& entry : entries) {
        // At index 3, a sprite of 8 quads leaves first at 3 and index at 11, so vertices 12 to 43
        // are converted.
        const int first = std::exchange(index, entry.sprite->draw(quads_, index));
        for (int vertex = 4 * first; entry.sprite->writesTexels() && vertex < 4 * index; ++vertex) {
            quads_.uv[vertex] = sheet.multiplyUv(quads_.uv[vertex]);
        }
    }
    quads_.copyTo(*mesh);
    engine::drawing::drawMesh(mesh, Mat4(1.0f), sheet.material, entries.front().sprite->layer());
}

}  // namespace quillon
