// The path under which the suite sees a file of the host: the host's root is drive Z:, its separators
// backslashes.
#pragma once

#include <filesystem>
#include <string>

namespace pictorix_test {

inline std::string DosPath(const std::filesystem::path& host)
{
    std::string p = "Z:" + host.string();
    for (char& c : p)
        if (c == '/')
            c = '\\';
    return p;
}

} // namespace pictorix_test
