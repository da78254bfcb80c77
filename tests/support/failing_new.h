// Memory that runs out on purpose: a test program built with failing_new.cpp replaces operator new, and the
// allocation of this thread that it is told to fail throws std::bad_alloc (the non-throwing form gives null).
#pragma once

namespace failing_new {

// Fails the allocation `n` from now (0: the next one).
void FailAfter(long n);
// Lets every allocation succeed again.
void StopFailing();
// Whether an allocation has failed since the last FailAfter.
bool Failed();

} // namespace failing_new
