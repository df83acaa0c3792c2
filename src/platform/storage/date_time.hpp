#pragma once

#include <chrono>
#include <filesystem>

namespace quillon {

/// A moment in UTC, to the millisecond: the precision of saved and synced dates.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// The first day of year 1, which stands for "never". Far enough from the limits to subtract.
inline constexpr DateTime minimumDate =
    std::chrono::sys_days(std::chrono::year(1) / std::chrono::January / 1);

/// By the engine's clock, which tests can replace.
DateTime utcNow();

/// These work from any thread, and throw when the file is not there.
DateTime lastWriteTime(const std::filesystem::path& file);
/// Sets `failure` rather than throwing, also where the file's time is none that the file clock
/// can tell, as the year 2600.
DateTime lastWriteTime(const std::filesystem::path& file, std::error_code& failure);
void setLastWriteTime(const std::filesystem::path& file, DateTime date);

}  // namespace quillon
