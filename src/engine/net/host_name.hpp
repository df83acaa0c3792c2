#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace engine {

/// The name to hand the resolver. "localhost" always means this machine, so it is answered here:
/// a system without a hosts file, such as a freshly made root, would otherwise not find it at all.
inline std::string resolvableHost(const std::string& host) {
    const bool local = std::ranges::equal(host, std::string_view("localhost"), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return local ? "127.0.0.1" : host;
}

}  // namespace engine
