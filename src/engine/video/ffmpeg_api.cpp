/*
 * Loads the FFmpeg functions at run time, each looked up by name in the shared libraries, and
 * hands them out as one table.
 */
#include "engine/video/ffmpeg_api.hpp"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace engine::video {

namespace {

/// Between them, these two and what they depend on hold every function.
constexpr const char* libraries[] = {"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
                                     "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)};

void* findFunction(const char* name) {
    for (const char* library : libraries) {
        void* handle = dlopen(library, RTLD_LAZY);
        // A library that does not open is passed over like one that lacks the name.
        if (void* function = handle ? dlsym(handle, name) : nullptr) {
            return function;
        }
    }
    throw std::runtime_error(std::string("FFmpeg is not installed, or lacks ") + name);
}

FFmpegApi load() {
    FFmpegApi api;
#define ENGINE_LOAD_FUNCTION(name) \
    api.name = reinterpret_cast<decltype(api.name)>(findFunction(#name));
    ENGINE_FFMPEG_FUNCTIONS(ENGINE_LOAD_FUNCTION)
#undef ENGINE_LOAD_FUNCTION
    api.av_log_set_level(AV_LOG_QUIET);
    return api;
}

}  // namespace

const FFmpegApi& ffmpeg() {
    // Loaded by the first call, even with several threads; if loading throws, the next call tries
    // again.
    static const FFmpegApi api = load();
    return api;
}

}  // namespace engine::video
