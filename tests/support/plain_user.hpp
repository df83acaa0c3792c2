#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>

namespace engine {

/// While it lasts, this thread, and those that it starts, meet file permissions as a user other
/// than root would: a file of mode 000 cannot be opened, a folder without write permission cannot
/// be written in.
class PlainUser {
public:
    PlainUser() {
        syscall(SYS_capget, &header_, usual_.data());
        auto humble = usual_;
        humble[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, humble.data());
    }
    ~PlainUser() { syscall(SYS_capset, &header_, usual_.data()); }

    PlainUser(const PlainUser&) = delete;
    PlainUser& operator=(const PlainUser&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> usual_{};
};

}  // namespace engine
