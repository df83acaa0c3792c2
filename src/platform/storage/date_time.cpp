#include "platform/storage/date_time.hpp"

#include "engine/runtime/time.hpp"

namespace quillon {

using std::chrono::file_clock;
using std::chrono::floor;
using std::chrono::milliseconds;

DateTime utcNow() {
    return floor<milliseconds>(engine::time::utcNow());
}

namespace {

/// In milliseconds before the clocks' epochs are moved, as nanoseconds overflow there for times
/// far off.
DateTime toDateTime(std::filesystem::file_time_type time) {
    return file_clock::to_sys(floor<milliseconds>(time));
}

}  // namespace

DateTime lastWriteTime(const std::filesystem::path& file) {
    return toDateTime(std::filesystem::last_write_time(file));
}

DateTime lastWriteTime(const std::filesystem::path& file, std::error_code& failure) {
    return toDateTime(std::filesystem::last_write_time(file, failure));
}

void setLastWriteTime(const std::filesystem::path& file, DateTime date) {
    std::filesystem::last_write_time(file, file_clock::from_sys(date));
}

}  // namespace quillon
