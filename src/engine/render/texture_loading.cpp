#include "engine/render/texture_loading.hpp"

#include <malloc.h>

#include <algorithm>
#include <cmath>

#include "engine/render/backend/png_decode.hpp"
#include "engine/render/large_textures.hpp"
#include "engine/render/mipmaps.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

/// Decoded pictures waiting for the main thread, beyond which no worker starts another.
constexpr std::size_t heldBudget = std::size_t{64} << 20;

/// A picture of density 1 is made for a screen this many pixels high, and one of density 2 for one
/// twice as high. A lower screen takes a smaller copy at first, until drawing finds it too coarse.
constexpr float screenHeightOfDensityOne = 720.0f;

/// The main thread goes on with the rest of the load, and the drawing threads are idle meanwhile.
int workerCount() {
    constexpr int most = 8;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, most);
}

}  // namespace

struct TextureLoading::Job {
    enum class State { Queued, Running, Done, Taken };

    std::shared_ptr<const std::string> file;
    int first = 0;
    /// While decoding: the picture and all its copies.
    std::size_t bytes = 0;
    State state = State::Queued;
    bool dropped = false;
    Mipmaps result;
};

TextureLoading::~TextureLoading() {
    {
        const std::scoped_lock lock(mutex_);
        ending_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

std::shared_ptr<TextureLoading::Job> TextureLoading::decode(std::shared_ptr<const std::string> file,
                                                            Vec2i size, int first) {
    auto job = std::make_shared<Job>();
    job->file = std::move(file);
    job->first = first;
    job->bytes = static_cast<std::size_t>(size.x) * size.y * Image::channels * 4 / 3;
    {
        const std::scoped_lock lock(mutex_);
        queue_.push_back(job);
        if (workers_.empty()) {
            for (int count = workerCount(); count > 0; --count) {
                workers_.emplace_back([this] { work(); });
            }
        }
    }
    queued_.notify_one();
    return job;
}

bool TextureLoading::isDone(const Job& job) {
    const std::scoped_lock lock(mutex_);
    return job.state == Job::State::Done;
}

TextureLoading::Mipmaps TextureLoading::take(Job& job) {
    std::unique_lock lock(mutex_);
    if (job.state == Job::State::Queued) {
        std::erase_if(queue_, [&](const auto& queued) { return queued.get() == &job; });
        job.state = Job::State::Running;
        heldBytes_ += job.bytes;
        lock.unlock();
        run(job);
        lock.lock();
    }
    finished_.wait(lock, [&] { return job.state != Job::State::Running; });
    if (job.state != Job::State::Done) {
        return {};
    }
    tookAny_ = true;
    job.state = Job::State::Taken;
    heldBytes_ -= job.bytes;
    lock.unlock();
    queued_.notify_all();
    return std::move(job.result);
}

void TextureLoading::drop(Job& job) {
    std::unique_lock lock(mutex_);
    switch (job.state) {
        case Job::State::Queued:
            std::erase_if(queue_, [&](const auto& queued) { return queued.get() == &job; });
            job.state = Job::State::Taken;
            return;
        case Job::State::Running:
            job.dropped = true;
            return;
        case Job::State::Done:
            job.state = Job::State::Taken;
            job.result.clear();
            heldBytes_ -= job.bytes;
            lock.unlock();
            queued_.notify_all();
            return;
        case Job::State::Taken:
            return;
    }
}

bool TextureLoading::mayStart(const Job& job) const {
    return heldBytes_ == 0 || heldBytes_ + job.bytes <= heldBudget;
}

void TextureLoading::work() {
    while (true) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(
                lock, [this] { return ending_ || (!queue_.empty() && mayStart(*queue_.front())); });
            if (ending_) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
            job->state = Job::State::Running;
            heldBytes_ += job->bytes;
        }
        run(*job);
    }
}

void TextureLoading::run(Job& job) {
    std::optional<Image> picture = backend::decodePng(*job.file);
    Mipmaps result = picture ? mipmaps(std::move(*picture), job.first) : Mipmaps();
    {
        const std::scoped_lock lock(mutex_);
        if (job.dropped) {
            job.state = Job::State::Taken;
            heldBytes_ -= job.bytes;
        } else {
            job.state = Job::State::Done;
            job.result = std::move(result);
        }
    }
    finished_.notify_all();
    queued_.notify_all();
}

int TextureLoading::finestMipmapFor(const Texture& texture) {
    if (const auto found = needs_.find(texture.assetName()); found != needs_.end()) {
        return found->second;
    }
    const float halvings = std::floor(std::log2(texture.density * screenHeightOfDensityOne /
                                                static_cast<float>(screen::height())));
    return static_cast<int>(std::clamp(halvings, 0.0f, static_cast<float>(lastMipmap)));
}

void TextureLoading::learn(const Texture& texture) {
    if (!texture.assetName().empty()) {
        needs_[texture.assetName()] = texture.finestMipmap();
    }
}

void TextureLoading::expectFinerCopies(Texture& texture) {
    refining_.emplace_back(texture);
}

void TextureLoading::sendFinerCopies(bool waiting) {
    std::erase_if(refining_, [&](const Ref<Texture>& texture) {
        if (!texture || !texture->decoding_) {
            return true;
        }
        if (!waiting && !texture->isDecoded()) {
            return false;
        }
        texture->changed_ = true;
        texture->onDevice();
        return true;
    });
}

void TextureLoading::expect(Texture& texture) {
    expected_.emplace_back(texture);
}

void TextureLoading::sendDecoded() {
    for (const Ref<Texture>& texture : expected_) {
        if (texture && texture->isDecoded() && !LargeTextures::isLarge(*texture)) {
            texture->onDevice();
        }
    }
}

void TextureLoading::sendExpected() {
    for (const Ref<Texture>& texture : expected_) {
        if (texture && !LargeTextures::isLarge(*texture)) {
            texture->onDevice();
        }
    }
}

void TextureLoading::forgetUnsent() {
    for (const Ref<Texture>& texture : std::exchange(expected_, {})) {
        if (texture) {
            texture->forgetDecoded();
        }
    }
}

void TextureLoading::giveBackMemory() {
    // The workers' pictures were freed in the main thread, and their allocator keeps much of that
    // for threads that will not ask again.
    if (std::exchange(tookAny_, false)) {
        malloc_trim(0);
    }
}

}  // namespace engine
