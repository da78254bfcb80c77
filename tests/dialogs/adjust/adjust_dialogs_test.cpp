// The adjustment dialogs on a document: Preview A, Preview B and OK equal B alone, Cancel and Undo bring back
// the bytes from before the dialog, colour tables of indexed images change alone and come back, and unselected
// pixels stay.
#include "../dialog_driver.h"
#include "fake_document.h"

#include "qivdlg.h"
#include "qivdlgadj.h"
#include "qivmisc.h"
#include "tone_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace dlgtest;
using testdoc::FakeDocument;

namespace {

using Bytes = std::vector<std::vector<BYTE>>;

// Right and bottom are exclusive. The left edge at pixel 10 lies inside a byte of a one-bit row,
// and the right edge at 40 on a byte border.
constexpr RECT kMonoSelection{10, 5, 40, 36};

MHANDLE Textured(WORD bits, WORD flags, int width, int height)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = bits;
    info.header.wFlags = flags;
    info.header.wWidth = WORD(width);
    info.header.wHeight = WORD(height);
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
    // A fixed start value makes the texture the same on every run, so a failing pixel can be found
    // again.
    unsigned seed = 9;
    mms::ForEachRow(image, mms::Access::Write, {.pollEscape = false}, [&](std::span<BYTE> row, int) {
        for (BYTE& b : row) {
            // The unsigned product wraps around, which is well defined. The byte is taken from bit
            // 16 upward, because the lowest bits of such a generator repeat after a few steps.
            seed = seed * 1103515245u + 12345u;
            b = BYTE(seed >> 16);
        }
    });
    return image;
}

// Copies the rows out, so a result read before a dialog stays as it was while the dialog changes
// or replaces the image.
Bytes Read(MHANDLE image)
{
    Bytes rows;
    mms::ForEachRow(image, mms::Access::Read, {.pollEscape = false},
                    [&](std::span<BYTE> row, int) { rows.emplace_back(row.begin(), row.end()); });
    return rows;
}

// Takes the rows by value and maps the copy, so the caller's original can still be compared after
// Undo. The same table serves all bytes, whatever their channel.
Bytes Mapped(Bytes rows, const adjust::LevelTable& t)
{
    for (auto& row : rows)
        for (BYTE& b : row)
            b = BYTE(t[b]);
    return rows;
}

void Settings()
{
    // The first call fills the settings and the second starts the dialogs with them, so their
    // order matters. Each returns a GDI object that the tests have no use for, and it is deleted
    // at once.
    DLGENVI env{};
    DeleteObject(SET_DEFAULT_ENVI(GetDesktopWindow(), &env));
    DeleteObject(INITIALIZE_DIALOG(&env));
}

} // namespace

TEST(AdjustDialogs, PreviewTwiceThenOkEqualsTheSecondAloneAndUndoRestores)
{
    Settings();
    for (WORD flags : {WORD{IMGF_GRAY}, WORD{0}}) {
        SCOPED_TRACE(flags);
        // The gray case has 8 bits a pixel and the other 24. At a width of 31 neither row length,
        // 31 or 93 bytes, is a multiple of four.
        FakeDocument doc(Textured(flags ? 8 : 24, flags, 31, 19));
        const Bytes before = Read(doc.image());
        Answer(
            [](HWND d) {
                // In this dialog 252 is the number field and 251 the Preview button. Control
                // numbers belong to their dialog: 105 is a field in the hue dialog but Preview in
                // the brightness one.
                TypeInto(d, 252, "4");
                Command(d, 251);
                TypeInto(d, 252, "2");
                Command(d, 251);
                Command(d, IDOK);
            },
            [&] { return int(POSTERIZE(doc.hwnd(), HWND{})); });
        EXPECT_EQ(Read(doc.image()), Mapped(before, adjust::PosterizeTable(2)));
        // Three commands make only two replacements, because OK finds its value already shown by
        // the second preview. Both share one undo step, so a single Undo goes back to the bytes
        // before the dialog.
        EXPECT_EQ(doc.replace, 1);
        EXPECT_EQ(doc.replaceKeep, 1);
        doc.Undo();
        EXPECT_EQ(Read(doc.image()), before);
    }
}

