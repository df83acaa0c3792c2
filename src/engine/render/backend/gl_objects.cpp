/*
 * Wraps the OpenGL ES objects that drawing needs: textures, shader programs, off-screen targets
 * and a stream of vertices. The destructors touch GL only while their context is alive. A texture
 * is either filled in the drawing context or built by `SentTexture::send` in a context that shares
 * with it, and then taken over by `adopt`, with a fence to order the two. Changes to a texture's
 * storage or pixels through these methods give it a fresh version number. Many methods leave their
 * object bound and global state changed, so callers must not count on earlier bindings.
 */
#include "engine/render/backend/gl_objects.hpp"

#include <GLES3/gl3.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>

#include "engine/render/backend/texture_deleter.hpp"
#include "engine/render/mipmaps.hpp"
#include "engine/runtime/log.hpp"

namespace engine::backend {
namespace {

// Longer driver messages and uniform names are cut to this many bytes, the closing zero included.
constexpr GLsizei longestMessage = 1024;

// Reads as many floats as the type holds, up to 16 for a matrix, so `values` must be that long.
// Integers and samplers are cut from the first float, and types not listed are left alone.
void setUniform(GLint location, GLenum type, const float* values) {
    switch (type) {
        case GL_FLOAT:
            return glUniform1fv(location, 1, values);
        case GL_FLOAT_VEC2:
            return glUniform2fv(location, 1, values);
        case GL_FLOAT_VEC3:
            return glUniform3fv(location, 1, values);
        case GL_FLOAT_VEC4:
            return glUniform4fv(location, 1, values);
        case GL_FLOAT_MAT4:
            return glUniformMatrix4fv(location, 1, GL_FALSE, values);
        case GL_INT:
        case GL_SAMPLER_2D:
            return glUniform1i(location, static_cast<GLint>(*values));
        default:
            return;
    }
}

void describeAttribute(GLuint location, GLint floats, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // With a vertex buffer bound, GL takes this pointer as a byte offset into that buffer, and
    // records the buffer with the attribute.
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

/// Into the bound texture, which has no storage yet.
void fillMipmaps(std::span<const Image> levels) {
    // Needs at least one level, largest first, each half the size of the one before, rounded down
    // but at least 1: the storage fixes those sizes.
    const auto count = static_cast<GLsizei>(levels.size());
    // Storage of a fixed size is made once, where copies given one by one are moved about.
    glTexStorage2D(GL_TEXTURE_2D, count, GL_RGBA8, levels[0].width, levels[0].height);
    for (GLint level = 0; level < count; ++level) {
        const Image& copy = levels[level];
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, copy.width, copy.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, copy.bytes.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, count - 1);
}

}  // namespace

std::uint64_t freshVersion() {
    // Never reset, not even with the runtime: a number seen in one run is not answered again.
    static std::atomic<std::uint64_t> last = 0;
    // The increment is atomic, so two callers can't get the same number, even from different
    // threads. The first one is 1.
    return ++last;
}

GlTexture::GlTexture(std::weak_ptr<void> context) : GlObject(std::move(context)) {
    glGenTextures(1, &id_);
}

GlTexture::~GlTexture() {
    // When the context has gone its names went with it, and the same number could by now belong to
    // something else.
    if (isAlive()) {
        deleteName();
    }
}

void GlTexture::deleteName() {
    // With this context's views of it, but not the texture itself, while the keeper holds it.
    glDeleteTextures(1, &id_);
    // The keeper is a framebuffer, and framebuffers are not shared between contexts. Deleting its
    // number here could hit an unrelated one, so it goes to the deleter of the context that made
    // it.
    if (keeper_ == 0) {
        return;
    }
    // Without a deleter the sending context has gone, and its framebuffers with it.
    if (TextureDeleter* deleter = TextureDeleter::of(context())) {
        deleter->hand(keeper_);
    }
    keeper_ = 0;
}

void GlTexture::upload(const Image& image) {
    allocate({image.width, image.height}, image.bytes.data());
}

void GlTexture::allocate(glm::ivec2 size, const void* pixels) {
    // Fixed storage can't be given another size, so the texture gets a new name first. That also
    // sets `size_` to zero, which leads to a full allocation below.
    if (fixedSize_ && size != size_) {
        release();
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    // Same size and new pixels: the storage is overwritten in place, with no new allocation.
    if (size == size_ && pixels) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
    }
    size_ = size;
    // Smaller levels no longer match the first one; `bind` makes them again when a sampling asks
    // for them.
    hasMipmaps_ = false;
    version_ = freshVersion();
}

// Hands over real zeros, because allocating with a null pointer leaves the contents undefined.
void GlTexture::allocateClear(glm::ivec2 size) {
    // Fresh pages from calloc are clear already, and cost nothing until read.
    const std::unique_ptr<void, decltype(&std::free)> clear(
        std::calloc(static_cast<std::size_t>(size.x) * size.y, Image::channels), &std::free);
    allocate(size, clear.get());
}

// The rows must fit into storage allocated before, as a partial upload can't enlarge it.
void GlTexture::uploadRows(int firstRow, const Image& rows) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, rows.width, rows.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, rows.bytes.data());
    version_ = freshVersion();
}

