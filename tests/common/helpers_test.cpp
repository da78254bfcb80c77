// The common services' number, zoom, DIB, gamma, copy and version helpers, and the message-text rules.
#include "msgprefix.h"
#include "qivmisc.h"
#include "textformat.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Form(LONG v)
{
    char out[64];
    QIV_MISC_MYFORM(out, v);
    return out;
}

std::string Fixed(float x, WORD decimals)
{
    char out[64];
    QIV_MISC_FLOATTOASCII(x, out, decimals);
    return out;
}

TEST(Helpers, FieldChecksReadCharactersOnly)
{
    struct Case {
        const char* text;
        WORD word, integer, floating, wild;
    };
    // The expected answers follow the characters, not whether the text is a usable number. A lone
    // "-" passes as an integer, "1.2.3" as floating and an empty text as all three, while a minus
    // counts only once and in front. "1e5" is refused here although QIV_MISC_ASCIITOFLOAT reads
    // exponents.
    const Case cases[] = {
        {"-12", 0, 1, 1, 0}, {"1-2", 0, 0, 0, 0}, {"-", 0, 1, 1, 0},     {"", 1, 1, 1, 0},    {"1.2.3", 0, 0, 1, 0},
        {"1e5", 0, 0, 0, 0}, {"007", 1, 1, 1, 0}, {"*.bmp", 0, 0, 0, 1}, {"a?c", 0, 0, 0, 1}, {"--1", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QIV_MISC_CHECKWORD(c.text), c.word) << c.text;
        EXPECT_EQ(QIV_MISC_CHECKINT(c.text), c.integer) << c.text;
        EXPECT_EQ(QIV_MISC_CHECKFLOATING(c.text), c.floating) << c.text;
        EXPECT_EQ(QIV_MISC_CHECKWILD(c.text), c.wild) << c.text;
    }
}

TEST(Helpers, NumbersBecomeTextAsTheDialogsShowThem)
{
    EXPECT_EQ(Fixed(3.14159f, 2), "3.14");
    EXPECT_EQ(Fixed(0.05f, 3), "0.050");
    // Half a unit of the last place is added and the rest cut off toward zero: 2.5 becomes 3.0 and
    // shows 3, while -2.7 becomes -2.2 and shows -2. The -1.25 below agrees: -12.5 tenths plus 0.5
    // is -12, shown as -1.2.
    EXPECT_EQ(Fixed(2.5f, 0), "3");
    EXPECT_EQ(Fixed(-2.7f, 0), "-2") << "plus one half, truncated toward zero";
    EXPECT_EQ(Fixed(-1.25f, 1), "-1.2");
    EXPECT_EQ(Form(999), "999");
    // From 1000 on the first group is padded to three characters, so 1 turns into two blanks and a
    // 1. A single 5 is padded too, and 999 already fills its group.
    EXPECT_EQ(Form(1000), "  1,000");
    EXPECT_EQ(Form(1234567), "  1,234,567");
    EXPECT_EQ(Form(5), "  5");
    EXPECT_EQ(Form(-1234), " -1,-234") << "the group of a negative remainder keeps its sign";
    // Leading blanks are skipped, the exponent is applied, and reading stops at the first
    // character that does not fit. A text without any number gives 0.
    EXPECT_FLOAT_EQ(QIV_MISC_ASCIITOFLOAT("  -12.5e1xyz"), -125.0f);
    EXPECT_FLOAT_EQ(QIV_MISC_ASCIITOFLOAT("abc"), 0.0f);
    const std::string longText(300, '7');
    EXPECT_GT(QIV_MISC_ASCIITOFLOAT(longText.c_str()), 1e30f) << "a long text is cut, not overrun";
}

