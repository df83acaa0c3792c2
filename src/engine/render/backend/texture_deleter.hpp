#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::backend {

/// Frees the textures that the sending context made on that context's thread, so that the driver
/// gives their memory back there and not on the drawing thread: a level's sheets take several
/// milliseconds to unmap.
///
/// The driver frees a texture's memory in whichever context lets go of it last, and a context that
/// drew with a texture lets go of it only when that context deletes it or draws again. So the
/// sending context holds each texture that it makes in a framebuffer of its own (its keeper); the
/// drawing context deletes the texture as before, and hands the keeper over with a fence behind
/// everything that it has queued, as the driver may still be drawing with the texture. The other
/// thread passes the fence, then deletes the keeper and with it the texture. Made and destroyed on
/// the drawing thread; `deleteHanded` is for the other one.
class TextureDeleter {
public:
    /// Takes the keepers of `context`'s textures from now on. `wake` is called on the drawing
    /// thread after each is handed over, with no lock held.
    TextureDeleter(std::weak_ptr<void> context, std::function<void()> wake);
    TextureDeleter(const TextureDeleter&) = delete;
    TextureDeleter& operator=(const TextureDeleter&) = delete;
    /// Takes no more. What was handed over must have been deleted by then.
    ~TextureDeleter();

    /// The one that takes the keepers of `context`'s textures, or null. On the drawing thread.
    static TextureDeleter* of(const std::weak_ptr<void>& context);

    /// On the drawing thread, with its context current, once it has deleted the texture.
    void hand(unsigned keeper);
    bool isEmpty();
    /// On the sending thread, with its context current: all that was handed over, each once the
    /// drawing context has passed its fence.
    void deleteHanded();

private:
    struct Handed {
        unsigned keeper = 0;
        void* fence = nullptr;
    };

    std::weak_ptr<void> context_;
    std::function<void()> wake_;
    std::mutex mutex_;
    std::vector<Handed> handed_;
};

}  // namespace engine::backend
