// PICTORIX.INI: the settings record and the recent-file list, read at start and written at exit.
#include "editor_fixture.h"

#include "commands.h"
#include "qivdlg.h"

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using editor::Editor;
using Bytes = std::vector<unsigned char>;

// The file is this record followed by five name slots: 178 + 5 * 128 = 818 bytes, the size the
// tests expect after each exit that can write it.
constexpr std::size_t kRecord = 178;
constexpr std::size_t kName = 128;

std::filesystem::path IniPath()
{
    return editor::ProgramFolder() / "PICTORIX.INI";
}

// Gives an empty vector when the file cannot be opened, so a missing file shows up as a wrong size
// in the caller's check.
Bytes ReadIni()
{
    std::ifstream in(IniPath(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. Truncation matters for the shortened cases: without it the tail of a
// longer file would stay behind the new bytes.
void WriteIni(const Bytes& bytes)
{
    std::ofstream out(IniPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The file a first run leaves: the defaults and five empty name slots.
Bytes DefaultIni()
{
    const HWND frame = editor::Start();
    // The settings are written as the editor ends, so the file can be read only after Close.
    editor::Close(frame);
    return ReadIni();
}

// Clears the slot before copying, which removes the rest of a longer name and supplies the
// terminating zero. The name must be shorter than 128 characters and the vector must already hold
// the slot; slot 1, for example, starts at 178 + 128 = 306.
void PutName(Bytes& ini, int slot, const char* name)
{
    std::memset(&ini[kRecord + slot * kName], 0, kName);
    std::memcpy(&ini[kRecord + slot * kName], name, std::strlen(name));
}

HMENU FilePopup(HWND frame)
{
    return GetSubMenu(GetMenu(frame), 0);
}

std::string ItemText(HMENU menu, UINT id)
{
    char text[200] = "";
    GetMenuString(menu, id, text, sizeof text, MF_BYCOMMAND);
    return text;
}

TEST_F(Editor, AFirstRunWritesTheWholeFile)
{
    const Bytes ini = DefaultIni();
    ASSERT_EQ(ini.size(), 818u);
    EXPECT_EQ(ini[offsetof(DLGENVI, bRecentCount)], 0);
    EXPECT_EQ(Bytes(ini.begin() + kRecord, ini.end()), Bytes(5 * kName, 0));
}

TEST_F(Editor, RecentNamesBecomeFileItemsAndAreWrittenBack)
{
    Bytes ini = DefaultIni();
    ini[offsetof(DLGENVI, bRecentCount)] = 2;
    PutName(ini, 0, "C:\\Photos\\Ramp.bmp");
    PutName(ini, 1, "H:\\b.pcx");
    WriteIni(ini);

    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    const HMENU file = FilePopup(frame);
    const int count = GetMenuItemCount(file);
    // The recent items stand at the very end of the File menu behind a separator: with two names
    // the last position is the second name, the one before it the first, and the third from the
    // end the separator.
    EXPECT_EQ(GetMenuItemID(file, count - 1), IDM_RECENT_FIRST + 1u);
    EXPECT_EQ(GetMenuItemID(file, count - 2), IDM_RECENT_FIRST + 0u);
    EXPECT_EQ(GetMenuState(file, count - 3, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    // The menu shows the names in lower case, although they were put into the file in mixed case.
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST), "&1. c:\\photos\\ramp.bmp");
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST + 1), "&2. h:\\b.pcx");
    editor::Close(frame);

    const Bytes after = ReadIni();
    ASSERT_EQ(after.size(), 818u);
    EXPECT_EQ(after[offsetof(DLGENVI, bRecentCount)], 2);
    EXPECT_EQ(Bytes(after.begin() + kRecord, after.end()), Bytes(ini.begin() + kRecord, ini.end()))
        << "the names keep their case and the slots beyond them are written as they were";
}

TEST_F(Editor, ADamagedFileGivesTheDefaults)
{
    // An intact file is the base of each case; every copy is then damaged in one way, so a failure
    // points to the check that let it through.
    const Bytes good = DefaultIni();
    struct Case {
        const char* what;
        Bytes ini;
    };
    std::vector<Case> cases;
    Bytes tooMany = good;
    tooMany[offsetof(DLGENVI, bRecentCount)] = 7;
    cases.push_back({"a count above five", tooMany});
    Bytes unterminated = good;
    unterminated[offsetof(DLGENVI, bRecentCount)] = 1;
    // Fills all 128 bytes of the counted slot, so no zero ends the name inside it.
    std::memset(&unterminated[kRecord], 'a', kName);
    cases.push_back({"a name without its end", unterminated});
    Bytes shortName = good;
    shortName[offsetof(DLGENVI, bRecentCount)] = 3;
    // Leaves 178 + 2 * 128 = 434 bytes: the record is whole and two slots follow, but the count
    // asks for three.
    shortName.resize(kRecord + 2 * kName);
    cases.push_back({"fewer names than counted", shortName});
    cases.push_back({"a short record", Bytes(good.begin(), good.begin() + 100)});
    for (const Case& c : cases) {
        WriteIni(c.ini);
        const HWND frame = editor::Start();
        ASSERT_TRUE(frame) << c.what;
        const HMENU file = FilePopup(frame);
        // Without recent names the Exit item is the last of the menu, so this one check covers
        // both the items and their separator.
        EXPECT_EQ(GetMenuItemID(file, GetMenuItemCount(file) - 1), IDM_EXIT) << c.what << ": no recent items";
        editor::Close(frame);
        const Bytes after = ReadIni();
        // Closing writes a full file again, whatever the length of the damaged one was.
        ASSERT_EQ(after.size(), 818u) << c.what;
        EXPECT_EQ(after[offsetof(DLGENVI, bRecentCount)], 0) << c.what;
    }
}

TEST_F(Editor, WithoutSaveEnvironmentTheRecordStaysAndTheNamesAreWritten)
{
    Bytes ini = DefaultIni();
    // The dialog library keeps its flags as 0 or 1, so a 2 shows whether the record was written again.
    ini[offsetof(DLGENVI, bSelRectFixed)] = 2;
    // The switch is a 16-bit word, so both of its bytes are cleared to turn it off.
    ini[offsetof(DLGENVI, wSaveEnvironment)] = 0;
    ini[offsetof(DLGENVI, wSaveEnvironment) + 1] = 0;
    ini[offsetof(DLGENVI, bRecentCount)] = 1;
    PutName(ini, 0, "C:\\one.bmp");
    std::memset(&ini[kRecord + kName], 0x55, 4 * kName); // stale slots after the one counted are not read
    WriteIni(ini);
    editor::Close(editor::Start());
    Bytes after = ReadIni();
    ASSERT_EQ(after.size(), 818u);
    // The record must come back byte for byte, with the 2 still in it.
    EXPECT_EQ(Bytes(after.begin(), after.begin() + kRecord), Bytes(ini.begin(), ini.begin() + kRecord));
    // Builds the expected name area: the one counted slot as it was, then zeros up to 640 bytes.
    // The 0x55 bytes must therefore be gone from the four slots after it.
    Bytes names(ini.begin() + kRecord, ini.begin() + kRecord + kName);
    names.resize(5 * kName, 0);
    EXPECT_EQ(Bytes(after.begin() + kRecord, after.end()), names);

    // The high byte is still 0 from above, so setting the low byte makes the word 1. The 2 is
    // still in this copy too, and has to come back as 1.
    ini[offsetof(DLGENVI, wSaveEnvironment)] = 1;
    WriteIni(ini);
    editor::Close(editor::Start());
    after = ReadIni();
    EXPECT_EQ(after[offsetof(DLGENVI, bSelRectFixed)], 1) << "with the switch on the record is written again";
}

TEST_F(Editor, AnUnwritableFileIsReportedAtExit)
{
    std::filesystem::create_directory(IniPath()); // neither opened nor created
    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    // Drops whatever was shown during the start, so the single box expected below belongs to the
    // exit.
    win::testing::TakeMessageBoxes();
    editor::Close(frame);
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Saving PICTOBIX.INI error.");
}

} // namespace