TEST(Helpers, ZoomCodesMapBothWays)
{
    // A negative first argument divides the second by its size, a positive one multiplies.
    // Divisions here round away from zero: 5 / 4 gives 2 and -5 / 4 gives -2. Codes 0 and -1 leave
    // the value as it is.
    EXPECT_EQ(QIV_MISC_AZMODE(-4, 5), 2);
    EXPECT_EQ(QIV_MISC_AZMODE(-4, -5), -2);
    EXPECT_EQ(QIV_MISC_AZMODE(3, 5), 15);
    EXPECT_EQ(QIV_MISC_AZMODE(0, 5), 5);
    EXPECT_EQ(QIV_MISC_AZMODE(-1, 5), 5);
    // The opposite direction, where a positive code divides and a negative one multiplies. 5 / 3
    // gives 1 and -1 / 3 gives -1, so a small value does not vanish to 0.
    EXPECT_EQ(QIV_MISC_ZAMODE(3, 5), 1);
    EXPECT_EQ(QIV_MISC_ZAMODE(3, -1), -1);
    EXPECT_EQ(QIV_MISC_ZAMODE(-4, 5), 20);
    EXPECT_EQ(QIV_MISC_ZAMODE(1, 5), 5);
}

TEST(Helpers, DibHeadersGrayPalettesAndGammaTables)
{
    BITMAPINFOHEADER bi{};
    // The result is the row size in bytes, rounded up to a multiple of four. 32 one-bit pixels
    // take 4 bytes, so seven rows make 28; five 24-bit pixels take 15 bytes and are padded to 16.
    EXPECT_EQ(QIV_MISC_CREATEDIBINFOHEADER(&bi, 1, 32, 7), 4u);
    EXPECT_EQ(bi.biSizeImage, 28u);
    EXPECT_EQ(QIV_MISC_CREATEDIBINFOHEADER(&bi, 24, 5, 2), 16u);
    EXPECT_EQ(QIV_MISC_DIBNUMCOLORS(&bi), 0);
    bi.biBitCount = 4;
    EXPECT_EQ(QIV_MISC_DIBNUMCOLORS(&bi), 16);
    // A nonzero biClrUsed takes precedence over the 16 colours that the depth of 4 would give.
    bi.biClrUsed = 7;
    EXPECT_EQ(QIV_MISC_DIBNUMCOLORS(&bi), 7);

    RGBQUAD gray[16] = {};
    // The gray step is 256 / 16 = 16, so the last entry is 240 and not full white.
    QIV_MISC_CREATEGRAYPAL(gray, 16);
    EXPECT_EQ(gray[1], (RGBQUAD{16, 16, 16, 0}));
    EXPECT_EQ(gray[15], (RGBQUAD{240, 240, 240, 0}));

    BYTE table[256];
    // 200 stands for a gamma of 2.0: 255 * sqrt(64 / 255) is 127.75, cut to 127. At 100 the curve
    // is the identity, but the same cutting may lose one, so i - 1 is accepted as well.
    QIV_MISC_CREATEGAMMATABLE(table, 200);
    EXPECT_EQ(table[64], 127);
    EXPECT_EQ(table[255], 255);
    QIV_MISC_CREATEGAMMATABLE(table, 100);
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(table[i] == i || table[i] == i - 1) << i;

    BYTE pixels[6] = {1, 2, 3, 4, 5, 6};
    // Source and target are the same buffer, so the swap of the first and third byte of each
    // triple must work in place. Two triples 1 2 3, 4 5 6 become 3 2 1, 6 5 4.
    QIV_MISC_L3MEMCPY(pixels, pixels, 2, TRUE);
    EXPECT_EQ(pixels[0], 3);
    EXPECT_EQ(pixels[5], 4);
}

