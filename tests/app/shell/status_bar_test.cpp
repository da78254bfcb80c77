// The status bar: help texts, the Escape hint, the cursor point and the progress bar.
#include "editor_fixture.h"

#include "commands.h"
#include "status_bar.h"

#include "document_files.h"
#include "frame.h"
#include "qformat.h"
#include "qformat1.h"
#include "qivjpeg.h"
#include "requests.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace {

using editor::Editor;

TEST_F(Editor, StatusBarShowsHelpTextsAndTheCursorPoint)
{
    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    const HWND bar = GetDlgItem(frame, IDW_STATUSBAR);
    ASSERT_TRUE(bar);
    EXPECT_EQ(ui::WindowText(bar), "Ready");
    // With METER_TEXTID the last argument is a command id and the bar finds the help text itself;
    // with METER_TEXTPTR, used below, it is the text.
    SendMessage(bar, STB_SETTEXT, METER_TEXTID, IDM_OPEN);
    EXPECT_EQ(ui::WindowText(bar), "Open an image document");
    // The hint is added to the text already shown. The next text set replaces both, so the hint
    // does not carry over to it.
    SendMessage(bar, STB_ESCHINT, 0, 0);
    EXPECT_EQ(ui::WindowText(bar), "Open an image document, Esc to abort");
    SendMessage(bar, STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>("Reading ramp.bmp"));
    EXPECT_EQ(ui::WindowText(bar), "Reading ramp.bmp");

    const HWND field = GetDlgItem(bar, IDC_STB_CURPOS);
    ASSERT_TRUE(field);
    // Both coordinates travel in one long, so -3 is packed as the word 0xFFFD. The field must read
    // it back as a signed number, or it would show 65533.
    SendMessage(bar, STB_CURSORPOS, 0, MAKELONG(static_cast<WORD>(-3), 12));
    EXPECT_EQ(ui::WindowText(field), "(-3,12)");

    // A command sent to the frame shows its help text while it runs and "Ready" afterwards.
    editor::Command(frame, IDM_CASCADE);
    EXPECT_EQ(ui::WindowText(bar), "Ready");
}

TEST_F(Editor, ProgressFillsTheBarByThePositionAndEndsBeyondTheRange)
{
    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    const HWND bar = GetDlgItem(frame, IDW_STATUSBAR);
    SendMessage(bar, STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>(""));
    RECT client;
    GetClientRect(bar, &client);
    const HWND info = GetDlgItem(bar, IDC_STB_INFO);
    RECT button;
    GetWindowRect(info, &button);
    // Takes the text area to end five button widths and one pixel before the right edge. With a
    // client 600 wide and buttons 20 wide that is 600 - 100 - 1 = 499, which puts the two probe
    // points at x = 149 and x = 399.
    const int textRight = client.right - 5 * (button.right - button.left) - 1;
    // The probes lie at three and eight tenths of the text area, so a position of 50 in 100 falls
    // between them and must invert only the first.
    const POINT inside = ui::ScreenPoint(bar, {textRight * 3 / 10, client.bottom / 2});
    const POINT outside = ui::ScreenPoint(bar, {textRight * 8 / 10, client.bottom / 2});
    editor::Settle();
    // This colour, taken before any progress is shown, is what all later shots are compared with.
    // The second probe must have it too, or the comparisons would mean nothing there.
    const std::uint32_t face = ui::Shot().at(inside.x, inside.y);
    EXPECT_EQ(ui::Shot().at(outside.x, outside.y), face);

    // The high word carries the range, here 100.
    SendMessage(bar, STB_PROGRESS, METER_RANGE, MAKELONG(0, 100));
    SendMessage(bar, STB_PROGRESS, METER_POS, 50);
    editor::Settle();
    // A shot is a picture of one moment, so a new one is taken after each Settle, once the bar has
    // been painted.
    ui::Screen shot = ui::Shot();
    EXPECT_NE(shot.at(inside.x, inside.y), face) << "the first half is inverted";
    EXPECT_EQ(shot.at(outside.x, outside.y), face) << "the second half is not yet";

    // A position equal to the range still counts as inside it: the bar is full and stays up. Only
    // a greater one, such as the 0xFFFF below, ends the display.
    SendMessage(bar, STB_PROGRESS, METER_POS, 100);
    editor::Settle();
    shot = ui::Shot();
    EXPECT_NE(shot.at(outside.x, outside.y), face) << "the whole bar is inverted at the range";

    SendMessage(bar, STB_PROGRESS, METER_POS, 0xFFFF);
    editor::Settle();
    shot = ui::Shot();
    EXPECT_EQ(shot.at(inside.x, inside.y), face) << "a position beyond the range ends the display";
    EXPECT_EQ(shot.at(outside.x, outside.y), face);

    // A range of 0 turns the display off rather than dividing by it.
    SendMessage(bar, STB_PROGRESS, METER_RANGE, MAKELONG(0, 100));
    SendMessage(bar, STB_PROGRESS, METER_POS, 50);
    // Sent while half of the bar is inverted, so the first probe must change back to the plain
    // colour for the check to pass.
    SendMessage(bar, STB_PROGRESS, METER_RANGE, MAKELONG(5, 0));
    editor::Settle();
    EXPECT_EQ(ui::Shot().at(inside.x, inside.y), face);
}

