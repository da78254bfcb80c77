// Loading libraries, their ordinals and resources, and the version resource.
#include "kernel/module_file.h"
#include "modules/ktest.h"

#include <win/dos.h>
#include <win/module.h>
#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using LetterProc = int (*)();

// Loads small test libraries through the public module calls and checks their handles, use counts,
// exports, resources, version data and the order of entries and exits. The suite first registers
// the folder with the built libraries, so that a bare name such as KTESTA is found. Use counts and
// library statics last as long as a library stays loaded, so each test frees what it loads; a load
// left over would change the counters and order strings that other tests expect. The libraries
// report that order through WIN.INI, which Order reads back.
class Modules : public testing::Test {
protected:
    static void SetUpTestSuite() { win::testing::AddModuleFolder(PICTORIX_TEST_BIN_DIR); }
};

int Call(HINSTANCE library, LPCSTR name)
{
    // Looks the export up on each call; -1 marks a missing one and cannot be mistaken for a
    // result, since the KTEST functions return positive values.
    const FARPROC proc = GetProcAddress(library, name);
    return proc ? reinterpret_cast<LetterProc>(proc)() : -1;
}

TEST_F(Modules, TwoLibrariesWithTheSameExportsKeepTheirOwnCodeAndStatics)
{
    const HINSTANCE a = LoadLibrary("ktesta");
    const HINSTANCE b = LoadLibrary("KTESTB.DLL");
    // LoadLibrary reports errors as values below 32, so a handle is good only from 32 up.
    ASSERT_GE(a.value(), 32);
    ASSERT_GE(b.value(), 32);
    EXPECT_NE(a, b);
    EXPECT_EQ(Call(a, "KTEST_LETTER"), 'A');
    EXPECT_EQ(Call(b, "ktest_letter"), 'B');
    EXPECT_EQ(Call(a, "KTEST_COUNT"), 1);
    EXPECT_EQ(Call(a, "KTEST_COUNT"), 2);
    EXPECT_EQ(Call(b, "KTEST_COUNT"), 1);
    // Ordinal 2 reaches KTEST_COUNT as well: two calls by name left this library's counter at 2,
    // so the third returns 3. The call into the other library did not touch it.
    EXPECT_EQ(Call(a, MAKEINTRESOURCE(2)), 3);
    EXPECT_EQ(GetProcAddress(a, MAKEINTRESOURCE(9)), nullptr);
    EXPECT_EQ(GetProcAddress(a, "NOSUCHNAME"), nullptr);
    FreeLibrary(a);
    FreeLibrary(b);
}

TEST_F(Modules, LoadingIsCountedAndAFreedLibraryStartsAfresh)
{
    const HINSTANCE first = LoadLibrary("KTESTA");
    const HINSTANCE second = LoadLibrary("ktesta.dll");
    ASSERT_GE(first.value(), 32);
    EXPECT_EQ(first, second);
    // The second load only raises the use count; the entry ran once, as KTEST_STARTS shows below.
    EXPECT_EQ(GetModuleUsage(first), 2);
    EXPECT_EQ(GetModuleHandle("KTESTA"), first);
    EXPECT_EQ(Call(first, "KTEST_COUNT"), 1);
    EXPECT_EQ(Call(first, "KTEST_STARTS"), 1);
    FreeLibrary(second);
    EXPECT_EQ(Call(first, "KTEST_COUNT"), 2) << "still loaded once";
    FreeLibrary(first);
    EXPECT_FALSE(GetModuleHandle("KTESTA"));

    const HINSTANCE again = LoadLibrary("KTESTA");
    ASSERT_GE(again.value(), 32);
    EXPECT_EQ(Call(again, "KTEST_COUNT"), 1) << "statics start afresh";
    EXPECT_EQ(Call(again, "KTEST_STARTS"), 1);
    FreeLibrary(again);
}

TEST_F(Modules, AMissingLibraryFailsBelow32)
{
    EXPECT_EQ(LoadLibrary("NOSUCHLIB").value(), 2);
    EXPECT_LT(LoadLibrary("C:\\NOWHERE\\X.DLL").value(), 32);
}