TEST(Helpers, MessagePrefixesChooseIconButtonsDefaultAndModality)
{
    using msgprefix::Modality;
    // The first letter picks the icon, the second the buttons and the third the modality. A
    // lower-case first letter moves the default to button 2, and a lower-case second letter along
    // with it to button 3.
    EXPECT_EQ(msgprefix::StyleOf("hYQ", Modality::TaskUnlessSystem),
              MB_ICONHAND | MB_YESNO | MB_DEFBUTTON2 | MB_TASKMODAL);
    EXPECT_EQ(msgprefix::StyleOf("QNS", Modality::TaskUnlessSystem), MB_ICONQUESTION | MB_YESNOCANCEL | MB_SYSTEMMODAL);
    EXPECT_EQ(msgprefix::StyleOf("qnT", Modality::TaskUnlessSystem),
              MB_ICONQUESTION | MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_TASKMODAL);
    EXPECT_EQ(msgprefix::StyleOf("HcA", Modality::TaskUnlessSystem), MB_ICONHAND | MB_OKCANCEL | MB_TASKMODAL)
        << "a lower-case second letter alone moves nothing";
    EXPECT_EQ(msgprefix::StyleOf("HOA", Modality::ApplUnlessNamed), MB_ICONHAND | MB_OK);
    EXPECT_EQ(msgprefix::StyleOf("IOT", Modality::ApplUnlessNamed), MB_ICONASTERISK | MB_OK | MB_TASKMODAL);
    EXPECT_EQ(msgprefix::StyleOf("", Modality::ApplUnlessNamed), MB_ICONASTERISK | MB_OK) << "a short text is safe";
    // The text proper starts behind three prefix letters; a message shorter than that has an empty
    // body.
    EXPECT_STREQ(msgprefix::Body("HO"), "");

    char caption[32];
    msgprefix::TitleBehindBrand("QUarn QIv Pictorix", caption, sizeof caption);
    EXPECT_STREQ(caption, "Pictorix");
    msgprefix::TitleBehindBrand("QUarn QIv ", caption, sizeof caption);
    EXPECT_STREQ(caption, "") << "a title equal to the prefix has no title part";
    msgprefix::TitleBehindBrand("Pictorix", caption, sizeof caption);
    EXPECT_STREQ(caption, "");
}

TEST(Helpers, MessagesComeFromTheTablesWithTheirCaptions)
{
    // Throws away boxes recorded earlier, so that the six taken below are those of this test, in
    // the order of the calls.
    win::testing::TakeMessageBoxes();
    QIV_MISC_PERROR(ERR_OPEN, "ramp.bmp", "FORMAT");
    QIV_MISC_PERROR(ERR_PATH, nullptr, nullptr);
    _QIV_MISC_MSGERROR(ERR_NOMEMORY);
    _QIV_MISC_TMSGERROR("Scan", ERR_NOTVALID, "page.tif");
    _QIV_MISC_SHOWERROR("Ask", "qnTSave the changes?");
    _QIV_MISC_TMSGERROR("Scan", 9999);
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[0].text, "Can't open the file 'ramp.bmp'.");
    EXPECT_EQ(boxes[0].caption, "FORMAT") << "a title without the brand prefix leaves the caller's caption alone";
    EXPECT_EQ(boxes[0].style, MB_ICONHAND | MB_OK | MB_TASKMODAL);
    EXPECT_EQ(boxes[1].text, " Path '' doesn't exist.") << "no argument fills an empty text";
    EXPECT_EQ(boxes[2].text, "Out of memory !");
    EXPECT_EQ(boxes[2].style, MB_ICONHAND | MB_OK | MB_TASKMODAL) << "task-modal in the common services' boxes";
    EXPECT_EQ(boxes[3].text, "'page.tif' is not a valid file.");
    EXPECT_EQ(boxes[3].caption, "Scan");
    EXPECT_EQ(boxes[4].text, "Save the changes?");
    EXPECT_EQ(boxes[4].style, MB_ICONQUESTION | MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_TASKMODAL);
    EXPECT_EQ(boxes[5].text, "") << "a missing text shows an empty message";
}

TEST(HelpersDeathTest, AFatalMessageThatCannotBeShownEndsTheProgramWithMinusOne)
{
    // A pending quit ends the box's loop before an answer, as a box that cannot be shown. The text it was
    // given goes to the error output, where the expectation reads it.
    const auto fatal = [] {
        // The answer 0 is what MessageBox returns when it fails, as opposed to any button's id.
        win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord& box) {
            std::fprintf(stderr, "box: %s\n", box.text.c_str());
            return 0;
        });
        PostQuitMessage(0);
        QIV_MISC_DEBUGMSG("the table is gone", "scan.cpp", 42);
    };
    // The program runs in a child process, so neither the pending quit nor the exit touches the
    // other tests. An exit code of -1 is seen as 255, its low eight bits.
    EXPECT_EXIT(fatal(), testing::ExitedWithCode(255),
                "box: Fatal on line 42, in file scan.cpp\nthe table is gone\n.*fatal exit -1");
}

