// The one guard at a library's edge: no C++ exception leaves an export. Inside a module the code uses standard
// containers and strings freely; when memory runs out in one of them, the export that was called ends with its
// own failure result instead, which its callers already handle.
//
//     return edge::Guarded([&] { return Convert(source, options); }, [] { return CVT_FAILED; });
#pragma once

#include <type_traits>

namespace edge {

// Runs body and returns its result; when it throws, returns failure() instead. Whatever body acquired is
// released by its destructors on the way out, so the state stays as a failed call leaves it.
template <class Body, class Failure>
auto Guarded(Body&& body, Failure&& failure) noexcept -> std::invoke_result_t<Body&>
{
    try {
        return body();
    } catch (...) {
        return failure();
    }
}

} // namespace edge
