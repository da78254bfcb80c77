// Decisions of the file copy on VER's result bits.
#include "install_decisions.h"

#include "setup_ids.h"

#include <ver.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace setup {
namespace {

std::string_view WithoutTrailingSlash(std::string_view s)
{
    if (!s.empty() && s.back() == '\\')
        s.remove_suffix(1);
    return s;
}

struct BitText {
    DWORD bit;
    UINT textId; // 0: silent
};

// In order of precedence: a later row wins.
constexpr std::array<BitText, 10> kErrors{{
    {VIF_CANNOTCREATE, IDS_CANNOTCREATE},
    {VIF_CANNOTDELETE, IDS_CANNOTDELETE},
    {VIF_CANNOTRENAME, IDS_CANNOTRENAME},
    {VIF_OUTOFSPACE, IDS_OUTOFSPACE},
    {VIF_ACCESSVIOLATION, 0},
    {VIF_SHARINGVIOLATION, 0},
    {VIF_FILEINUSE, 0},
    {VIF_OUTOFMEMORY, IDS_OUTOFMEMORY},
    {VIF_CANNOTREADDST, IDS_CANNOTREADDST},
    {VIF_WRITEPROT, IDS_WRITEPROT},
}};

constexpr std::array<BitText, 5> kConflicts{{
    {VIF_MISMATCH, IDS_MISMATCH},
    {VIF_SRCOLD, IDS_SRCOLD},
    {VIF_DIFFLANG, IDS_DIFFLANG},
    {VIF_DIFFCODEPG, IDS_DIFFCODEPG},
    {VIF_DIFFTYPE, IDS_DIFFTYPE},
}};

} // namespace

bool SameFolder(std::string_view a, std::string_view b)
{
    a = WithoutTrailingSlash(a);
    b = WithoutTrailingSlash(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

SearchOutcome ClassifyFind(UINT result, std::string_view currentDir, std::string_view sourceRoot,
                           std::string_view destinationDir)
{
    if (result & VFF_FILEINUSE)
        return SearchOutcome::InUse;
    if ((result & VFF_CURNEDEST) && !currentDir.empty()) {
        if (SameFolder(currentDir, sourceRoot))
            return SearchOutcome::InstallAndKeep;
        if (SameFolder(currentDir, destinationDir))
            return SearchOutcome::Install;
        return SearchOutcome::AskSameName;
    }
    if (result & VFF_BUFFTOOSMALL)
        return SearchOutcome::Abort;
    return SearchOutcome::Install;
}

InstallReading ReadInstallResult(DWORD result)
{
    const BitText* winner = nullptr;
    for (const BitText& row : kErrors)
        if (result & row.bit)
            winner = &row;
    if (winner)
        return {winner->textId ? InstallOutcome::Error : InstallOutcome::Silent, winner->textId};
    if (result & VIF_CANNOTREADSRC)
        return {InstallOutcome::SourceUnreadable, 0};
    constexpr DWORD kConflictBits = VIF_MISMATCH | VIF_SRCOLD | VIF_DIFFLANG | VIF_DIFFCODEPG | VIF_DIFFTYPE;
    if (!(result & kConflictBits))
        return {InstallOutcome::Installed, 0};
    UINT reason = 0;
    for (const BitText& row : kConflicts)
        if (result & row.bit)
            reason = row.textId;
    return {InstallOutcome::Conflict, reason};
}

} // namespace setup
