#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace cr {

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    Handle parent = finished.promise().parent;
    if (!parent) {
        return coro::noop_coroutine();
    }
    // The awaiting routine goes on at once, in the same pass.
    parent.promise().child = {};
    parent.promise().waitKind = WaitKind::None;
    return parent;
}

void Routine::WaitAwaiter::await_suspend(Handle) noexcept {
    promise->waitKind = kind;
    promise->notBeforeFrame = Time::frameCount() + 1;
    if (kind == WaitKind::Scaled) {
        promise->resumeAt = Time::time() + seconds;
    } else if (kind == WaitKind::Unscaled) {
        promise->resumeAt = Time::unscaledTime() + seconds;
    }
}

coro::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().parent = parent;
    parent.promise().child = child;
    parent.promise().waitKind = WaitKind::Child;
    // The awaited routine starts at once and runs up to its own first wait.
    return child;
}

Routine::Handle Routine::Innermost() const {
    Handle current = handle_;
    while (current && current.promise().child) {
        current = current.promise().child;
    }
    return current;
}

bool Routine::ReadyToResume() const {
    Handle leaf = Innermost();
    if (!leaf || leaf.done()) {
        return false;
    }
    const promise_type& p = leaf.promise();
    if (p.waitKind == WaitKind::None) {
        return true;
    }
    if (Time::frameCount() < p.notBeforeFrame) {
        return false;
    }
    // Tolerance for clocks summed from 1/60 s frames.
    constexpr double kEpsilon = 1e-9;
    switch (p.waitKind) {
    case WaitKind::Scaled: return Time::time() + kEpsilon >= p.resumeAt;
    case WaitKind::Unscaled: return Time::unscaledTime() + kEpsilon >= p.resumeAt;
    case WaitKind::Frame: return true;
    default: return false;
    }
}

void Routine::Resume() {
    Handle leaf = Innermost();
    if (leaf && !leaf.done()) {
        leaf.promise().waitKind = WaitKind::None;
        leaf.resume();
    }
}

} // namespace cr
