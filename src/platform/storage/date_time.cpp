#include "platform/storage/date_time.hpp"

#include "engine/runtime/time.hpp"

namespace quillon {

using std::chrono::file_clock;
using std::chrono::floor;
using std::chrono::milliseconds;

DateTime utcNow() {
    return floor<milliseconds>(engine::time::utcNow());
}

DateTime lastWriteTime(const std::filesystem::path& file) {
    return floor<milliseconds>(file_clock::to_sys(std::filesystem::last_write_time(file)));
}

void setLastWriteTime(const std::filesystem::path& file, DateTime date) {
    std::filesystem::last_write_time(file, file_clock::from_sys(date));
}

}  // namespace quillon
