#pragma once
// The one place that names the coroutine library: the standard header where the toolchain has
// it, the experimental one where only that exists (older libc++ of the browser build).
#if __has_include(<coroutine>)
#include <coroutine>
namespace cr::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace cr::coro
#else
#include <experimental/coroutine>
namespace cr::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace cr::coro
#endif
