#include "engine/runtime/log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>

#include "engine/scene/object.hpp"

namespace engine::log {

namespace {

struct Output {
    Output() { logger.set_pattern("[%l] %v"); }

    std::recursive_mutex mutex;
    spdlog::logger logger{"game", std::make_shared<spdlog::sinks::stderr_sink_st>()};
    Callback<void(Level, std::string_view)> redirection;
};

Output& output() {
    static Output instance;
    return instance;
}

}  // namespace

void write(Level level, std::string_view line) {
    Output& out = output();
    const std::lock_guard lock(out.mutex);
    if (out.redirection) {
        out.redirection(level, line);
        return;
    }
    constexpr spdlog::level::level_enum levels[] = {spdlog::level::info, spdlog::level::warn,
                                                    spdlog::level::err};
    out.logger.log(levels[static_cast<int>(level)],
                   spdlog::string_view_t(line.data(), line.size()));
}

void writeFormatted(Level level, fmt::string_view format, fmt::format_args args) {
    write(level, fmt::vformat(format, args));
}

void redirect(Callback<void(Level, std::string_view)> sink) {
    const std::lock_guard lock(output().mutex);
    output().redirection = std::move(sink);
}

}  // namespace engine::log

namespace engine {

bool guarded(const Object* subject, FunctionRef<void()> work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        log::error("{}{}", subject ? subject->logName() + ": " : "", error.what());
        return false;
    }
}

}  // namespace engine
