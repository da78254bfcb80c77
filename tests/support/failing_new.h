// Chosen allocations that fail. A test program that links this replaces operator new (the throwing and the
// non-throwing form) so that the n-th allocation of the calling thread fails, which is how memory that runs
// out in the middle of a call is made to happen at every place in turn.
#pragma once

namespace failing_new {

// The allocation of this thread that fails next: 0 the next one, 1 the one after it; -1 none. Clears Failed().
void FailAfter(long n);
// Whether an allocation failed since the last FailAfter.
bool Failed();

// Runs run() with its first allocation failing, then its second, and so on until a run reaches no failing
// allocation. Each result goes to check(result, failed, n), failed false only for that last run. Returns how
// many allocations the last run made.
template <class Run, class Check>
long FailEach(Run&& run, Check&& check)
{
    for (long n = 0;; ++n) {
        FailAfter(n);
        auto result = run();
        const bool failed = Failed();
        FailAfter(-1);
        check(result, failed, n);
        if (!failed)
            return n;
    }
}

} // namespace failing_new
