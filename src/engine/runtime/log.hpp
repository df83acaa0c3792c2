#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/scene/callback.hpp"

/// Lines to stderr, from any thread. "{}" prints a float in its shortest form: 5, not 5.000000.
/// Each is one line, written as `escaped` gives it.
namespace engine::log {

enum class Level { Info, Warning, Error };

/// `text` spelt so that it shows as it is, on one line, whatever it holds from outside, such as a
/// file's name: a control character is written escaped (`\n`, `\r`, `\t`, or `\x1b` and the
/// like), and so is a byte that is not UTF-8, but for the 0xC0 0x80 of `carried`, which shows as
/// the `\x00` that it stands for; a line or paragraph separator, a direction mark,
/// override or isolate as `\u2028` and the like, and the backslash itself as `\\`. Whatever the
/// program writes to a terminal goes through it once.
std::string escaped(std::string_view text);

/// `text` from outside, such as a name read from a file, made fit to be quoted in an exception's
/// message, whose `what()` would end at its first 0 byte and so pass on part of a message as all of
/// it. Each 0 becomes 0xC0 0x80, the long spelling of a 0 that UTF-8 forbids, which `escaped`
/// shows as the `\x00` that it stands for. Nothing else changes: the rest is for `escaped`, so
/// that nothing is escaped twice. Carrying carried text changes nothing.
std::string carried(std::string_view text);

void write(Level level, std::string_view line);
void writeFormatted(Level level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    writeFormatted(Level::Info, format, fmt::make_format_args(args...));
}
template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    writeFormatted(Level::Warning, format, fmt::make_format_args(args...));
}
/// Fails any test that does not expect it.
template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    writeFormatted(Level::Error, format, fmt::make_format_args(args...));
}

/// How many error lines the calling thread has written so far.
std::size_t errorsWritten();

/// Sends the lines to `sink` in place of stderr, one at a time; an empty one undoes that.
void redirect(Callback<void(Level, std::string_view)> sink);

}  // namespace engine::log

namespace engine {

/// The error boundary: what `work` throws is logged, with the name of `subject` if there is one,
/// and ends there. Answers whether it ran to its end.
bool guarded(const Object* subject, FunctionRef<void()> work);

}  // namespace engine