TEST_F(Editor, OpeningAJpegFileEndsItsProgressDisplay)
{
    // Makes the JPEG file with the encoder itself, from a bitmap written first, before the editor
    // starts and opens it from its command line.
    docfiles::WriteBmp(editor::DriveC() / "source.bmp", docfiles::Pattern(64, 48, 24));
    char source[] = "C:\\source.bmp";
    char target[128] = "C:\\photo.jpg";
    JPEGENCPARAM p{};
    p.bMode = JPEGMODE_SILENT;
    p.bMethod = JPEGMETHOD_SEQUENTIAL;
    p.bSource = JPEGSRC_FILE;
    // The source is given as a file, so this field holds a pointer to its path; the array must
    // live until the encoder returns.
    p.dwSource = reinterpret_cast<std::uintptr_t>(source);
    p.hwndOwner = GetDesktopWindow();
    p.bQTable = JPEGQT_LEVEL;
    p.bLevel = 50;
    p.bSampling = 0x11;
    p.lpszOutput = target;
    // The status is in the low byte of the result, so only that byte is compared.
    ASSERT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);

    const HWND frame = editor::Start("C:\\photo.jpg");
    ASSERT_TRUE(frame);
    const HWND bar = GetDlgItem(frame, IDW_STATUSBAR);
    RECT client;
    GetClientRect(bar, &client);
    const POINT barPoint = ui::ScreenPoint(bar, {client.right / 4, client.bottom / 2});
    // The load runs inside Start, so there is no earlier picture of the bar to compare with. A
    // point near the lower left corner stands for the plain colour, and both points are read from
    // the same shot.
    const POINT face = ui::ScreenPoint(bar, {2, client.bottom - 2});
    const ui::Screen shot = ui::Shot();
    EXPECT_EQ(shot.at(barPoint.x, barPoint.y), shot.at(face.x, face.y)) << "no bar is left inverted";
}

std::vector<BYTE> Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const std::filesystem::path& path, const std::vector<BYTE>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The status bar's texts at the moment each message box of `action` is shown.
std::vector<std::string> TextsUnderBoxes(HWND bar, const std::function<void()>& action)
{
    std::vector<std::string> texts;
    // The answerer runs while the box is up, which is the only moment at which the text under it
    // can be read. Its IDOK answers the box, so the action goes on without a user.
    win::testing::SetMessageBoxAnswerer([&](const win::testing::MessageBoxRecord&) {
        texts.push_back(ui::WindowText(bar));
        return IDOK;
    });
    action();
    // The answerer refers to this function's local variables, so it must be taken away before they
    // go.
    win::testing::SetMessageBoxAnswerer(nullptr);
    return texts;
}

// A failed load or save shows its library's message over a status bar whose text no longer offers Escape.
TEST_F(Editor, AFailedLoadOrSaveEndsTheProgressTextBeforeItsMessage)
{
    docfiles::WriteBmp(editor::DriveC() / "good.bmp", docfiles::Pattern(16, 8, 24));
    const std::vector<BYTE> bmp = Bytes(editor::DriveC() / "good.bmp");
    // Keeps the first half of the file: the headers are there, but the rows stop early. With 54
    // bytes of headers and rows of 48 bytes the whole file has 438 bytes and the half 219, which
    // is three full rows and a part of the fourth.
    Write(editor::DriveC() / "cut.bmp", {bmp.begin(), bmp.begin() + static_cast<long>(bmp.size() / 2)});
    // These sixteen bytes are the whole file, so no pixel rows follow for the load to read.
    Write(editor::DriveC() / "short.ras", {0x59, 0xA6, 0x6A, 0x95, 0, 0, 0, 16, 0, 0, 0, 8, 0, 0, 0, 24});
    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    const HWND bar = GetDlgItem(frame, IDW_STATUSBAR);
    char good[] = "C:\\good.bmp";
    // Loaded once, as the picture that the three save cases share.
    const MHANDLE image = QIV_FMT_LOADFILE(good, HWND{});
    ASSERT_FALSE(IsFailure(image));

    struct Case {
        const char* what;
        std::function<void()> action;
    };
    const Case cases[] = {
        {"BMP rows missing",
         [&] {
             char path[] = "C:\\cut.bmp";
             SendMessage(frame, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(path));
             // Settling inside the action keeps the path alive while the file is opened, and lets
             // any box come up while the answerer is still in place.
             editor::Settle();
         }},
        {"Sun raster header only",
         [&] {
             char path[] = "C:\\short.ras";
             SendMessage(frame, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(path));
             editor::Settle();
         }},
        {"BMP on a full disk",
         [&] {
             char path[] = "C:\\out.bmp";
             // Makes a write of the save fail. The library is called directly with the bar as its
             // window, so no dialog or frame command comes between.
             win::testing::FailWrite(1);
             EXPECT_EQ(QIV_FMT_SAVEFILE(bar, image, FMT_BMP, path), 0);
         }},
        {"Sun raster on a full disk",
         [&] {
             char path[] = "C:\\out.ras";
             win::testing::FailWrite(1);
             EXPECT_EQ(QIV_FMT1_SAVEFILE(bar, image, 2, path, FMT_RAS), 0);
         }},
        {"JPEG on a full disk",
         [&] {
             char path[128] = "C:\\out.jpg";
             JPEGENCPARAM p = jpeg::testing::ImageRequest(JPEGMODE_SILENT, JPEGMETHOD_SEQUENTIAL, image, frame, path);
             // The encoder takes the status window in a field of its own, apart from the owner
             // window, so the bar has to be named here.
             p.hwndStatus = bar;
             win::testing::FailWrite(1);
             EXPECT_NE(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> texts = TextsUnderBoxes(bar, c.action);
        // Turned off before the first assertion, which may leave the test, so that the failure
        // cannot reach a later write.
        win::testing::FailWrite(0);
        // Without a box there would be no texts, and the loop below would pass without having
        // checked anything.
        ASSERT_FALSE(texts.empty()) << "the failure is shown";
        for (const std::string& text : texts)
            EXPECT_EQ(text.find("Esc to abort"), std::string::npos) << text;
    }
    QIV_MMS_FREEIMG(image);
}

} // namespace
