// The expansion library, loaded by name as the installer's bootstrap loads it.
#include "lz_codec.h"

#include <lzexpand.h>
#include <win/dos.h>
#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Pointers into the loaded library, typed with decltype from the header so that a call through
// them is checked like a direct one. They are null until SetUp fills them and must not be called
// after TearDown frees the module.
struct Lz {
    HINSTANCE module{};
    decltype(&LZOpenFile) open = nullptr;
    decltype(&CopyLZFile) copy = nullptr;
    decltype(&LZClose) close = nullptr;
};

class LzExpand : public testing::Test {
protected:
    static void SetUpTestSuite() { win::testing::AddModuleFolder(PICTORIX_BIN_DIR); }

    void SetUp() override
    {
        lz.module = LoadLibrary("LZEXPAND.DLL");
        ASSERT_TRUE(lz.module);
        lz.open = reinterpret_cast<decltype(&LZOpenFile)>(GetProcAddress(lz.module, "LZOpenFile"));
        lz.copy = reinterpret_cast<decltype(&CopyLZFile)>(GetProcAddress(lz.module, "CopyLZFile"));
        lz.close = reinterpret_cast<decltype(&LZClose)>(GetProcAddress(lz.module, "LZClose"));
        ASSERT_TRUE(lz.open && lz.copy && lz.close);
        ASSERT_TRUE(GetProcAddress(lz.module, "lzstart") && GetProcAddress(lz.module, "LZDone"));
    }
    void TearDown() override { FreeLibrary(lz.module); }

    Lz lz;
};

void Put(LPCSTR path, std::span<const BYTE> bytes)
{
    const HFILE file = _lcreat(path, 0);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_EQ(_hwrite(file, bytes.data(), long(bytes.size())), long(bytes.size()));
    _lclose(file);
}

std::string Text(LPCSTR path)
{
    std::string out;
    const HFILE file = _lopen(path, OF_READ);
    char chunk[4096];
    // The handle is tested before each read, so a file that cannot be opened gives an empty string
    // instead of a read on a bad handle.
    for (long got; file != HFILE_ERROR && (got = _hread(file, chunk, sizeof chunk)) > 0;)
        out.append(chunk, std::size_t(got));
    if (file != HFILE_ERROR)
        _lclose(file);
    return out;
}

TEST_F(LzExpand, ExpandsCompressedAndCopiesPlainFiles)
{
    std::string text;
    // Lines are 23 or 24 bytes long, 70232 bytes in all. That is more than 16 bits can count, so a
    // truncated size from the copy would show.
    for (int i = 0; i < 3000; ++i)
        text += "line " + std::to_string(i % 17) + " of the read-me\r\n";
    const std::vector<BYTE> plain(text.begin(), text.end());
    Put("C:\\README.TX_", lz::Compress(plain, 'T'));
    Put("C:\\PLAIN.TXT", plain);

    for (LPCSTR source : {"C:\\README.TX_", "C:\\README.TXT", "C:\\PLAIN.TXT"}) {
        // LZOpenFile takes a non-const path, so the literal is copied into a writable buffer
        // first.
        char path[128];
        lstrcpy(path, source);
        OFSTRUCT ofIn{}, ofOut{};
        const HFILE in = lz.open(path, &ofIn, OF_READ);
        ASSERT_GE(in, 0) << source; // README.TXT is found by its disk name
        char target[] = "C:\\OUT.TXT";
        // OF_CREATE empties the target on each pass; otherwise text left by the previous source
        // could satisfy the comparison below.
        const HFILE out = lz.open(target, &ofOut, OF_CREATE);
        ASSERT_GE(out, 0);
        EXPECT_EQ(lz.copy(in, out), LONG(text.size())) << source;
        // Both handles are closed before Text opens the target again to read it.
        lz.close(in);
        lz.close(out);
        EXPECT_EQ(Text("C:\\OUT.TXT"), text) << source;
    }
}

TEST_F(LzExpand, DamagedAndMissingFilesFail)
{
    std::vector<BYTE> file = lz::Compress(std::vector<BYTE>(5000, 'x'), 'T');
    // The header still states 5000 bytes while the data now ends early. The open call itself must
    // report this, before any copy.
    file.resize(file.size() - 1);
    Put("C:\\CUT.DA_", file);
    char cut[] = "C:\\CUT.DA_";
    char missing[] = "C:\\NOTHERE.DAT";
    OFSTRUCT of{};
    EXPECT_EQ(lz.open(cut, &of, OF_READ), LZERROR_READ);
    EXPECT_EQ(lz.open(missing, &of, OF_READ), LZERROR_BADINHANDLE);
    // An error value passed on as the source handle comes back unchanged, so a caller may check
    // only the copy's result.
    EXPECT_EQ(lz.copy(LZERROR_BADINHANDLE, 5), LZERROR_BADINHANDLE);
}

} // namespace
