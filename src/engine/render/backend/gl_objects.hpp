#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/render/backend/vertex.hpp"
#include "engine/render/image.hpp"

namespace engine::backend {

/// How long a wait for a fence may block, in nanoseconds. A fence that takes longer is a fault of
/// the driver, not work still under way.
constexpr std::uint64_t longestFenceWait = 1'000'000'000;

/// A GL name that is freed with this object, unless its context went first.
class GlObject {
public:
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    unsigned id() const { return id_; }
    bool isAlive() const { return !context_.expired(); }

protected:
    explicit GlObject(std::weak_ptr<void> context) : context_(std::move(context)) {}
    ~GlObject() = default;

    const std::weak_ptr<void>& context() const { return context_; }

    unsigned id_ = 0;

private:
    std::weak_ptr<void> context_;
};

/// A picture made by a context that shares the drawing one's textures, with the fence that the
/// drawing context must pass before it uses it. Nothing frees it but `adopt` or `discard`.
struct SentTexture {
    unsigned id = 0;
    void* fence = nullptr;
    /// A framebuffer of the sending context that holds the texture, so that once the drawing
    /// context has deleted its name, the memory goes when the sending context deletes this: see
    /// `TextureDeleter`. 0 when there is none.
    unsigned keeper = 0;
    glm::ivec2 size{0, 0};
    int levels = 0;

    /// On a thread whose current context shares the drawing one's textures. `levels` as for
    /// `GlTexture::uploadMipmaps`.
    static SentTexture send(std::span<const Image> levels);
    /// In the sending context, or in either once `keeper` is 0. Nothing is left to free.
    void discard();
};

/// A picture on the graphics device.
/// A number that no call has answered before, in this process: as versions, they tell apart every
/// state of every object that takes them, also of one made where another was.
std::uint64_t freshVersion();

class GlTexture : public GlObject {
public:
    struct Sampling {
        bool repeat = false;
        bool smooth = true;
        bool mipmaps = false;
        /// Samples the first mipmap alone, without reckoning which one a pixel needs.
        bool firstMipmapOnly = false;
        bool operator==(const Sampling&) const = default;
    };

    explicit GlTexture(std::weak_ptr<void> context);
    ~GlTexture();

    /// The image's first row lands at v = 0.
    void upload(const Image& image);
    void allocate(glm::ivec2 size, const void* pixels = nullptr);
    /// Transparent black.
    void allocateClear(glm::ivec2 size);
    /// Replaces whole rows of what was allocated, from `firstRow` (counted from v = 0) up.
    void uploadRows(int firstRow, const Image& rows);
    /// The picture and its smaller copies, largest first, each half the size of the one before.
    /// There must be at least one.
    void uploadMipmaps(std::span<const Image> levels);
    /// Takes the place of what the device had, once its fence is passed.
    void adopt(SentTexture sent);
    /// Gives the memory back, until the next upload: for a texture that was adopted, on the
    /// `TextureDeleter`'s thread, a little later.
    void release();
    bool isEmpty() const { return size_.x == 0; }
    glm::ivec2 size() const { return size_; }
    /// Changes whenever what the device holds of it changes, to a `freshVersion`.
    std::uint64_t version() const { return version_; }
    void bind(int unit, Sampling sampling);

private:
    /// The name, and what it holds, are freed.
    void deleteName();

    glm::ivec2 size_{0, 0};
    Sampling sampling_;
    bool samplingSet_ = false;
    bool hasMipmaps_ = false;
    bool fixedSize_ = false;
    /// As `SentTexture::keeper`.
    unsigned keeper_ = 0;
    std::uint64_t version_ = 0;
};

/// A linked pair of shader stages.
class GlProgram : public GlObject {
public:
    GlProgram(std::weak_ptr<void> context, const std::string& vertex, const std::string& fragment);
    ~GlProgram();

    /// The compiler's complaint, or empty when the program can be used.
    const std::string& error() const { return error_; }

    void use() const;
    /// Sets a float, vector, matrix or sampler from as many values as it takes. A uniform that the
    /// program lacks is ignored.
    void set(const std::string& uniform, const float* values) const;
    /// Zeroes every uniform, so that one draw's values cannot leak into the next.
    void resetUniforms() const;

private:
    struct Uniform {
        int location;
        unsigned type;
    };

    void attach(unsigned stageKind, const std::string& text);
    void findUniforms();

    std::string error_;
    std::unordered_map<std::string, Uniform> uniforms_;
};

/// An off-screen picture with a depth buffer, to draw into.
class GlTarget : public GlObject {
public:
    GlTarget(std::weak_ptr<void> context, glm::ivec2 size);
    ~GlTarget();

    glm::ivec2 size() const { return size_; }
    GlTexture& color() { return color_; }
    /// What was drawn, made opaque.
    Image read() const;
    /// Copies what was drawn into a target of the same size, or into the window when that is
    /// null: the colours, the depth, or both (the depth only into a target). Leaves `to` bound
    /// for drawing.
    void copyTo(const GlTarget* to, bool colors, bool depth) const;
    /// Makes every pixel transparent black, and leaves it bound for drawing.
    void clearColors();

private:
    glm::ivec2 size_;
    GlTexture color_;
    unsigned depth_ = 0;
};

/// The vertex and index buffers that a whole frame is streamed through.
class GlStream : public GlObject {
public:
    explicit GlStream(std::weak_ptr<void> context);
    ~GlStream();

    void bind() const;
    /// Also binds.
    void upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);

private:
    unsigned buffers_[2] = {};
};

}  // namespace engine::backend