void GlTexture::uploadMipmaps(std::span<const Image> levels) {
    // Storage can be fixed only once per name, so a second call needs a new name.
    release();
    glBindTexture(GL_TEXTURE_2D, id_);
    fillMipmaps(levels);
    size_ = {levels[0].width, levels[0].height};
    fixedSize_ = true;
    // Keeps `bind` from generating levels over the ones given here.
    hasMipmaps_ = true;
    version_ = freshVersion();
}

// Takes over the texture, keeper and fence. The argument is a copy, so the caller must not discard
// its own afterwards.
void GlTexture::adopt(SentTexture sent) {
    if (sent.fence) {
        // No flush is asked for, as `send` has flushed the fence already. A timeout or failure is
        // only logged, and the texture is adopted all the same.
        const GLenum waited =
            glClientWaitSync(static_cast<GLsync>(sent.fence), 0, longestFenceWait);
        if (waited != GL_ALREADY_SIGNALED && waited != GL_CONDITION_SATISFIED) {
            log::warning(
                "a texture sent from the loading thread is drawn unfinished: {}",
                waited == GL_TIMEOUT_EXPIRED ? "it took over a second" : "its fence failed");
        }
        glDeleteSync(static_cast<GLsync>(sent.fence));
    }
    // Frees the name held so far, and passes on its keeper, before both are overwritten.
    deleteName();
    id_ = sent.id;
    keeper_ = sent.keeper;
    size_ = sent.size;
    // Sampling parameters belong to the texture object, so those set on the old one say nothing
    // about this one.
    samplingSet_ = false;
    fixedSize_ = true;
    hasMipmaps_ = true;
    version_ = freshVersion();
}

// Runs in the sending context, which must be current. The result owns its names and fence until it
// is adopted or discarded.
SentTexture SentTexture::send(std::span<const Image> levels) {
    SentTexture sent{.size = {levels[0].width, levels[0].height},
                     .levels = static_cast<int>(levels.size())};
    glGenTextures(1, &sent.id);
    glBindTexture(GL_TEXTURE_2D, sent.id);
    fillMipmaps(levels);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &sent.keeper);
    glBindFramebuffer(GL_FRAMEBUFFER, sent.keeper);
    // Being attached here keeps the texture's storage alive after the drawing context deletes the
    // name, so the last reference is dropped in this context.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sent.id, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    sent.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (sent.fence) {
        // The drawing context waits for the fence only once this context has handed it on.
        glFlush();
    } else {
        // Without a fence to wait for, the texture is handed on finished.
        glFinish();
    }
    return sent;
}

// For a texture that is not adopted. It belongs in the sending context, where the keeper's number
// is valid. Zeroing the fields makes a second call do nothing.
void SentTexture::discard() {
    if (fence) {
        glDeleteSync(static_cast<GLsync>(fence));
    }
    if (id) {
        glDeleteTextures(1, &id);
    }
    if (keeper) {
        glDeleteFramebuffers(1, &keeper);
    }
    *this = {};
}

void GlTexture::release() {
    deleteName();
    glGenTextures(1, &id_);
    size_ = {0, 0};
    samplingSet_ = false;
    fixedSize_ = false;
    version_ = freshVersion();
}

void GlTexture::bind(int unit, Sampling sampling) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
    if (sampling.mipmaps && !hasMipmaps_) {
        // The limit comes first, since generation stops at the highest level allowed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lastMipmap);
        glGenerateMipmap(GL_TEXTURE_2D);
        hasMipmaps_ = true;
    }
    // The texture remembers its parameters, so repeated binds with the same sampling skip the
    // calls below.
    if (samplingSet_ && sampling == sampling_) {
        return;
    }
    const GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filter = sampling.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(
        GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
        sampling.mipmaps && !sampling.firstMipmapOnly ? GL_LINEAR_MIPMAP_NEAREST : filter);
    sampling_ = sampling;
    samplingSet_ = true;
}

GlProgram::GlProgram(std::weak_ptr<void> context, const std::string& vertex,
                     const std::string& fragment)
    : GlObject(std::move(context)) {
    id_ = glCreateProgram();
    attach(GL_VERTEX_SHADER, vertex);
    attach(GL_FRAGMENT_SHADER, fragment);
    // Checked after both stages, so that errors in either are reported together. On failure
    // `uniforms_` stays empty, and `set` then does nothing.
    if (!error_.empty()) {
        return;
    }
    glLinkProgram(id_);
    GLint linked = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, longestMessage> message{};
        glGetProgramInfoLog(id_, longestMessage, nullptr, message.data());
        error_ = std::string("linking: ") + message.data();
        return;
    }
    findUniforms();
}

