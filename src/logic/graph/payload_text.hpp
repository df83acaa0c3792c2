#pragma once

#include <string>

#include "foundation/core.hpp"

namespace quillon {

/// A payload as labels and log lines show it. Empty for none.
inline std::string payloadText(const Value& payload) {
    return payload.isNone() ? std::string() : payload.toString();
}

}  // namespace quillon
