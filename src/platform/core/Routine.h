#pragma once
#include "platform/core/Coroutine.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace cr {

// Waits a routine can make:
//   co_await Wait{2.0};          two seconds of scaled game time (stands still at time scale 0)
//   co_await WaitUnscaled{0.5};  half a second of real time, whatever the scale
//   co_await NextFrame{};        until the next frame
//   co_await OtherRoutine();     runs another routine to its end
// Every wait lasts at least until the next frame.
struct Wait {
    double seconds;
};
struct WaitUnscaled {
    double seconds;
};
struct NextFrame {};

// A multi-step operation written as a C++ coroutine returning Routine. It does nothing until
// started by Component::StartRoutine (or awaited by another routine); it is owned by whoever
// holds it, and destroying it cancels it along with any routine it awaits.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, Scaled, Unscaled, Frame, Child };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct WaitAwaiter {
        promise_type* promise;
        WaitKind kind;
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept;
        void await_resume() const noexcept {}
    };

    // The awaited routine stays owned by the Routine object in the awaiting expression, which
    // lives until the awaiting routine goes on past it.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0;              // clock time for Scaled / Unscaled waits
        std::int64_t notBeforeFrame = 0;  // no wait ends before this frame
        Handle parent;                    // routine that awaits this one
        Handle child;                     // routine this one awaits

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        WaitAwaiter await_transform(Wait wait) { return {this, WaitKind::Scaled, wait.seconds}; }
        WaitAwaiter await_transform(WaitUnscaled wait) { return {this, WaitKind::Unscaled, wait.seconds}; }
        WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::Frame, 0}; }
        ChildAwaiter await_transform(Routine&& child) { return {child.handle_}; }
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Runs the routine from where it stands to its next wait (used by the scheduler).
    void Resume();
    // Whether the innermost awaited routine's wait is over.
    bool ReadyToResume() const;

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle Innermost() const;

    Handle handle_;
};

} // namespace cr
