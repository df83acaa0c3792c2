#pragma once

namespace engine::audio {

/// Where the mix goes.
enum class Output {
    Silent,
    Device,
    Loopback,  ///< Into memory, for tests.
};

}  // namespace engine::audio
