#pragma once

#include <coroutine>
#include <utility>

namespace engine {

/// What a routine waits for. Make one with the functions below.
struct Wait {
    enum class Kind { Frame, EndOfFrame, Step, Seconds, UnscaledSeconds };

    Kind kind = Kind::Frame;
    float seconds = 0.0f;
};

/// Work spread over frames; see Component::startRoutine.
///
///     engine::Routine Lamp::blink(float gap) {
///         co_await engine::waitSeconds(gap);
///         light->setEnabled(false);
///     }
///
/// Write it as a function that takes its arguments by value: a lambda's captures would not last.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Wait wait;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always await_transform(Wait next) {
            wait = next;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }

private:
    friend class RoutineRunner;

    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

/// After the next frame's `eachFrame` callbacks, at time scale 0 too.
inline Wait nextFrame() {
    return {Wait::Kind::Frame};
}
/// After the frame has been drawn.
inline Wait endOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
/// After the next physics step and its contacts.
inline Wait nextStep() {
    return {Wait::Kind::Step};
}
/// Game time.
inline Wait waitSeconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}
inline Wait waitUnscaledSeconds(float seconds) {
    return {Wait::Kind::UnscaledSeconds, seconds};
}

}  // namespace engine
