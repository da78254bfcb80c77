// The operator new of a test program that makes memory run out at a chosen allocation (see failing_new.h).
#include "failing_new.h"

#include <cstdlib>
#include <new>

namespace {

// The allocation of this thread that fails next: counted down by each operator new, -1 when none is to fail.
thread_local long t_failAfter = -1;
thread_local bool t_failed = false;

bool FailsNow()
{
    if (t_failAfter >= 0 && t_failAfter-- == 0) {
        t_failed = true;
        return true;
    }
    return false;
}

} // namespace

namespace failing_new {

void FailAfter(long n)
{
    t_failed = false;
    t_failAfter = n;
}

void StopFailing()
{
    t_failAfter = -1;
}

bool Failed()
{
    return t_failed;
}

} // namespace failing_new

void* operator new(std::size_t bytes)
{
    if (FailsNow())
        throw std::bad_alloc();
    if (void* p = std::malloc(bytes ? bytes : 1))
        return p;
    throw std::bad_alloc();
}

// The platform takes its blocks' records with the non-throwing form; it fails the same way and must pair with
// the operator delete below.
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    if (FailsNow())
        return nullptr;
    return std::malloc(bytes ? bytes : 1);
}

// The compiler cannot see that the operator new above allocates with malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop
