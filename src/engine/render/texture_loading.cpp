#include "engine/render/texture_loading.hpp"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <future>

#include "engine/render/backend/device.hpp"
#include "engine/render/backend/png_decode.hpp"
#include "engine/render/large_textures.hpp"
#include "engine/render/mipmaps.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/runtime.hpp"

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

/// The workers' pictures are freed by another thread, and their allocator keeps much of that for
/// threads that will not ask again.
void giveBackFreedPictures() {
    malloc_trim(0);
}

}  // namespace

struct TextureLoading::Job : std::enable_shared_from_this<Job> {
    /// Sending: decoded, for the sending thread.
    enum class State { Queued, Running, Sending, Done, Taken };

    std::shared_ptr<const std::string> file;
    int first = 0;
    /// While decoding: the picture and all its copies.
    std::size_t bytes = 0;
    State state = State::Queued;
    bool dropped = false;
    /// The main thread waits for it.
    bool urgent = false;
    /// In the sending thread's hands.
    bool beingSent = false;
    Mipmaps result;
    backend::SentTexture sent;
};

TextureLoading::~TextureLoading() {
    {
        const std::scoped_lock lock(mutex_);
        ending_ = true;
        queue_.clear();
        unsent_.clear();
    }
    queued_.notify_all();
    decoded_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
    // It deletes what it was handed before it ends, while both contexts stand.
    if (sender_.joinable()) {
        sender_.join();
    }
    deleter_.reset();
    sharedContext_.reset();
}

std::shared_ptr<TextureLoading::Job> TextureLoading::decode(std::shared_ptr<const std::string> file,
                                                            Vec2i size, int first) {
    if (!std::exchange(triedSending_, true)) {
        startSending();
    }
    auto job = std::make_shared<Job>();
    job->file = std::move(file);
    job->first = first;
    job->bytes = static_cast<std::size_t>(size.x) * size.y * Image::channels * 4 / 3;
    {
        const std::scoped_lock lock(mutex_);
        queue_.push_back(job);
        if (workers_.empty()) {
            for (int count = workerCount(); count > 0; --count) {
                workers_.emplace_back([this] {
                    leaveQuitSignalsToTheMainThread();
                    work();
                });
            }
        }
    }
    queued_.notify_one();
    return job;
}

void TextureLoading::startSending() {
    // Without a display every picture is sent by the main thread, as there is seldom one to send.
    if (launchOptions().display == Display::None) {
        return;
    }
    sharedContext_ = shared<backend::Device>().shareContext();
    if (!sharedContext_) {
        return;
    }
    deleter_ = std::make_unique<backend::TextureDeleter>(shared<backend::Device>().context(),
                                                         [this] { wakeSender(); });
    std::promise<bool> current;
    std::future<bool> answer = current.get_future();
    sender_ = std::thread([this, &current] {
        leaveQuitSignalsToTheMainThread();
        const bool made = sharedContext_->makeCurrent();
        current.set_value(made);
        if (made) {
            send();
        }
        sharedContext_->release();
    });
    if (!answer.get()) {
        log::warning("the second GL context cannot be used on another thread");
        sender_.join();
        deleter_.reset();
        sharedContext_.reset();
    }
}

void TextureLoading::wakeSender() {
    // Under the lock, so that the sending thread cannot miss it between looking and waiting.
    const std::scoped_lock lock(mutex_);
    decoded_.notify_one();
}

bool TextureLoading::isDone(const Job& job) {
    const std::scoped_lock lock(mutex_);
    return job.state == Job::State::Done;
}