TEST(Helpers, FormattingStaysInsideItsBuffer)
{
    char out[8];
    // The full text would have 11 characters. Seven fit beside the terminator, and the result
    // counts the characters written, not those wanted.
    EXPECT_EQ(textformat::FormatV(out, sizeof out, "%s-%d", "abcdefgh", 42), 7);
    EXPECT_STREQ(out, "abcdefg");
    char wide[64];
    // A field width counts the 0x prefix and the sign as well: 10 in %#04x is 0x0a, and -5 in
    // %03ld is -05. A null string prints as nothing.
    textformat::FormatV(wide, sizeof wide, "%ld|%#04x|%#08lx|%-4d|%03ld|%u|%c|%s|%%", LONG{-5}, 10, 0xABCDu, 7,
                        LONG{-5}, 4000000000u, 'z', static_cast<const char*>(nullptr));
    EXPECT_STREQ(wide, "-5|0x0a|0x00abcd|7   |-05|4000000000|z||%");
}

TEST(Helpers, VersionsComeFromTheVersionResourceWithTheMarker)
{
    const HMODULE misc = GetModuleHandle("QIVMISC");
    ASSERT_TRUE(misc);
    EXPECT_EQ(QIV_MISC_GETINSTANCEVERSION(misc), 0x0001003Au);
    EXPECT_EQ(QIV_MISC_GETVERSION(), 0x0001003Au);
    EXPECT_EQ(QIV_MISC_GETINSTANCEVERSIONEX(misc, 2), 0x0001003Au);
    EXPECT_EQ(QIV_MISC_GETINSTANCEVERSIONEX(misc, 5), 0x23514956u) << "the marker VIQ#";
    // Without a module there is no resource to read, and the version is 0.
    EXPECT_EQ(QIV_MISC_GETINSTANCEVERSION(HMODULE{}), 0u);
    EXPECT_EQ(QIV_MISC_CHECKWINDOWSLANGUAGE(), 1) << "the library's own language is US English";
}

TEST(Helpers, TheTrackerFreesWhatItHolds)
{
    const unsigned before = win::testing::CountKernelObjects().globalBlocks;
    // For TRACK_CREATE the pointer argument carries the number of blocks the tracker can hold,
    // here three. The fourth TRACK_ALLOC therefore fails with 0.
    const HGLOBAL tracker(
        static_cast<WORD>(QIV_MISC_ALLOCSERVER(HGLOBAL{}, TRACK_CREATE, reinterpret_cast<LPVOID>(3))));
    ASSERT_TRUE(tracker);
    TRACKALLOC request{100, 0, 0, GMEM_MOVEABLE};
    const DWORD a = QIV_MISC_ALLOCSERVER(tracker, TRACK_ALLOC, &request);
    const DWORD kept = QIV_MISC_ALLOCSERVER(tracker, TRACK_ALLOC | TRACK_KEEP, &request);
    const DWORD c = QIV_MISC_ALLOCSERVER(tracker, TRACK_ALLOC, &request);
    ASSERT_TRUE(a && kept && c);
    EXPECT_EQ(QIV_MISC_ALLOCSERVER(tracker, TRACK_ALLOC, &request), 0u) << "full";
    // Locks one block twice, to show that TRACK_FREEUNKEPT frees a block whatever its lock count.
    GlobalLock(HGLOBAL(static_cast<WORD>(a)));
    GlobalLock(HGLOBAL(static_cast<WORD>(a)));
    // Growing may give another handle, so from here on the returned value counts and not c.
    TRACKREALLOC grow{5000, c, GMEM_MOVEABLE};
    const DWORD grown = QIV_MISC_ALLOCSERVER(tracker, TRACK_REALLOC, &grow);
    EXPECT_NE(grown, 0u);
    EXPECT_EQ(GlobalSize(HGLOBAL(static_cast<WORD>(grown))), 5000u);
    EXPECT_EQ(QIV_MISC_ALLOCSERVER(tracker, TRACK_FREEUNKEPT, nullptr), 1u);
    EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, before + 1) << "the kept block stays, locked ones go";
    // Freeing the unkept blocks also removed the tracker itself, so the kept block now belongs to
    // the caller and is freed by hand.
    GlobalFree(HGLOBAL(static_cast<WORD>(kept)));
}

} // namespace
