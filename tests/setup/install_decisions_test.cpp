// The file copy's reading of the version library's answers, and the version comparison itself.
#include "install_decisions.h"
#include "version_compare.h"

#include <ver.h>

#include <gtest/gtest.h>

namespace {

using setup::InstallOutcome;
using setup::SearchOutcome;

TEST(InstallDecisions, SearchOutcomes)
{
    struct Case {
        UINT result;
        const char* current;
        SearchOutcome outcome;
    };
    const Case cases[] = {
        {0, "", SearchOutcome::Install},
        {VFF_CURNEDEST, "a:\\", SearchOutcome::InstallAndKeep},    // a copy on the disk itself
        {VFF_CURNEDEST, "C:\\pictorix\\", SearchOutcome::Install}, // already where it goes
        {VFF_CURNEDEST, "C:\\OTHER", SearchOutcome::AskSameName},
        {VFF_CURNEDEST, "", SearchOutcome::Install},
        {VFF_BUFFTOOSMALL, "", SearchOutcome::Abort},
        {VFF_CURNEDEST | VFF_BUFFTOOSMALL, "", SearchOutcome::Abort},
        {VFF_FILEINUSE | VFF_CURNEDEST, "C:\\OTHER", SearchOutcome::InUse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setup::ClassifyFind(c.result, c.current, "A:\\", "C:\\PICTORIX"), c.outcome)
            << c.result << " " << c.current;
}

TEST(InstallDecisions, InstallResultsTheLaterRowWinning)
{
    struct Case {
        DWORD result;
        InstallOutcome outcome;
        UINT text;
    };
    // Rows with several bits pin the priority: VIF_CANNOTCREATE alone gives text 1015, but with
    // VIF_OUTOFSPACE it gives 1012. VIF_TEMPFILE alone counts as installed, yet does not hide a
    // conflict reported beside it. A text of 0 goes with the outcomes that carry no message.
    const Case cases[] = {
        {0, InstallOutcome::Installed, 0},
        {VIF_TEMPFILE, InstallOutcome::Installed, 0},
        {VIF_CANNOTDELETECUR, InstallOutcome::Installed, 0},
        {VIF_CANNOTCREATE, InstallOutcome::Error, 1015},
        {VIF_CANNOTCREATE | VIF_OUTOFSPACE, InstallOutcome::Error, 1012},
        {VIF_OUTOFSPACE | VIF_SHARINGVIOLATION, InstallOutcome::Silent, 0},
        {VIF_SHARINGVIOLATION | VIF_WRITEPROT | VIF_TEMPFILE, InstallOutcome::Error, 1021},
        {VIF_ACCESSVIOLATION, InstallOutcome::Silent, 0},
        {VIF_FILEINUSE, InstallOutcome::Silent, 0},
        {VIF_CANNOTREADSRC, InstallOutcome::SourceUnreadable, 0},
        {VIF_CANNOTREADSRC | VIF_OUTOFMEMORY, InstallOutcome::Error, 1018},
        {VIF_TEMPFILE | VIF_MISMATCH | VIF_SRCOLD, InstallOutcome::Conflict, 1023},
        {VIF_MISMATCH | VIF_SRCOLD | VIF_DIFFTYPE, InstallOutcome::Conflict, 1026},
        {VIF_MISMATCH, InstallOutcome::Conflict, 1022},
    };
    for (const Case& c : cases) {
        const auto reading = setup::ReadInstallResult(c.result);
        // Hexadecimal, so that a failure shows which result bits were set.
        EXPECT_EQ(reading.outcome, c.outcome) << std::hex << c.result;
        EXPECT_EQ(reading.textId, c.text) << std::hex << c.result;
    }
}

// The high double word carries the major number in its upper half and the minor in its lower, so
// 0x00010002 is version 1.2.
ver::VersionFacts Facts(DWORD ms, DWORD ls, DWORD type, WORD language, WORD codePage)
{
    ver::VersionFacts f;
    f.fixed.dwFileVersionMS = ms;
    f.fixed.dwFileVersionLS = ls;
    f.fixed.dwFileType = type;
    f.language = language;
    f.codePage = codePage;
    return f;
}

TEST(VersionCompare, ConflictBits)
{
    const auto existing = Facts(0x00010002, 0, VFT_APP, 0x0409, 1252);
    EXPECT_EQ(ver::CompareVersions(Facts(0x00010002, 0, VFT_APP, 0x0409, 1252), existing), 0u);
    // A newer file, 1.3 over 1.2, is no conflict; only an older one sets VIF_SRCOLD.
    EXPECT_EQ(ver::CompareVersions(Facts(0x00010003, 0, VFT_APP, 0x0409, 1252), existing), 0u);
    // 1.1 with a low double word of 9 is still older than 1.2 with 0, because the high double word
    // decides first.
    EXPECT_EQ(ver::CompareVersions(Facts(0x00010001, 9, VFT_APP, 0x0409, 1252), existing), VIF_MISMATCH | VIF_SRCOLD);
    // The low double word counts only below the high one.
    EXPECT_EQ(
        ver::CompareVersions(Facts(0x00010002, 0, VFT_APP, 0x0409, 1252), Facts(0x00010002, 1, VFT_APP, 0x0409, 1252)),
        VIF_MISMATCH | VIF_SRCOLD);
    // The differences add up in one result, together with VIF_MISMATCH. The versions are equal, so
    // VIF_SRCOLD stays out.
    EXPECT_EQ(ver::CompareVersions(Facts(0x00010002, 0, VFT_DLL, 0x0407, 850), existing),
              VIF_MISMATCH | VIF_DIFFTYPE | VIF_DIFFLANG | VIF_DIFFCODEPG);
    EXPECT_EQ(ver::CompareVersions(Facts(0x00010002, 0, VFT_APP, 0, 1252), existing), 0u); // neutral language
    // Without version facts on either side there is nothing to compare, and the result is no
    // conflict.
    EXPECT_EQ(ver::CompareVersions(std::nullopt, existing), 0u);
    EXPECT_EQ(ver::CompareVersions(existing, std::nullopt), 0u);
}

} // namespace