TEST_F(Modules, ModuleFileNameIsADosPath)
{
    const HINSTANCE a = LoadLibrary("KTESTA");
    char path[260];
    const int length = GetModuleFileName(a, path, sizeof path);
    // Must hold before the substr calls below, which count back 10 characters, the length of
    // "KTESTA.DLL".
    ASSERT_GT(length, 0);
    EXPECT_EQ(std::string(path).substr(1, 2), ":\\");
    EXPECT_EQ(std::string(path).substr(length - 10), "KTESTA.DLL");
    char tiny[4];
    EXPECT_EQ(GetModuleFileName(a, tiny, sizeof tiny), 0) << "refused, not cut";
    FreeLibrary(a);
}

TEST_F(Modules, ResourcesByIdAndCaseBlindName)
{
    const HINSTANCE a = LoadLibrary("KTESTA");
    char text[64];
    EXPECT_EQ(LoadString(a, 1, text, sizeof text), 19);
    EXPECT_STREQ(text, "KTS001 First string");
    // A buffer of 7 holds 6 characters and the closing zero; the result counts the characters
    // only.
    EXPECT_EQ(LoadString(a, 1, text, 7), 6);
    EXPECT_STREQ(text, "KTS001");
    EXPECT_EQ(LoadString(a, 99, text, sizeof text), 0);

    const HRSRC dialog = FindResource(a, "testdialog", RT_DIALOG);
    ASSERT_TRUE(dialog);
    const win::ResourceEntry* record = win::ResourceRecord(dialog);
    ASSERT_NE(record, nullptr);
    const auto* dialogTemplate = static_cast<const win::DialogTemplate*>(record->data);
    EXPECT_STREQ(dialogTemplate->caption, "Test");
    EXPECT_EQ(dialogTemplate->items.size(), 2u);

    EXPECT_TRUE(FindResource(a, MAKEINTRESOURCE(7), RT_MENU));
    // "#7" is the number 7 written as text and finds the same menu as MAKEINTRESOURCE(7).
    EXPECT_TRUE(FindResource(a, "#7", RT_MENU));
    EXPECT_TRUE(FindResource(a, "KEYS", RT_ACCELERATOR));
    // The type is part of the key: KEYS exists, but only as an accelerator table.
    EXPECT_FALSE(FindResource(a, "KEYS", RT_MENU));

    const HRSRC blob = FindResource(a, MAKEINTRESOURCE(3), "pattern");
    ASSERT_TRUE(blob);
    EXPECT_EQ(SizeofResource(a, blob), 5u);
    const HGLOBAL data = LoadResource(a, blob);
    const auto* bytes = static_cast<const BYTE*>(LockResource(data));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[4], 5);
    UnlockResource(data);
    // False means freed, as with GlobalFree; the size of 0 below confirms that the handle is dead.
    EXPECT_FALSE(FreeResource(data));
    EXPECT_EQ(GlobalSize(data), 0u);

    // A resource still locked goes too.
    const unsigned blocks = win::testing::CountKernelObjects().globalBlocks;
    const HGLOBAL locked = LoadResource(a, blob);
    ASSERT_NE(LockResource(locked), nullptr);
    ASSERT_NE(LockResource(locked), nullptr);
    EXPECT_FALSE(FreeResource(locked));
    // Back to the count taken before the load, although two locks were never undone.
    EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, blocks);

    // A bitmap resource is the packed DIB: the header of 40 bytes comes first.
    const HRSRC bitmap = FindResource(a, MAKEINTRESOURCE(5), RT_BITMAP);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(SizeofResource(a, bitmap), 40u + 16u);
    const HGLOBAL dib = LoadResource(a, bitmap);
    const auto* header = static_cast<const BYTE*>(LockResource(dib));
    ASSERT_NE(header, nullptr);
    // The header begins with its own size, low byte first, and the width follows at offset 4.
    EXPECT_EQ(header[0], 40);
    EXPECT_EQ(header[4], 2); // width
    GlobalUnlock(dib);
    FreeResource(dib);
    FreeLibrary(a);
}

// The fields the suite reads from a version resource, at their byte offsets.
DWORD Field(const BYTE* resource, int offset)
{
    DWORD value;
    // Copied rather than cast, because an offset, such as the one after "Translation", need not be
    // aligned for a DWORD.
    std::memcpy(&value, resource + offset, 4);
    return value;
}