// Tab from a number field goes to the next field, not to the spin beside it, which takes no keys: digits typed
// next land in the second field.
TEST(AdjustDialogs, TabPassesFromOneNumberFieldToTheNext)
{
    Settings();
    FakeDocument doc(Textured(24, 0, 8, 8));
    struct Case {
        const char* name;
        int first, second;
        // Lambdas without captures turn into this plain function pointer, which lets one table
        // open dialogs through different functions.
        void (*open)(HWND doc);
    };
    const Case cases[] = {
        {"Hue & Saturation", 102, 105, [](HWND d) { DLG_HUE(d, HWND{}); }},
        {"Brightness & Contrast", 108, 109, [](HWND d) { DLG_BRIGHT(d, HWND{}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(
            [&](HWND d) {
                SetFocus(GetDlgItem(d, c.first));
                // The key message is built by hand and given straight to IsDialogMessage, which
                // does the tabbing in a real message loop. A true result means it took the key.
                MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
                EXPECT_TRUE(IsDialogMessage(d, &tab));
                EXPECT_EQ(GetFocus(), GetDlgItem(d, c.second));
                // The digits go to whatever window has the focus, not to a control by number, so a
                // focus left on the spin would show as missing text. Exactly 30 also means the old
                // content was replaced, not added to.
                for (char digit : std::string("30"))
                    SendMessage(GetFocus(), WM_CHAR, WPARAM(digit), 0);
                EXPECT_EQ(Text(d, c.second), "30");
                // The dialog is modal, so the call that opened it returns only after this. Cancel
                // also leaves the document fit for the next case.
                Command(d, IDCANCEL);
            },
            [&] {
                c.open(doc.hwnd());
                return 0;
            });
    }
}

TEST(AdjustDialogs, CancelAfterPreviewsLeavesTheDocumentAsItWas)
{
    Settings();
    FakeDocument doc(Textured(24, 0, 20, 20));
    const Bytes before = Read(doc.image());
    // With a selection the previews go by another way than a whole-image replacement: the region
    // is saved for undo first.
    doc.SelectRect(RECT{4, 4, 15, 12});
    Answer(
        [](HWND d) {
            TypeInto(d, 108, "40");
            Command(d, 105);
            TypeInto(d, 109, "-30");
            Command(d, 105);
            Command(d, IDCANCEL);
        },
        [&] {
            DLG_BRIGHT(doc.hwnd(), HWND{});
            return 0;
        });
    EXPECT_EQ(Read(doc.image()), before);
    // Two previews save the region once; a second save would have stored already changed pixels.
    // Cancel then uses that record up, so none is left behind.
    EXPECT_EQ(doc.saveUndo, 1);
    EXPECT_FALSE(doc.HasUndo());
}

TEST(AdjustDialogs, IndexedImagesChangeOnlyTheirTableAndCancelBringsItBack)
{
    Settings();
    // Eight bits without the gray flag make an indexed image, whose bytes are table indices and
    // must not pass through a level table.
    FakeDocument doc(Textured(8, 0, 16, 16));
    IMGINFOEXT info{};
    QIV_MMS_GETIMGINFOEXT(doc.image(), &info);
    // RGBQUAD starts with blue, so entry 40 has blue 40, green 20 and red 215. The entries all
    // differ, so a table that comes back shifted or in part fails the comparison.
    for (int i = 0; i < 256; ++i)
        info.colors[i] = RGBQUAD{BYTE(i), BYTE(i / 2), BYTE(255 - i), 0};
    QIV_MMS_SETIMGINFOEXT(doc.image(), &info);
    const Bytes pixels = Read(doc.image());
    Answer(
        [](HWND d) {
            TypeInto(d, 102, "120");
            Command(d, 109);
            TypeInto(d, 102, "-60");
            Command(d, 109);
            Command(d, IDCANCEL);
        },
        [&] { return int(DLG_HUE(doc.hwnd(), HWND{})); });
    IMGINFOEXT after{};
    QIV_MMS_GETIMGINFOEXT(doc.image(), &after);
    // The whole table is compared byte for byte, reserved bytes included, and the pixels
    // separately, as the dialog may touch only the former.
    EXPECT_EQ(std::memcmp(after.colors, info.colors, sizeof info.colors), 0);
    EXPECT_EQ(Read(doc.image()), pixels);
    // Two previews and a Cancel count as one colour-table step, as only the first preview has the
    // original table to keep.
    EXPECT_EQ(doc.colorTables, 1);

    // OK after two previews: one colour-table undo step that brings back the table from before the dialog.
    Answer(
        [](HWND d) {
            TypeInto(d, 102, "120");
            Command(d, 109);
            // The saturation is typed after the last preview, so OK has to apply a pair that has
            // not been shown yet.
            TypeInto(d, 105, "50");
            Command(d, IDOK);
        },
        [&] { return int(DLG_HUE(doc.hwnd(), HWND{})); });
    QIV_MMS_GETIMGINFOEXT(doc.image(), &after);
    // The expected colour comes from the original entry with both values at once. Working on from
    // the previewed table would turn the hue by 120 twice.
    const RGBTRIPLE expected =
        adjust::AdjustHueSaturation(info.colors[40].rgbRed, info.colors[40].rgbGreen, info.colors[40].rgbBlue, 120, 50);
    EXPECT_EQ(after.colors[40].rgbRed, expected.rgbtRed);
    EXPECT_EQ(after.colors[40].rgbBlue, expected.rgbtBlue);
    doc.Undo();
    QIV_MMS_GETIMGINFOEXT(doc.image(), &after);
    EXPECT_EQ(std::memcmp(after.colors, info.colors, sizeof info.colors), 0);
}

TEST(AdjustDialogs, MosaicUnderASelectionAveragesWholeBlocksAndWritesOnlySelectedPixels)
{
    Settings();
    FakeDocument doc(Textured(8, IMGF_GRAY, 12, 8));
    const Bytes before = Read(doc.image());
    // The selection is 8 wide and 6 high, so with blocks of 4 the lower row of blocks is cut to
    // two lines.
    const RECT rc{2, 1, 10, 7};
    doc.SelectRect(rc);
    Answer(
        [](HWND d) {
            TypeInto(d, 255, "4");
            Command(d, IDOK);
        },
        [&] { return int(DLG_MOSAIC(doc.hwnd(), HWND{})); });
    const Bytes after = Read(doc.image());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom) {
                EXPECT_EQ(after[y][x], before[y][x]);
                continue;
            }
            // Blocks are counted from the corner of the selection, not of the image. Pixel (7, 6)
            // has bx = 2 + 5 / 4 x 4 = 6 and by = 1 + 5 / 4 x 4 = 5.
            const int bx = rc.left + (x - rc.left) / 4 * 4, by = rc.top + (y - rc.top) / 4 * 4;
            int sum = 0, n = 0;
            // A block stops at the edge of the selection, so pixels outside do not colour the
            // mean. The block at (6, 5) averages 4 x 2 = 8 pixels, and the division drops the
            // remainder.
            for (int j = by; j < std::min<int>(by + 4, rc.bottom); ++j)
                for (int i = bx; i < std::min<int>(bx + 4, rc.right); ++i, ++n)
                    sum += before[j][i];
            EXPECT_EQ(after[y][x], sum / n) << x << "," << y;
        }
}

TEST(AdjustDialogs, BlackAndWhiteImagesAreLeftAloneWithOrWithoutASelection)
{
    // Their rows hold eight pixels a byte: an apply that took a byte a pixel ran past the rows.
    Settings();
    // The cast gives both list members one pointer type, which the loop needs to deduce its list.
    // Null stands for no selection.
    for (const RECT* rc : {static_cast<const RECT*>(nullptr), &kMonoSelection}) {
        SCOPED_TRACE(rc ? "selection" : "whole image");
        // 61 pixels need eight bytes with three bits to spare, so a row is far shorter than its
        // pixel count.
        FakeDocument doc(Textured(1, 0, 61, 40));
        if (rc)
            doc.SelectRect(*rc);
        const Bytes before = Read(doc.image());
        Answer(
            [](HWND d) {
                TypeInto(d, 252, "3");
                Command(d, 251);
                Command(d, IDCANCEL);
            },
            [&] { return int(POSTERIZE(doc.hwnd(), HWND{})); });
        EXPECT_EQ(Read(doc.image()), before);
        // The bytes alone would not tell an image left alone from one changed by the preview and
        // put back by Cancel; the counters and the missing undo record do.
        EXPECT_EQ(doc.replace + doc.replaceKeep, 0);
        EXPECT_FALSE(doc.HasUndo());
    }
}

TEST(ConvertDialogs, BlackAndWhiteSizesFollowTheScaleAndGrayAsksOnlyForBits)
{
    Settings();
    IMGINFOEXT info{};
    info.header.wBitsPixel = 8;
    info.header.wFlags = IMGF_GRAY;
    info.header.wWidth = 640;
    info.header.wHeight = 480;
    // 640 and 480 pixels at 100 to the inch give the 6.40 and 4.80 that the size fields show at
    // first.
    info.header.wXResolution = info.header.wYResolution = 100;
    FakeDocument doc(QIV_MMS_ALLOCIMGEXT(&info));
    CONVERTBWPARAM p{};
    // Called for its effect: boxes noted by earlier tests are taken off, so the later call finds
    // only those of this dialog.
    MessageBoxes();
    const int result = Answer(
        [](HWND d) {
            EXPECT_EQ(Text(d, 186), " 6.40");
            EXPECT_EQ(Text(d, 188), " 4.80");
            SetFocus(GetDlgItem(d, 189));
            // Setting the text of an edit field sends the same change notice as typing, so the
            // linked sizes follow: half of 6.40 is 3.20.
            SetDlgItemText(d, 189, "50");
            EXPECT_EQ(Text(d, 186), " 3.20");
            SetFocus(GetDlgItem(d, 186));
            SetDlgItemText(d, 186, "6.40");
            // The scale worked out from the typed width is 101, not the 100 the dialog began with,
            // and this is the figure OK hands back.
            EXPECT_EQ(Text(d, 189), "101");
            // A width of 70 raises one message box and does not get into the result: wScale is
            // still 101 at the end.
            SetDlgItemText(d, 186, "70");
            EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Value Too Large"});
            Command(d, 173);
            Command(d, 184);
            EXPECT_FALSE(Enabled(d, 180));
            // Paints at once, children included, so that the picture saved next shows the controls
            // in their present state.
            RedrawWindow(d, nullptr, HRGN{}, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
            SaveShot("convert_bw");
            Command(d, IDOK);
        },
        [&] { return int(DLG_CONVERTBW(doc.hwnd(), &p, HWND{})); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(p.bMode, BWMODE_HALFTONE);
    EXPECT_EQ(p.bHalftone, 2);
    EXPECT_EQ(p.wScale, 101);
    EXPECT_EQ(p.wResolution, 100);

    // No driver answers this call, so it has to return without opening a dialog; an image that is
    // gray already leaves nothing to ask.
    EXPECT_EQ(DLG_CONVERTGRAY(doc.hwnd(), HWND{}), 1);
    IMGINFOEXT bits{};
    bits.header.wBitsPixel = 1;
    bits.header.wWidth = bits.header.wHeight = 32;
    FakeDocument bw(QIV_MMS_ALLOCIMGEXT(&bits));
    const int cell = Answer(
        [](HWND d) {
            // The two choices switch the cell list off and on: 174 can be used only under 173.
            Command(d, 172);
            EXPECT_FALSE(Enabled(d, 174));
            Command(d, 173);
            EXPECT_TRUE(Enabled(d, 174));
            SendDlgItemMessage(d, 174, CB_SETCURSEL, 4, 0);
            // CB_SETCURSEL does not notify the parent, so the change message a user's choice would
            // cause is sent by hand. The fifth entry, number 4, stands for a cell of 6.
            Command(d, 174, CBN_SELCHANGE);
            Command(d, IDOK);
        },
        [&] { return int(DLG_CONVERTGRAY(bw.hwnd(), HWND{})); });
    EXPECT_EQ(cell, 6);
}

TEST(UserFilter, TypedKernelsSetTheDivisorAndAllMinusOneIsApplied)
{
    Settings();
    FakeDocument doc(Textured(8, IMGF_GRAY, 9, 7));
    const Bytes before = Read(doc.image());
    std::int16_t* values = nullptr;
    const int result = Answer(
        [](HWND d) {
            for (int k = 0; k < 9; ++k)
                TypeInto(d, 160 + k, "-1");
            // The divisor follows the sum of the kernel: nine times -1 gives -9, and with 9 in the
            // middle -8 + 9 gives 1.
            EXPECT_EQ(Text(d, 169), "-9");
            TypeInto(d, 164, "9");
            EXPECT_EQ(Text(d, 169), "1");
            TypeInto(d, 164, "-1");
            Command(d, IDOK);
        },
        [&] { return DLG_FILTER(doc.hwnd(), &values, HWND{}); });
    ASSERT_EQ(result, 1);
    // The pointer is filled in by the dialog and read next, so the test stops here if it is still
    // null. The divisor follows the nine kernel values, at index 9.
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values[9], -9);
    // Each pixel is the sum of trunc(-p / -9) over its neighbourhood, edges repeating.
    const Bytes after = Read(doc.image());
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            int sum = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    sum += before[std::clamp(y + j, 0, 6)][std::clamp(x + i, 0, 8)] / 9;
            // Each term is cut to a whole number before the sum, so a flat area of 100 gives 9 x
            // 11 = 99 and not 100. Dividing the finished sum would give other pixels.
            EXPECT_EQ(after[y][x], std::min(sum, 255)) << x << "," << y;
        }
}

TEST(ColorMap, OkAtOnceAppliesTheIdentityOnceAndADraggedPointShapesTheCurve)
{
    Settings();
    FakeDocument doc(Textured(24, 0, 16, 16));
    const Bytes before = Read(doc.image());
    Answer(
        [](HWND d) {
            RedrawWindow(d, nullptr, HRGN{}, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
            SaveShot("colormap");
            Command(d, IDOK);
        },
        [&] {
            DLG_COLORMAP(doc.hwnd(), COLORMAP_DOCUMENT, nullptr, HWND{});
            return 0;
        });
    // An untouched curve still counts as one replacement, though it changes no byte.
    EXPECT_EQ(doc.replace, 1);
    EXPECT_EQ(Read(doc.image()), before);

    // Point 3 (100, 157) dragged down to (100, 200) on channel All: level 99 maps to 56 in every channel.
    FakeDocument second(Textured(8, IMGF_GRAY, 16, 16));
    const Bytes gray = Read(second.image());
    Answer(
        [](HWND d) {
            RECT box{};
            // The window rectangle is in screen coordinates, while mouse messages carry client
            // ones, so the corner of the curve box is converted before points are added to it.
            GetWindowRect(GetDlgItem(d, 192), &box);
            POINT o{box.left, box.top};
            ScreenToClient(d, &o);
            SendDlgItemMessage(d, 302, CB_SETCURSEL, 0, 0);
            Command(d, 302, CBN_SELCHANGE);
            // The first press has to hit the point itself. In the box, x - 1 is the input level
            // and 256 - y the output: (100, 157) is 99 to 99, and (100, 200) is 99 to 56.
            SendMessage(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(o.x + 100, o.y + 157));
            SendMessage(d, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(o.x + 100, o.y + 200));
            EXPECT_EQ(Text(d, 196), "56");
            SendMessage(d, WM_LBUTTONUP, 0, MAKELPARAM(o.x + 100, o.y + 200));
            Command(d, IDOK);
        },
        [&] {
            DLG_COLORMAP(second.hwnd(), COLORMAP_DOCUMENT, nullptr, HWND{});
            return 0;
        });
    adjust::Piecewise p = adjust::InitialPiecewise();
    // The expected curve moves the same point in box coordinates and leaves the others, so the
    // dialog and the table builder must agree on how points become levels.
    p[3] = {100, 200};
    EXPECT_EQ(Read(second.image()), Mapped(gray, adjust::PiecewiseTable(p)));
}

// Edit Color Map is modal over the active window when that belongs to the document's frame (the frame, a print
// dialog), and over the document when a window of no owner is in front, such as a scanner's own window.
TEST(ColorMap, IsModalOverTheActiveWindowOfTheDocumentsFrameOnly)
{
    Settings();
    Owner(); // the driver's window, made before the windows that are to be active
    FakeDocument doc(Textured(24, 0, 16, 16));
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "colorMapCaller";
    RegisterClass(&wc);
    const auto popup = [](HWND owner) {
        return CreateWindow("colorMapCaller", "Caller", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 120, 80, owner,
                            HMENU{}, HINSTANCE{}, nullptr);
    };
    // One window is owned by the document's and the other by none; they are otherwise alike, so
    // ownership alone decides which of them may own the dialog.
    const HWND ofTheFrame = popup(doc.hwnd()), ofNoOne = popup(HWND{});
    struct Case {
        HWND active, owner;
    };
    for (const Case& c : {Case{ofTheFrame, ofTheFrame}, Case{ofNoOne, doc.hwnd()}}) {
        // The document handle passed to the dialog is the same in both cases, so the active window
        // is the only thing that changes the choice.
        SetActiveWindow(c.active);
        HWND owner{};
        bool ownerEnabled = true, documentEnabled = true;
        Answer(
            [&](HWND d) {
                // For a popup dialog GetParent returns the owner. The states are read while the
                // dialog is open, because a modal owner is enabled again when it closes.
                owner = GetParent(d);
                ownerEnabled = IsWindowEnabled(owner);
                documentEnabled = IsWindowEnabled(doc.hwnd());
                Command(d, IDCANCEL);
            },
            [&] {
                DLG_COLORMAP(doc.hwnd(), COLORMAP_DOCUMENT, nullptr, HWND{});
                return 0;
            });
        EXPECT_EQ(owner, c.owner);
        EXPECT_FALSE(ownerEnabled);
        // When the caller window owns the dialog the document stays enabled; it is disabled only
        // when it is the owner itself.
        EXPECT_EQ(documentEnabled, c.owner != doc.hwnd());
        EXPECT_TRUE(IsWindowEnabled(c.owner));
    }
    // The popups go before the document at the end of the scope, as one of them is owned by its
    // window.
    DestroyWindow(ofTheFrame);
    DestroyWindow(ofNoOne);
}

TEST(GammaDialog, OkAtOnceAppliesTheInitialCurve)
{
    Settings();
    FakeDocument doc(Textured(8, IMGF_GRAY, 16, 16));
    const Bytes before = Read(doc.image());
    Answer(
        [](HWND d) {
            RedrawWindow(d, nullptr, HRGN{}, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
            SaveShot("gamma");
            Command(d, IDOK);
        },
        [&] {
            DLG_GAMMA(doc.hwnd(), HWND{});
            return 0;
        });
    // The initial dialog state has to equal the table for 100 with no further settings, and OK
    // applies it once even if nobody touched a control.
    EXPECT_EQ(Read(doc.image()), Mapped(before, adjust::GammaTable(100, {})));
    EXPECT_EQ(doc.replace, 1);
}

TEST(AdjustDialogs, EscapeDuringTheFirstApplyLeavesTheDocumentAndItsEarlierUndo)
{
    Settings();
    FakeDocument doc(Textured(24, 0, 40, 30));
    const Bytes before = Read(doc.image());
    // An earlier command's undo record, which the dialog must leave alone.
    RECT earlier{0, 0, 5, 5};
    // SendMessage returns only after the window has dealt with the message, so passing the address
    // of a local rectangle is enough.
    SendMessage(doc.hwnd(), DCM_SAVEUNDO, 3, reinterpret_cast<LPARAM>(&earlier));
    Answer(
        [](HWND d) {
            TypeInto(d, 252, "3");
            // Escape is posted, not sent, so it waits in the queue until the apply started by the
            // next command looks for it. Sending it would deliver it before the work began.
            PostMessage(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
            Command(d, 251);
        },
        [&] { return int(POSTERIZE(doc.hwnd(), HWND{})); });
    EXPECT_EQ(Read(doc.image()), before);
    EXPECT_EQ(doc.replace, 0);
    // Nothing was replaced, so nothing may be taken back either: cancelling at this point would
    // use up the record of the earlier command.
    EXPECT_EQ(doc.cancel, 0);
    EXPECT_TRUE(doc.HasUndo());
}

TEST(AdjustDialogs, EmbossRunsTheReliefKernelsOnTheWholeImage)
{
    Settings();
    FakeDocument doc(Textured(8, IMGF_GRAY, 12, 9));
    const Bytes before = Read(doc.image());
    // The spin counts positions from 0 with depth 0 at 6, so position 5 stands for a depth of -1.
    Answer(
        [](HWND d) {
            // Depth -1 through the spin: kernel size 3, set 2 (-1 top-left, +1 bottom-right), lifted to 128.
            SendDlgItemMessage(d, 107, SPM_SETPOS, WPARAM(-1 + 6), 0);
            Command(d, IDOK);
        },
        [&] { return int(DLG_EMBOSS(doc.hwnd(), HWND{})); });
    const Bytes after = Read(doc.image());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            // Neighbours outside the image are replaced by the nearest pixel inside. At the
            // top-left corner tl is therefore the pixel itself.
            const int tl = before[std::max(y - 1, 0)][std::max(x - 1, 0)];
            const int br = before[std::min(y + 1, 8)][std::min(x + 1, 11)];
            // Flat areas give 128, since both neighbours are equal. The difference plus 128 runs
            // from -127 to 383, so both ends need the clamp.
            EXPECT_EQ(after[y][x], std::clamp(br - tl + 128, 0, 255)) << x << "," << y;
        }
    EXPECT_EQ(doc.replace, 1);
    EXPECT_EQ(doc.lastLabel, 69);
}
