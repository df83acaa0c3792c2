#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

/// Polls on the real clock, and answers false if `done` has not come in time.
bool eventually(const std::function<bool()>& done,
                std::chrono::seconds patience = std::chrono::seconds(120));

/// Another program, running beside the test. It is ended with this object at the latest.
class Process {
public:
    using Words = std::vector<std::string>;

    explicit Process(Words command);
    Process(const Process&) = delete;
    ~Process();

    bool isRunning();
    void signal(int number);
    /// Waits for the end. A signal's number is answered negated; none if it goes on running.
    std::optional<int> exitCode();
    /// All that it has printed so far, complaints too.
    std::string output() const;

private:
    int output_;
    pid_t id_ = 0;
    std::optional<int> exitCode_;
};

}  // namespace testing_support
