#include "engine/render/backend/texture_deleter.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cassert>

#include "engine/render/backend/gl_objects.hpp"
#include "engine/runtime/log.hpp"

namespace engine::backend {
namespace {

TextureDeleter* taking = nullptr;

}  // namespace

TextureDeleter::TextureDeleter(std::weak_ptr<void> context, std::function<void()> wake)
    : context_(std::move(context)), wake_(std::move(wake)) {
    assert(!taking);
    taking = this;
}

TextureDeleter::~TextureDeleter() {
    assert(handed_.empty());
    taking = nullptr;
}

TextureDeleter* TextureDeleter::of(const std::weak_ptr<void>& context) {
    const auto same = [](const std::weak_ptr<void>& one, const std::weak_ptr<void>& other) {
        return !one.owner_before(other) && !other.owner_before(one);
    };
    return taking && same(taking->context_, context) ? taking : nullptr;
}

void TextureDeleter::hand(unsigned keeper) {
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (fence) {
        // The other thread waits for the fence only once this context has handed it to the driver.
        glFlush();
    } else {
        // Without a fence to wait for, this context is done with the texture before handing it.
        glFinish();
    }
    {
        const std::scoped_lock lock(mutex_);
        handed_.push_back({keeper, fence});
    }
    wake_();
}

bool TextureDeleter::isEmpty() {
    const std::scoped_lock lock(mutex_);
    return handed_.empty();
}

void TextureDeleter::deleteHanded() {
    std::vector<Handed> handed;
    {
        const std::scoped_lock lock(mutex_);
        handed.swap(handed_);
    }
    if (handed.empty()) {
        return;
    }
    // One context passes its fences in the order that it made them.
    const auto withFence =
        std::find_if(handed.rbegin(), handed.rend(), [](const Handed& one) { return one.fence; });
    GLenum waited = GL_TIMEOUT_EXPIRED;
    while (withFence != handed.rend() && waited == GL_TIMEOUT_EXPIRED) {
        waited = glClientWaitSync(static_cast<GLsync>(withFence->fence), 0, longestFenceWait);
    }
    if (waited == GL_WAIT_FAILED) {
        // They are freed all the same, as waiting again would fail again.
        log::warning("freeing {} textures without knowing that drawing is done with them",
                     handed.size());
    }
    for (const Handed& one : handed) {
        if (one.fence) {
            glDeleteSync(static_cast<GLsync>(one.fence));
        }
        glDeleteFramebuffers(1, &one.keeper);
    }
}

}  // namespace engine::backend
