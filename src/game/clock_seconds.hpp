#pragma once

#include <chrono>

#include "platform/storage/date_time.hpp"

namespace quillon {

/// The wall clock, in seconds since the year 1. A float would move in steps of over an hour.
inline double clockSeconds() {
    return std::chrono::duration<double>(utcNow() - minimumDate).count();
}

}  // namespace quillon