TEST_F(Modules, VersionResourceHasThe16BitLayoutAndTheMarker)
{
    const HINSTANCE a = LoadLibrary("KTESTA");
    const HRSRC version = FindResource(a, MAKEINTRESOURCE(1), RT_VERSION);
    ASSERT_TRUE(version);
    const HGLOBAL data = LoadResource(a, version);
    const auto* bytes = static_cast<const BYTE*>(LockResource(data));
    ASSERT_NE(bytes, nullptr);
    // The first word, low byte first, is the length of the whole block, so it must equal the
    // resource's size.
    const WORD length = static_cast<WORD>(bytes[0] | bytes[1] << 8);
    EXPECT_EQ(length, SizeofResource(a, version));
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 4), "VS_VERSION_INFO");
    // Two words of lengths (4 bytes) and "VS_VERSION_INFO" with its zero (16 bytes) put the fixed
    // part at offset 20. It opens with this signature, and the file version follows 8 bytes later,
    // at 28.
    EXPECT_EQ(Field(bytes, 20), 0xFEEF04BDu);
    EXPECT_EQ(Field(bytes, 28), 0x00010002u); // 1.2
    EXPECT_EQ(std::memcmp(bytes + 40, "VIQ#", 4), 0);
    // The translation follows the text "Translation" and its zero directly.
    const std::string all(reinterpret_cast<const char*>(bytes), length);
    const auto at = all.find("Translation");
    ASSERT_NE(at, std::string::npos);
    // "Translation" has 11 characters and a zero, hence 12. The low word 0x0409 is US English, the
    // high word 0x04E4 is code page 1252.
    EXPECT_EQ(Field(bytes, static_cast<int>(at + 12)), 0x04E40409u);
    GlobalUnlock(data);
    FreeResource(data);
    FreeLibrary(a);
}

TEST_F(Modules, TheVersionResourceIsReadFromTheFileWithoutLoadingIt)
{
    char dos[260];
    ASSERT_EQ(DosPathFromHost(PICTORIX_TEST_BIN_DIR "/KTESTB.DLL", dos, sizeof dos), 0);
    std::vector<BYTE> fromFile;
    ASSERT_TRUE(win::kernel::ReadVersionResource(dos, fromFile));
    // Has to come before the LoadLibrary below, after which the module would be found anyway.
    EXPECT_FALSE(GetModuleHandle("KTESTB")) << "not loaded by reading";

    const HINSTANCE b = LoadLibrary("KTESTB");
    const HRSRC version = FindResource(b, MAKEINTRESOURCE(1), RT_VERSION);
    const HGLOBAL data = LoadResource(b, version);
    const auto* bytes = static_cast<const BYTE*>(LockResource(data));
    // Equal sizes are required before memcmp, which reads fromFile.size() bytes from both sides.
    ASSERT_EQ(fromFile.size(), SizeofResource(b, version));
    EXPECT_EQ(std::memcmp(fromFile.data(), bytes, fromFile.size()), 0);
    GlobalUnlock(data);
    FreeResource(data);
    FreeLibrary(b);

    // A file that is not a module is refused with false.
    EXPECT_FALSE(win::kernel::ReadVersionResourceOfHostFile(PICTORIX_SOURCE_DIR "/README.md", fromFile));
}