TextureLoading::Decoded TextureLoading::take(Job& job) {
    std::unique_lock lock(mutex_);
    // Also when a worker is decoding it now, so that it is sent before those queued earlier.
    job.urgent = true;
    if (job.state == Job::State::Queued) {
        std::erase_if(queue_, [&](const auto& queued) { return queued.get() == &job; });
        if (idleWorkers_ > 0) {
            // It starts at once, past the budget, as it would here.
            queue_.push_front(job.shared_from_this());
            lock.unlock();
            queued_.notify_all();
            lock.lock();
        } else {
            job.state = Job::State::Running;
            heldBytes_ += job.bytes;
            lock.unlock();
            run(job);
            lock.lock();
        }
    }
    if (job.state == Job::State::Sending && !job.beingSent) {
        std::erase_if(unsent_, [&](const auto& waiting) { return waiting.get() == &job; });
        unsent_.push_front(job.shared_from_this());
    }
    finished_.wait(lock,
                   [&] { return job.state == Job::State::Done || job.state == Job::State::Taken; });
    if (job.state != Job::State::Done) {
        return {};
    }
    tookAny_ = true;
    job.state = Job::State::Taken;
    heldBytes_ -= job.bytes;
    Decoded decoded{std::move(job.result), std::exchange(job.sent, {})};
    lock.unlock();
    queued_.notify_all();
    return decoded;
}

void TextureLoading::drop(Job& job) {
    std::unique_lock lock(mutex_);
    const auto forget = [&] {
        job.state = Job::State::Taken;
        heldBytes_ -= job.bytes;
        const Mipmaps pictures = std::move(job.result);
        backend::SentTexture sent = std::exchange(job.sent, {});
        lock.unlock();
        queued_.notify_all();
        if (sent.keeper != 0) {
            deleter_->hand(std::exchange(sent.keeper, 0));
        }
        sent.discard();
    };
    switch (job.state) {
        case Job::State::Queued:
            std::erase_if(queue_, [&](const auto& queued) { return queued.get() == &job; });
            job.state = Job::State::Taken;
            return;
        case Job::State::Running:
            job.dropped = true;
            return;
        case Job::State::Sending:
            if (job.beingSent) {
                job.dropped = true;
                return;
            }
            std::erase_if(unsent_, [&](const auto& waiting) { return waiting.get() == &job; });
            return forget();
        case Job::State::Done:
            return forget();
        case Job::State::Taken:
            return;
    }
}

bool TextureLoading::mayStart(const Job& job) const {
    return job.urgent || heldBytes_ == 0 || heldBytes_ + job.bytes <= heldBudget;
}

void TextureLoading::work() {
    while (true) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            ++idleWorkers_;
            queued_.wait(
                lock, [this] { return ending_ || (!queue_.empty() && mayStart(*queue_.front())); });
            --idleWorkers_;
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
        } else if (sharedContext_ && !result.empty()) {
            job.state = Job::State::Sending;
            job.result = std::move(result);
            if (job.urgent) {
                unsent_.push_front(job.shared_from_this());
            } else {
                unsent_.push_back(job.shared_from_this());
            }
        } else {
            job.state = Job::State::Done;
            job.result = std::move(result);
        }
    }
    decoded_.notify_one();
    finished_.notify_all();
    queued_.notify_all();
}

void TextureLoading::send() {
    while (true) {
        std::shared_ptr<Job> job;
        bool ending = false;
        {
            std::unique_lock lock(mutex_);
            decoded_.wait(lock,
                          [this] { return ending_ || !unsent_.empty() || !deleter_->isEmpty(); });
            ending = ending_;
            if (!ending && !unsent_.empty()) {
                job = std::move(unsent_.front());
                unsent_.pop_front();
                job->beingSent = true;
            }
        }
        // First, so that an old level's sheets give their memory back before the new ones take it.
        deleter_->deleteHanded();
        if (ending) {
            return;
        }
        if (!job) {
            continue;
        }
        backend::SentTexture sent = backend::SentTexture::send(job->result);
        Mipmaps pictures;
        bool sentAll = false;
        {
            const std::scoped_lock lock(mutex_);
            pictures = std::move(job->result);
            job->beingSent = false;
            if (job->dropped) {
                job->state = Job::State::Taken;
                heldBytes_ -= job->bytes;
            } else {
                job->state = Job::State::Done;
                job->sent = std::exchange(sent, {});
            }
            sentAll = unsent_.empty();
        }
        sent.discard();
        pictures.clear();
        finished_.notify_all();
        queued_.notify_all();
        if (sentAll) {
            giveBackFreedPictures();
        }
    }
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
    // The sending thread sees to it where there is one.
    if (std::exchange(tookAny_, false) && !sharedContext_) {
        giveBackFreedPictures();
    }
}

}  // namespace engine
