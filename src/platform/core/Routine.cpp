/*
 * Runs chains of awaiting coroutines from one loop instead of letting them resume each other. The
 * awaiters only record links and wait conditions in the promises; ReadyToResume tests the
 * innermost routine's condition, and Resume reads the links after each suspension to choose what
 * runs next. Parent and child links must therefore be set and cleared together.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace cr {

void Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    if (Handle parent = finished.promise().parent) {
        parent.promise().child = {};
        parent.promise().childOwner = nullptr;
        parent.promise().waitKind = WaitKind::None;
    }
}

void Routine::WaitAwaiter::await_suspend(Handle) noexcept {
    promise->waitKind = kind;
    // Wait{0} made in frame 10 has its time reached at once, yet ends in frame 11 at the earliest.
    promise->notBeforeFrame = Time::frameCount() + 1;
    if (kind == WaitKind::Scaled) {
        promise->resumeAt = Time::time() + seconds;
    } else if (kind == WaitKind::Unscaled) {
        promise->resumeAt = Time::unscaledTime() + seconds;
    }
}

void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().parent = parent;
    parent.promise().child = child;
    parent.promise().childOwner = owner;
    parent.promise().waitKind = WaitKind::Child;
}

void Routine::Reset() {
    Handle current = Innermost();
    while (current && current != handle_) {
        promise_type& parent = current.promise().parent.promise();
        parent.child = {};
        parent.childOwner->handle_ = {}; // so that destroying the parent leaves this one alone
        parent.childOwner = nullptr;
        // Read before destroy, which frees the frame that holds this promise.
        Handle next = current.promise().parent;
        current.destroy();
        current = next;
    }
    if (handle_) {
        handle_.destroy();
        handle_ = {};
    }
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
    // A routine that has not started has no wait recorded, so it may run at once, even in the
    // current frame.
    if (p.waitKind == WaitKind::None) {
        return true;
    }
    if (Time::frameCount() < p.notBeforeFrame) {
        return false;
    }
    // Tolerance for clocks summed from 1/60 s frames.
    constexpr double kEpsilon = 1e-9;
    switch (p.waitKind) {
    case WaitKind::Scaled:
        return Time::time() + kEpsilon >= p.resumeAt;
    case WaitKind::Unscaled:
        return Time::unscaledTime() + kEpsilon >= p.resumeAt;
    case WaitKind::Frame:
        return true;
    default:
        return false;
    }
}

void Routine::Resume() {
    Handle current = Innermost();
    if (!current || current.done()) {
        return;
    }
    current.promise().waitKind = WaitKind::None;
    // If A awaits B and B awaits NextFrame, A suspends with Child, B runs next, and its Frame wait
    // leaves the loop. A later call starts at B; when B ends, A goes on in that same call.
    while (current) {
        current.resume();
        // Still valid after the routine ends: its final suspend keeps the frame until the owning
        // Routine destroys it.
        const promise_type& suspended = current.promise();
        if (current.done()) {
            current = suspended.parent; // goes on past its await (none for the outermost)
        } else if (suspended.waitKind == WaitKind::Child) {
            current = suspended.child; // starts and runs up to its own first wait
        } else {
            return; // waits
        }
    }
}

} // namespace cr