GlProgram::~GlProgram() {
    if (isAlive()) {
        glDeleteProgram(id_);
    }
}

void GlProgram::attach(unsigned stageKind, const std::string& text) {
    const GLuint stage = glCreateShader(stageKind);
    const char* characters = text.c_str();
    glShaderSource(stage, 1, &characters, nullptr);
    glCompileShader(stage);
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::array<char, longestMessage> message{};
        glGetShaderInfoLog(stage, longestMessage, nullptr, message.data());
        error_ += stageKind == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ";
        error_ += message.data();
    }
    glAttachShader(id_, stage);
    // Only marks the stage: it lives on while attached and goes with the program.
    glDeleteShader(stage);
}

void GlProgram::findUniforms() {
    GLint count = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        std::array<char, longestMessage> name{};
        GLint elements = 0;
        GLenum type = 0;
        glGetActiveUniform(id_, i, longestMessage, nullptr, &elements, &type, name.data());
        // GL names an array by its first element, such as "tint[0]", so that is the key under
        // which `set` finds it.
        uniforms_[name.data()] = {glGetUniformLocation(id_, name.data()), type};
    }
}

void GlProgram::use() const {
    glUseProgram(id_);
}

void GlProgram::set(const std::string& uniform, const float* values) const {
    // Names the program lacks are skipped, which includes uniforms the linker dropped as unused.
    // Values go to the program in use, so `use` must come first.
    if (const auto found = uniforms_.find(uniform); found != uniforms_.end()) {
        setUniform(found->second.location, found->second.type, values);
    }
}

void GlProgram::resetUniforms() const {
    // Sixteen zeros are enough for the largest type, a 4 by 4 matrix. Samplers go back to unit 0.
    constexpr float zeros[16] = {};
    for (const auto& [name, uniform] : uniforms_) {
        setUniform(uniform.location, uniform.type, zeros);
    }
}

GlTarget::GlTarget(std::weak_ptr<void> context, glm::ivec2 size)
    : GlObject(context), size_(size), color_(context) {
    // No pixels are given, so the colours are undefined until something is drawn or cleared.
    color_.allocate(size);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &id_);
    glBindFramebuffer(GL_FRAMEBUFFER, id_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

GlTarget::~GlTarget() {
    if (isAlive()) {
        glDeleteFramebuffers(1, &id_);
        glDeleteRenderbuffers(1, &depth_);
    }
}

Image GlTarget::read() const {
    Image image(size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, id_);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes.data());
    // GL returns the bottom row first, while images start at the top.
    image.flipRows();
    std::uint8_t* const end = image.bytes.data() + image.bytes.size();
    for (std::uint8_t* pixel = image.bytes.data(); pixel < end; pixel += Image::channels) {
        // The picture comes out opaque whatever alpha drawing left behind: (10, 20, 30, 0) becomes
        // (10, 20, 30, 255).
        pixel[3] = 255;
    }
    return image;
}

void GlTarget::copyTo(const GlTarget* to, bool colors, bool depth) const {
    // Null stands for framebuffer 0, the context's own.
    const unsigned drawn = to ? to->id() : 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, id_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawn);
    // The scissor and the write masks hold for a copy as for drawing.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // Both rectangles have this target's size, so nothing is scaled. Depth can be copied only with
    // the nearest filter.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y,
                      (colors ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0),
                      GL_NEAREST);
    // Drawing goes on in the destination. The scissor test stays off and the write masks stay
    // open, so callers that need them must set them again.
    glBindFramebuffer(GL_FRAMEBUFFER, drawn);
}

void GlTarget::clearColors() {
    glBindFramebuffer(GL_FRAMEBUFFER, id_);
    // Clearing obeys the scissor and the colour mask as well, so both are opened to reach every
    // pixel. Depth is kept.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

GlStream::GlStream(std::weak_ptr<void> context) : GlObject(std::move(context)) {
    glGenVertexArrays(1, &id_);
    glGenBuffers(2, buffers_);
    glBindVertexArray(id_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    // Locations 0, 1 and 2 take 3, 2 and 4 floats of each vertex; shaders must declare their
    // inputs to match.
    describeAttribute(0, 3, offsetof(Vertex, x));
    describeAttribute(1, 2, offsetof(Vertex, u));
    describeAttribute(2, 4, offsetof(Vertex, r));
}

GlStream::~GlStream() {
    if (isAlive()) {
        glDeleteVertexArrays(1, &id_);
        glDeleteBuffers(2, buffers_);
    }
}

void GlStream::bind() const {
    glBindVertexArray(id_);
    // The vertex array remembers the index buffer but not this binding, which `glBufferData`
    // needs.
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
}

void GlStream::upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
    // Without this, the indices would go to the index buffer of whichever vertex array was bound
    // last.
    bind();
    // Replaces the whole contents each time, so draws already issued keep the data they were
    // given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                 indices.data(), GL_STREAM_DRAW);
}

}  // namespace engine::backend