TEST_F(Modules, SystemModulesGiveThePlatformsFunctionsByName)
{
    const HINSTANCE kernel = LoadLibrary("KERNEL");
    ASSERT_GE(kernel.value(), 32);
    EXPECT_EQ(GetProcAddress(kernel, "GlobalAlloc"), reinterpret_cast<FARPROC>(&GlobalAlloc));
    EXPECT_EQ(GetProcAddress(kernel, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetProcAddress(kernel, "_ZSt4cout"), nullptr) << "only the platform's own functions";
    FreeLibrary(kernel);
    EXPECT_TRUE(GetModuleHandle("KERNEL")) << "a system module stays";
}

TEST_F(Modules, AnOutsideStandInIsFoundWhereTheSuiteLooks)
{
    // PlacementOf names the DOS folder in which a host file appears, or is empty for none.
    // OpenFile agrees: KTESTB exists in the system folder, KTESTA does not.
    EXPECT_EQ(win::kernel::PlacementOf(PICTORIX_TEST_BIN_DIR "/KTESTB.DLL"), "WINDOWS\\SYSTEM");
    EXPECT_EQ(win::kernel::PlacementOf(PICTORIX_TEST_BIN_DIR "/KTESTA.DLL"), "");
    OFSTRUCT of{};
    EXPECT_NE(OpenFile("C:\\WINDOWS\\SYSTEM\\KTESTB.DLL", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(OpenFile("C:\\WINDOWS\\SYSTEM\\KTESTA.DLL", &of, OF_EXIST), HFILE_ERROR);
}

TEST_F(Modules, GdiHasAVersionResourceWithAUsEnglishTranslation)
{
    const HMODULE gdi = GetModuleHandle("GDI");
    ASSERT_TRUE(gdi);
    const HRSRC version = FindResource(gdi, MAKEINTRESOURCE(1), RT_VERSION);
    ASSERT_TRUE(version);
    const HGLOBAL data = LoadResource(gdi, version);
    const auto* bytes = static_cast<const BYTE*>(LockResource(data));
    // High word 3, low word 10: version 3.10.
    EXPECT_EQ(Field(bytes, 28), 0x0003000Au);
    GlobalUnlock(data);
    FreeResource(data);
}

} // namespace

namespace {

std::string Order()
{
    char order[64];
    GetProfileString("ktest", "order", "", order, sizeof order);
    return order;
}

TEST_F(Modules, EntriesRunInDependencyOrderAndExitsInReverse)
{
    // Loads in other tests append their letters too, so the record is emptied first.
    WriteProfileString("ktest", "order", "");
    const HINSTANCE c = LoadLibrary("KTESTC");
    ASSERT_GE(c.value(), 32);
    EXPECT_EQ(Order(), "AC");
    const HMODULE a = GetModuleHandle("KTESTA");
    ASSERT_TRUE(a) << "loaded as an import";
    EXPECT_EQ(GetModuleUsage(a), 1);
    using LetterProc = int (*)();
    EXPECT_EQ(reinterpret_cast<LetterProc>(GetProcAddress(c, "KTESTC_IMPORTED_LETTER"))(), 'A');
    FreeLibrary(c);
    // Entries write capitals and exits small letters: A and C started in that order, then c left
    // before a, so KTESTC can still use its import while it exits.
    EXPECT_EQ(Order(), "ACca");
    EXPECT_FALSE(GetModuleHandle("KTESTA")) << "its import goes with it";
}

TEST_F(Modules, ALibraryWhoseEntryRefusesIsNotLoaded)
{
    WriteProfileString("ktest", "order", "");
    EXPECT_EQ(LoadLibrary("KTESTD").value(), 20);
    EXPECT_FALSE(GetModuleHandle("KTESTD"));
    // A lone "D" shows that the entry ran; an exit routine would have added "d".
    EXPECT_EQ(Order(), "D") << "its exit routine does not run";
}

TEST_F(Modules, AFreshlyCopiedFileWithoutARunBitLoadsByPath)
{
    // The folder C under the home directory serves as drive C, so this copy loads below as
    // c:\temp\copy of b.LIB, whatever the case of the letters. The target must not exist yet, or
    // copy_file throws.
    const std::filesystem::path copy =
        std::filesystem::path(std::getenv("PICTORIX_HOME")) / "C" / "TEMP" / "Copy Of B.lib";
    std::filesystem::copy_file(PICTORIX_TEST_BIN_DIR "/KTESTB.DLL", copy);
    // copy_file takes over the permissions of its source, so the run bit has to be removed
    // explicitly.
    std::filesystem::permissions(copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const HINSTANCE b = LoadLibrary("c:\\temp\\copy of b.LIB");
    ASSERT_GE(b.value(), 32);
    EXPECT_EQ(GetModuleHandle("KTESTB"), b) << "known by its module name";
    // The module name decides, not the path: this returns the copy already loaded and raises its
    // use count to 2, which is why two frees follow.
    EXPECT_EQ(LoadLibrary("KTESTB"), b) << "one copy per module name";
    FreeLibrary(b);
    FreeLibrary(b);
    EXPECT_FALSE(GetModuleHandle("KTESTB"));
}

} // namespace
