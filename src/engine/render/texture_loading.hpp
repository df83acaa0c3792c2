#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core.hpp"
#include "engine/render/backend/gl_objects.hpp"
#include "engine/render/backend/texture_deleter.hpp"
#include "engine/render/image.hpp"

namespace engine::backend {
class SharedContext;
}

namespace engine {

class Texture;

/// Decodes texture files on a few threads of its own, so that a level's pictures decode while its
/// templates load, and has them on the device before the next frame is drawn.
///
/// Where the window's context can be shared, one more thread sends what the workers decoded to the
/// device through a context of its own, and the main thread only takes up the textures. Otherwise
/// the main thread sends the pictures itself. That thread also frees the textures that it made,
/// once the main thread is done with them, so that their memory is given back there. What is
/// decoded, or made into a texture, waits in memory until the main thread takes it, so the workers
/// take no more while that exceeds a budget. A job that the main thread needs before a worker took
/// it, it leaves to a worker that is idle, and does itself when none is.
class TextureLoading {
public:
    /// The picture as the device takes it, then its smaller copies. Empty for a damaged file.
    using Mipmaps = std::vector<Image>;
    /// What a job ends in: a texture made by the sending thread, or, where there is none, the
    /// pictures. Neither for a damaged file.
    struct Decoded {
        Mipmaps pictures;
        backend::SentTexture sent;
    };
    struct Job;

    TextureLoading() = default;
    TextureLoading(const TextureLoading&) = delete;
    /// Waits for the files being decoded and sent, and drops those still queued.
    ~TextureLoading();

    /// From mipmap `first` down, leaving out the larger ones. `size` is the file's, in pixels.
    std::shared_ptr<Job> decode(std::shared_ptr<const std::string> file, Vec2i size, int first);
    bool isDone(const Job& job);
    /// Waits for the job, if need be decoding it on this thread. Needs the GL context where a
    /// texture was made.
    Decoded take(Job& job);
    /// Needs the GL context where a texture was made.
    void drop(Job& job);

    /// What `texture` decodes at first: the copy that the screen could show, or what it was found
    /// to need when it was loaded before.
    int finestMipmapFor(const Texture& texture);
    /// Notes what `texture` was found to need.
    void learn(const Texture& texture);

    /// `texture` has begun to decode, and goes to the device before the next frame is drawn.
    void expect(Texture& texture);
    /// `texture` is decoding finer copies of what the device has.
    void expectFinerCopies(Texture& texture);
    /// Sends the finer copies that are decoded by now, or waits for all of them.
    void sendFinerCopies(bool waiting);
    /// Sends those expected that are decoded by now.
    void sendDecoded();
    /// Sends the expected ones, but not large sheets: those wait for a renderer to ask for them.
    void sendExpected();
    /// Large sheets that no renderer asked for give back their pixels.
    void forgetUnsent();
    /// After pictures were sent, as large ones are when a renderer asks for them.
    void giveBackMemory();

private:
    void startSending();
    void work();
    void run(Job& job);
    void send();
    void wakeSender();
    bool mayStart(const Job& job) const;

    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable decoded_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Job>> queue_;
    /// Decoded, for the sending thread.
    std::deque<std::shared_ptr<Job>> unsent_;
    std::vector<std::thread> workers_;
    int idleWorkers_ = 0;
    std::size_t heldBytes_ = 0;
    bool ending_ = false;
    bool tookAny_ = false;
    bool triedSending_ = false;
    std::unique_ptr<backend::SharedContext> sharedContext_;
    /// With the sending thread.
    std::unique_ptr<backend::TextureDeleter> deleter_;
    std::thread sender_;
    std::vector<Ref<Texture>> expected_;
    std::vector<Ref<Texture>> refining_;
    std::map<std::string, int, std::less<>> needs_;
};

}  // namespace engine
