#pragma once
// The coroutine library under its C++20 names. libc++ 14 (emscripten's, for the browser build) has
// it only as <experimental/coroutine>; clang finds its traits there by itself, and the two names the
// engine uses are brought into std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace std
#endif
