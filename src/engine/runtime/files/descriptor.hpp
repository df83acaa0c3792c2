#pragma once

#include <unistd.h>

namespace engine::files {

/// A file or folder opened by the system's own calls, closed when this goes; -1 when the opening
/// failed.
struct Descriptor {
    explicit Descriptor(int opened) : descriptor(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }

    const int descriptor;
};

}  // namespace engine::files
