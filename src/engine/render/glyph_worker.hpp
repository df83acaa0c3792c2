#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/backend/font_face.hpp"

namespace engine {

/// Draws the distance fields of a font's glyphs on threads of their own, ahead of the layout that
/// will want them, so that a level's first frame need not draw its texts' glyphs itself. Each
/// thread opens faces of its own on the font's bytes, as a face may be used by one thread at a
/// time. A field drawn here is the same as one drawn by the font's own face.
class GlyphWorker {
public:
    using DistanceField = backend::FontFace::DistanceField;

    /// The bytes of each face, in the font's order.
    explicit GlyphWorker(std::vector<std::shared_ptr<const std::string>> faceFiles);
    GlyphWorker(const GlyphWorker&) = delete;
    GlyphWorker& operator=(const GlyphWorker&) = delete;
    ~GlyphWorker();

    /// Begins to draw glyph `glyph` of face number `face`, unless it was asked for before.
    void prepare(int face, std::uint32_t glyph);
    /// The field asked for by `prepare`, waiting while a thread draws it. None when it was not
    /// asked for, or when no thread has begun it: the caller draws it then, sooner than waiting.
    std::optional<DistanceField> take(int face, std::uint32_t glyph);

private:
    using Key = std::pair<int, std::uint32_t>;
    enum class Stage { Waiting, Drawing, Drawn };
    struct Job {
        Stage stage = Stage::Waiting;
        DistanceField field;
    };

    using Faces = std::vector<std::unique_ptr<backend::FontFace>>;

    /// With the faces that this thread alone draws with.
    void work(Faces& faces);

    std::mutex mutex_;
    std::condition_variable wanted_;
    std::condition_variable drawn_;
    std::deque<Key> queue_;
    std::map<Key, Job> jobs_;
    bool stopping_ = false;
    std::vector<std::shared_ptr<const std::string>> faceFiles_;
    /// A set for each thread. Kept here rather than on the threads' stacks, which the leak check
    /// passes over whole when the system gives a thread the number of one that has ended.
    std::vector<Faces> faces_;
    std::vector<std::thread> threads_;
};

}  // namespace engine
