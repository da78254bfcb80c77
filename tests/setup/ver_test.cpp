// The version library, loaded by name as the installer loads it: where files belong, what an
// installation did, and the version information of the suite's modules.
#include "lz_codec.h"

#include <ver.h>
#include <win/dos.h>
#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The host's path to the emulated drive, so that a file put in DST here is the one the library
// sees as C:\DST. PICTORIX_HOME must be set.
fs::path DriveC()
{
    return fs::path(std::getenv("PICTORIX_HOME")) / "C";
}

// A file that cannot be opened gives an empty string, so a comparison with a module's bytes also
// fails when the file is absent.
std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Write permission is added first, because a read-only file left in place could not be reopened
// for writing. The error code absorbs the case where the file does not exist yet.
void Put(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::error_code error;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Real built modules are used because the library compares the version information stored inside
// them.
std::string Module(const char* name)
{
    return Bytes(fs::path(PICTORIX_BIN_DIR) / name);
}

class Ver : public testing::Test {
protected:
    void SetUp() override
    {
        module = LoadLibrary("VER.DLL");
        // LoadLibrary reports failure with a value below 32, so a test against zero would miss
        // errors.
        ASSERT_GE(module.value(), 32);
        // The header's declarations supply only the pointer types; the addresses come from the
        // loaded library, as in the other four lookups.
        find = reinterpret_cast<decltype(&VerFindFile)>(GetProcAddress(module, "VerFindFile"));
        install = reinterpret_cast<decltype(&VerInstallFile)>(GetProcAddress(module, "VerInstallFile"));
        size = reinterpret_cast<decltype(&GetFileVersionInfoSize)>(GetProcAddress(module, "GetFileVersionInfoSize"));
        info = reinterpret_cast<decltype(&GetFileVersionInfo)>(GetProcAddress(module, "GetFileVersionInfo"));
        query = reinterpret_cast<decltype(&VerQueryValue)>(GetProcAddress(module, "VerQueryValue"));
        ASSERT_TRUE(find && install && size && info && query);
        // Each test starts with no source and an empty destination. SRC appears only when a test
        // puts a file there.
        fs::remove_all(DriveC() / "SRC");
        fs::remove_all(DriveC() / "DST");
        fs::create_directories(DriveC() / "DST");
    }
    void TearDown() override
    {
        std::error_code e;
        // Restores write permission that a test may have taken away, so that the next SetUp can
        // delete the folder. A missing X.DLL is ignored.
        fs::permissions(DriveC() / "DST" / "X.DLL", fs::perms::owner_write, fs::perm_options::add, e);
        FreeLibrary(module);
    }

    // The empty name asks for a new temporary file instead of continuing with an earlier one, and
    // length goes in as the buffer's size. After a conflict, temporary holds the name of the file
    // left waiting in DST.
    DWORD Install(UINT flags, const char* current = "")
    {
        temporary[0] = 0;
        UINT length = sizeof temporary;
        return install(flags, "X.DL_", "X.DLL", "C:\\SRC", "C:\\DST", current, temporary, &length);
    }

    // The disk's compressed copy of a module under the name X.DL_.
    void PutSource(const std::string& bytes)
    {
        const std::vector<BYTE> packed = lz::Compress({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()}, 'L');
        Put(DriveC() / "SRC" / "X.DL_", std::string(packed.begin(), packed.end()));
    }

    HINSTANCE module;
    decltype(&VerFindFile) find = nullptr;
    decltype(&VerInstallFile) install = nullptr;
    decltype(&GetFileVersionInfoSize) size = nullptr;
    decltype(&GetFileVersionInfo) info = nullptr;
    decltype(&VerQueryValue) query = nullptr;
    // Carries the waiting file's name from one install call to the next, which is why it belongs
    // to the fixture and not to Install.
    char temporary[260] = {};
};

TEST_F(Ver, InstallsAnExpandedCopyAndLeavesNoTemporaryFile)
{
    PutSource(Module("QIVMETER.DLL"));
    EXPECT_EQ(Install(0), 0u);
    // The source was compressed, so equal bytes show that the installed copy was expanded.
    EXPECT_EQ(Bytes(DriveC() / "DST" / "X.DLL"), Module("QIVMETER.DLL"));
    // One entry in the folder means that X.DLL stands there alone and the temporary file is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(DriveC() / "DST"), fs::directory_iterator()), 1);
}

TEST_F(Ver, ReportsWhatStandsInTheWay)
{
    // A refused version or type sets both of these bits, and one more bit names the reason.
    const DWORD conflict = VIF_TEMPFILE | VIF_MISMATCH;
    struct Case {
        const char* what;
        std::string source, existing;
        UINT flags;
        bool readOnly;
        DWORD expected;
    };
    // Equal versions do not conflict: the last case replaces the file without being forced. The
    // read-only case is forced from the start, so only the write protection can stop it.
    const Case cases[] = {
        {"an older version", Module("QIVMETER.DLL"), Module("LZEXPAND.DLL"), 0, false, conflict | VIF_SRCOLD},
        {"another type", Module("SETUP.EXE"), Module("QIVMETER.DLL"), 0, false, conflict | VIF_DIFFTYPE},
        {"a read-only copy", Module("QIVMETER.DLL"), Module("QIVMETER.DLL"), VIFF_FORCEINSTALL, true,
         VIF_TEMPFILE | VIF_WRITEPROT},
        {"the same version", Module("QIVMETER.DLL"), Module("QIVMETER.DLL"), 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(DriveC() / "DST");
        PutSource(c.source);
        Put(DriveC() / "DST" / "X.DLL", c.existing);
        if (c.readOnly)
            fs::permissions(DriveC() / "DST" / "X.DLL",
                            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        EXPECT_EQ(Install(c.flags), c.expected);
        // Any reported bit means that the old file must still be in place; zero means that it was
        // replaced.
        EXPECT_EQ(Bytes(DriveC() / "DST" / "X.DLL"), c.expected ? c.existing : c.source);
        if (c.expected & VIF_TEMPFILE) {
            // The new file waits in the temporary file; forcing puts it in place unless the copy is read-only.
            EXPECT_EQ(Bytes(DriveC() / "DST" / temporary), c.source);
            // The call below receives the same buffer and may change it, so the name is saved for
            // the check that the file has gone.
            const std::string name = temporary;
            UINT length = sizeof temporary;
            const DWORD forced =
                install(VIFF_FORCEINSTALL, "X.DL_", "X.DLL", "C:\\SRC", "C:\\DST", "", temporary, &length);
            // Forcing overrides version and type but not write protection, so the read-only case
            // reports the same bits a second time.
            EXPECT_EQ(forced, c.readOnly ? c.expected : 0u);
            if (!c.readOnly) {
                EXPECT_FALSE(fs::exists(DriveC() / "DST" / name)) << "the temporary file became the installed one";
                EXPECT_EQ(Bytes(DriveC() / "DST" / "X.DLL"), c.source);
            }
        }
    }
}

TEST_F(Ver, AMissingSourceAndATooShortBufferAreReported)
{
    // SetUp removed SRC and nothing has been put there yet.
    EXPECT_EQ(Install(0), VIF_CANNOTREADSRC);
    PutSource(Module("QIVMETER.DLL"));
    char shortBuffer[4] = {};
    UINT length = sizeof shortBuffer;
    EXPECT_EQ(install(0, "X.DL_", "X.DLL", "C:\\SRC", "C:\\DST", "", shortBuffer, &length), VIF_BUFFTOOSMALL);
    // On return length holds the size needed, which exceeds the four bytes offered. Nothing may
    // have been installed by then.
    EXPECT_GT(length, sizeof shortBuffer);
    EXPECT_FALSE(fs::exists(DriveC() / "DST" / "X.DLL"));
}

TEST_F(Ver, FindsTheCopyElsewhereAndTellsWhenItIsLoaded)
{
    char current[260], destination[260];
    UINT currentLength = sizeof current, destinationLength = sizeof destination;
    // With no copy anywhere, the result is zero, the current directory is empty and the
    // application's own folder is the destination.
    EXPECT_EQ(find(0, "X.DLL", nullptr, "C:\\DST", current, &currentLength, destination, &destinationLength), 0u);
    EXPECT_STREQ(current, "");
    EXPECT_STREQ(destination, "C:\\DST");

    // A shared file belongs in the system directory; a copy in the application's folder is elsewhere.
    Put(DriveC() / "DST" / "X.DLL", Module("QIVMETER.DLL"));
    // The lengths are both input and output, so they must be set again before each call. One
    // sizeof serves for both because the two buffers have the same size.
    currentLength = destinationLength = sizeof current;
    EXPECT_EQ(
        find(VFFF_ISSHAREDFILE, "X.DLL", nullptr, "C:\\DST", current, &currentLength, destination, &destinationLength),
        VFF_CURNEDEST);
    EXPECT_STREQ(current, "C:\\DST");
    EXPECT_STREQ(destination, "C:\\WINDOWS\\SYSTEM");

    // The meter library loaded from there is in use.
    Put(DriveC() / "DST" / "QIVMETER.DLL", Module("QIVMETER.DLL"));
    // Loading the copy by its full path makes exactly this file the one in use, not another of the
    // same name.
    const HINSTANCE meter = LoadLibrary("C:\\DST\\QIVMETER.DLL");
    ASSERT_GE(meter.value(), 32);
    currentLength = destinationLength = sizeof current;
    // The copy already lies in its destination, so only the use is reported, without
    // VFF_CURNEDEST.
    EXPECT_EQ(find(0, "QIVMETER.DLL", nullptr, "C:\\DST", current, &currentLength, destination, &destinationLength),
              VFF_FILEINUSE);
    UINT length = sizeof temporary;
    // These are the module's plain bytes, so this source is not compressed.
    const std::string packed = Bytes(DriveC() / "DST" / "QIVMETER.DLL");
    Put(DriveC() / "SRC" / "QIVMETER.DLL", packed);
    // Force does not replace a loaded file either; the new copy stays behind under the temporary
    // name.
    EXPECT_EQ(install(VIFF_FORCEINSTALL, "QIVMETER.DLL", "QIVMETER.DLL", "C:\\SRC", "C:\\DST", "", temporary, &length),
              VIF_TEMPFILE | VIF_FILEINUSE);
    FreeLibrary(meter);

    // X.DLL still lies in C:\DST, and that path needs seven bytes with its terminator, so two are
    // too few.
    char tiny[2];
    UINT tinyLength = sizeof tiny;
    destinationLength = sizeof destination;
    EXPECT_TRUE(find(0, "X.DLL", nullptr, "C:\\DST", tiny, &tinyLength, destination, &destinationLength) &
                VFF_BUFFTOOSMALL);
}

TEST_F(Ver, ReadsTheVersionInformationOfAModule)
{
    // Starts at a value other than zero, so the check for zero below shows that the library wrote
    // to it.
    DWORD handle = 1;
    EXPECT_EQ(size("C:\\NOSUCH.DLL", &handle), 0u);
    Put(DriveC() / "DST" / "X.DLL", Module("QIVMETER.DLL"));
    const DWORD total = size("C:\\DST\\X.DLL", &handle);
    ASSERT_GT(total, 0u);
    EXPECT_EQ(handle, 0u);
    // The pointers that query returns lead into this block, so it must outlive every use of value.
    std::vector<BYTE> data(total);
    ASSERT_TRUE(info("C:\\DST\\X.DLL", 0, total, data.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(query(data.data(), "\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // The high word is the major and the low word the minor number: 0x0001 and 0x0000.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u); // 1.0
    EXPECT_EQ(fixed->dwFileType, VFT_DLL);
    ASSERT_TRUE(query(data.data(), "\\VarFileInfo\\Translation", &value, &length));
    // Four bytes are one pair of 16-bit words, a language and a code page.
    EXPECT_EQ(length, 4u);
    // The block's name is such a pair in hexadecimal: language 0409, US English, and code page
    // 04E4, which is 1252.
    ASSERT_TRUE(query(data.data(), "\\StringFileInfo\\040904E4\\OriginalFilename", &value, &length));
    EXPECT_STREQ(static_cast<const char*>(value), "QIVMETER.DLL");
    // A string that the module does not define makes the query fail instead of returning empty
    // text.
    EXPECT_FALSE(query(data.data(), "\\StringFileInfo\\040904E4\\LegalTrademarks", &value, &length));
}

} // namespace
