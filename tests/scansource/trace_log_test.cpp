/*
 * Checks that a log refuses entries until WriteLogFile has started it, that entries then follow
 * the opening line in call order, each ended by a carriage return, and that a second TraceLog
 * starts the file over.
 */
#include "trace_log.h"

#include <gtest/gtest.h>

#include <string>

using namespace k3500t;

namespace {

std::string Contents(const std::string& path)
{
    const HFILE f = _lopen(path.c_str(), OF_READ);
    if (f == HFILE_ERROR)
        return "<missing>";
    std::string s(4096, '\0');
    const UINT n = _lread(f, s.data(), UINT(s.size()));
    _lclose(f);
    // A failed read becomes an empty string; anything past 4096 bytes is not seen.
    s.resize(n == UINT(HFILE_ERROR) ? 0 : n);
    return s;
}

} // namespace

TEST(TraceLog, StartsAfreshAndAppendsEntries)
{
    TraceLog log;
    EXPECT_FALSE(log.Entry("OpenDS")); // not started yet
    ASSERT_TRUE(log.WriteLogFile(nullptr, 0, 0));
    EXPECT_NE(log.path().find("\\k3500t.log"), std::string::npos);
    ASSERT_TRUE(log.Entry("OpenDS"));
    ASSERT_TRUE(log.Entry("CAP GET"));
    EXPECT_EQ(Contents(log.path()), "First entry to K3500T TWAIN SOURCE\rOpenDS\rCAP GET\r");

    TraceLog again; // a new load of the source starts a new log
    ASSERT_TRUE(again.WriteLogFile(nullptr, 0, 0));
    ASSERT_TRUE(again.Entry("IdentityMsg"));
    EXPECT_EQ(Contents(again.path()), "First entry to K3500T TWAIN SOURCE\rIdentityMsg\r");
}
