// The command-line arguments of a test program that are not the test framework's own, for tests that take
// options of their own (a long run, a seed).
#pragma once

#include <string>
#include <vector>

namespace pictorix_test {

const std::vector<std::string>& Arguments();

} // namespace pictorix_test
