/*
 * Draws glyphs' distance fields on background threads and hands each one over when the layout
 * comes for it. `prepare` notes a job and queues its key, `work` takes the keys oldest first and
 * draws with the lock released, and `take` moves the field out and forgets the job. The queue, the
 * jobs and the stop flag are shared under `mutex_`.
 */
#include "engine/render/glyph_worker.hpp"

#include <algorithm>

#include "engine/runtime/worker_threads.hpp"

namespace engine {
namespace {

/// A level's texts want a few dozen glyphs of about a millisecond and a half each.
constexpr int threadCount = 2;

}  // namespace

GlyphWorker::GlyphWorker(std::vector<std::shared_ptr<const std::string>> faceFiles)
    : faceFiles_(std::move(faceFiles)) {}

GlyphWorker::~GlyphWorker() {
    stopWorkers(mutex_, stopping_, wanted_, threads_);
}

void GlyphWorker::prepare(int face, std::uint32_t glyph) {
    {
        const std::lock_guard lock(mutex_);
        if (!jobs_.try_emplace({face, glyph}).second) {
            return;
        }
        queue_.emplace_back(face, glyph);
    }
    // The threads start with the first glyph asked for. This runs outside the lock, so `prepare`
    // must be called from one thread at a time.
    if (threads_.empty()) {
        // Sized before any thread starts, so that no thread's set moves.
        faces_.resize(threadCount);
        for (Faces& faces : faces_) {
            threads_.emplace_back([this, &faces] { work(faces); });
        }
    }
    wanted_.notify_one();
}

std::optional<GlyphWorker::DistanceField> GlyphWorker::take(int face, std::uint32_t glyph) {
    std::unique_lock lock(mutex_);
    const auto job = jobs_.find({face, glyph});
    if (job == jobs_.end()) {
        return std::nullopt;
    }
    // Withdrawn from the queue too, as `work` looks each queued key up with `at`, which throws for
    // a missing job.
    if (job->second.stage == Stage::Waiting) {
        std::erase(queue_, job->first);
        jobs_.erase(job);
        return std::nullopt;
    }
    drawn_.wait(lock, [&] { return job->second.stage == Stage::Drawn; });
    DistanceField field = std::move(job->second.field);
    jobs_.erase(job);
    return field;
}

void GlyphWorker::work(Faces& faces) {
    for (const auto& bytes : faceFiles_) {
        // The font opened the same bytes already, so this does not throw.
        faces.push_back(std::make_unique<backend::FontFace>(bytes));
    }
    std::unique_lock lock(mutex_);
    while (true) {
        wanted_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        const Key key = queue_.front();
        queue_.pop_front();
        // The reference holds while the lock is released: a map's nodes stay put, and `take` waits
        // for Drawn before it erases a job that has begun.
        Job& job = jobs_.at(key);
        job.stage = Stage::Drawing;
        lock.unlock();
        DistanceField field = faces.at(static_cast<std::size_t>(key.first))->render(key.second);
        lock.lock();
        job.field = std::move(field);
        job.stage = Stage::Drawn;
        drawn_.notify_all();
    }
}

}  // namespace engine
