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
// A routine never resumes another from inside itself: when it awaits a routine or ends, it only
// suspends, and Resume goes on with the next one of the chain. So no target needs tail calls
// between coroutines, and a chain of routines that start or end at once, however long, runs on
// the stack of one.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, Scaled, Unscaled, Frame, Child };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        // Hands the awaiting routine back to Resume, which goes on with it in the same pass.
        void await_suspend(Handle finished) noexcept;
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
        Routine* owner; // the Routine object of the awaiting expression
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        // Links the two; Resume starts the awaited routine at once, in the same pass.
        void await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0;             // clock time for Scaled / Unscaled waits
        std::int64_t notBeforeFrame = 0; // no wait ends before this frame
        Handle parent;                   // routine that awaits this one
        Handle child;                    // routine this one awaits
        Routine* childOwner = nullptr;   // the Routine object in this one's await that owns it

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        WaitAwaiter await_transform(Wait wait) { return {this, WaitKind::Scaled, wait.seconds}; }
        WaitAwaiter await_transform(WaitUnscaled wait) { return {this, WaitKind::Unscaled, wait.seconds}; }
        WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::Frame, 0}; }
        ChildAwaiter await_transform(Routine&& child) { return {&child, child.handle_}; }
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

    // Runs the routine from where it stands to its next wait (used by the scheduler): the
    // innermost awaited routine first, then each routine it starts or the end of one hands on to,
    // until one waits or the whole routine has ended.
    void Resume();
    // Whether the innermost awaited routine's wait is over.
    bool ReadyToResume() const;

private:
    // Destroys the routine and every routine it awaits, innermost first, so that tearing down a
    // long chain does not recurse once per link.
    void Reset();
    Handle Innermost() const;

    Handle handle_;
};

} // namespace cr
