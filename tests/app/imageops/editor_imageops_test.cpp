// The image operations through the running editor, given as a user gives them: geometry commands on the
// whole image and on a selection, an interactive stretch ended by the next command, colour modes, the gamma
// dialog's level handles dragged with the mouse, its preview through palette animation on an 8-bit screen, and a
// merge with an image read from a file.
#include "document_files.h"
#include "editor_fixture.h"
#include "private_home.h"

#include "commands.h"
#include "tone_tables.h"
#include "tools.h"

#include <commdlg.h>
#include <win/testing.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using docfiles::Model;
using editor::Editor;

constexpr WORD ID_ROTATE = 3050, ID_FLIP_VERT = 3151, ID_FLIP_HORZ = 3152, ID_STRETCH = 3400, ID_SHIFT = 3450;
constexpr WORD ID_SKEW = 3200, ID_FREEROTATE = 3100;
constexpr WORD IDC_ROT_90 = 102, IDC_ROT_CW = 109;

struct Piece {
    MHANDLE image;
    short x, y, cx, cy;
};

// The floating piece of the document; cx 0 when none floats.
Piece Floating(HWND doc)
{
    BYTE record[22]{};
    Piece p{};
    if (SendMessage(doc, DCM_GETFLOAT, 0, reinterpret_cast<LPARAM>(record)))
        std::memcpy(&p, record, 12);
    return p;
}

// The model with every pixel taken from the source pixel that f names.
Model Mapped(const Model& m, int width, int height, const std::function<POINT(int, int)>& f)
{
    Model out{width, height, m.bits, {}, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const POINT s = f(x, y);
            const BYTE* p = m.at(s.x, s.y);
            out.pixels.insert(out.pixels.end(), p, p + m.bpp());
        }
    return out;
}

// A 256-colour screen for the length of a test.
struct EightBitScreen {
    EightBitScreen() { ui::UseScreen(1024, 768, 8); }
    ~EightBitScreen() { ui::UseScreen(1024, 768, 24); }
    EightBitScreen(const EightBitScreen&) = delete;
    EightBitScreen& operator=(const EightBitScreen&) = delete;
};

// The colour of every pixel as 0xRRGGBB, through the colour table below 24 bits.
std::vector<std::uint32_t> Colours(MHANDLE image)
{
    IMGINFOEXT info{};
    QIV_MMS_GETIMGINFOEXT(image, &info);
    const Model m = docfiles::Pixels(image);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const BYTE* p = m.at(x, y);
            if (m.bits == 24) {
                out.push_back(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
            } else {
                const RGBQUAD& c = info.colors[*p];
                out.push_back(std::uint32_t{c.rgbRed} << 16 | std::uint32_t{c.rgbGreen} << 8 | c.rgbBlue);
            }
        }
    return out;
}

class ImageOps : public Editor {
protected:
    void Open(const Model& m)
    {
        model_ = m;
        docfiles::WriteBmp(editor::DriveC() / "picture.bmp", m);
        frame_ = editor::Start("C:\\picture.bmp");
        ASSERT_TRUE(frame_);
        const std::vector<HWND> docs = docfiles::Documents(frame_);
        ASSERT_EQ(docs.size(), 1u);
        doc_ = docs[0];
        for (int id : {PANE1_ID, PANE2_ID})
            if (const HWND p = GetDlgItem(doc_, id); p && IsWindowVisible(p))
                pane_ = p;
        ASSERT_TRUE(pane_);
    }
    // Closes the editor, throwing away what changed, so that a case can start it again.
    void Quit()
    {
        win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord&) { return IDNO; });
        editor::Close(frame_);
        win::testing::SetMessageBoxAnswerer(nullptr);
        ASSERT_FALSE(FindWindow("qivframe", nullptr));
    }
    Model Pixels() const { return docfiles::Pixels(docfiles::DocImage(doc_)); }
    POINT At(int x, int y) const { return ui::ScreenPoint(pane_, {x, y}); }
    // Runs a command that opens a dialog, lets `answer` work in it, and waits until the editor settles.
    void InDialog(WORD id, const std::function<void(HWND)>& answer)
    {
        editor::Command(frame_, id);
        const HWND dialog = ui::TopWindow();
        ASSERT_TRUE(dialog && GetParent(dialog) != doc_);
        answer(dialog);
        editor::Settle();
    }

    Model model_;
    HWND frame_{};
    HWND doc_{};
    HWND pane_{};
};

TEST_F(ImageOps, FlipsATurnAndARollOfTheWholeImageMoveEveryPixelAndUndoBringsItBack)
{
    const int W = 23, H = 14;
    ASSERT_NO_FATAL_FAILURE(Open(docfiles::Pattern(W, H, 24)));
    const auto type = [](HWND d, int id, const char* text) {
        SetFocus(GetDlgItem(d, id));
        SetDlgItemText(d, id, text);
    };
    struct Case {
        WORD id;
        int width, height;
        std::function<POINT(int, int)> source;
        std::function<void(HWND)> answer; // the command's dialog, when it has one
    };
    const Case cases[] = {
        {ID_FLIP_HORZ,
         W,
         H,
         [&](int x, int y) {
             return POINT{W - 1 - x, y};
         },
         {}},
        {ID_FLIP_VERT,
         W,
         H,
         [&](int x, int y) {
             return POINT{x, H - 1 - y};
         },
         {}},
        {ID_ROTATE, H, W,
         [&](int x, int y) {
             return POINT{y, H - 1 - x};
         }, // clockwise
         [](HWND d) {
             ui::Click(GetDlgItem(d, IDC_ROT_90));
             ui::Click(GetDlgItem(d, IDC_ROT_CW));
         }},
        // Rolled 3 pixels right and 2 up, in pixels: what leaves one side comes in on the other.
        {ID_SHIFT, W, H,
         [&](int x, int y) {
             return POINT{(x - 3 + W) % W, (y + 2) % H};
         },
         [&](HWND d) {
             SendDlgItemMessage(d, 118, CB_SETCURSEL, 2, 0);
             SendMessage(d, WM_COMMAND, 118, MAKELPARAM(GetDlgItem(d, 118).value(), CBN_SELCHANGE));
             for (int button : {101, 112, 124})
                 ui::Click(GetDlgItem(d, button));
             type(d, 123, "3");
             type(d, 126, "2");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.answer) {
            InDialog(c.id, [&](HWND d) {
                c.answer(d);
                ui::Click(GetDlgItem(d, IDOK));
            });
        } else {
            editor::Command(frame_, c.id);
        }
        EXPECT_EQ(Pixels(), docfiles::WithoutColours(Mapped(model_, c.width, c.height, c.source)));
        editor::Command(frame_, IDM_UNDO);
        EXPECT_EQ(Pixels(), docfiles::WithoutColours(model_));
    }
}

TEST_F(ImageOps, AFlipUnderASelectionMirrorsOnlyThePieceAndDropsItInPlace)
{
    ASSERT_NO_FATAL_FAILURE(Open(docfiles::Pattern(30, 20, 8)));
    const RECT r{5, 3, 17, 11};
    docfiles::Select(doc_, SEL_SHAPE_RECT, r);
    editor::Command(frame_, ID_FLIP_HORZ);
    const Piece p = Floating(doc_);
    EXPECT_EQ(p.x, r.left);
    EXPECT_EQ(p.cx, r.right - r.left);
    editor::Command(frame_, IDM_FLOAT_MERGE);
    EXPECT_EQ(Pixels(), docfiles::WithoutColours(Mapped(model_, 30, 20, [&](int x, int y) {
                  const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                  return inside ? POINT{r.left + r.right - 1 - x, y} : POINT{x, y};
              })));
}

// A piece whose selection was removed stays where it floats; a filter and an adjustment change its pixels there,
// and Undo or Cancel give them back.
TEST_F(ImageOps, APieceWithoutItsSelectionIsProcessedWhereItFloats)
{
    ASSERT_NO_FATAL_FAILURE(Open(docfiles::Pattern(60, 40, 24)));
    docfiles::Select(doc_, SEL_SHAPE_RECT, RECT{5, 5, 25, 20});
    editor::Command(frame_, IDM_FLOAT_LIFT);
    SendMessage(GetDlgItem(frame_, IDW_TOOLSBOX), WM_COMMAND, IDM_SEL_NONE, 0);
    editor::Settle();
    const Piece lifted = Floating(doc_);
    ASSERT_EQ(lifted.cx, 20);
    const Model piece = docfiles::Pixels(lifted.image), document = Pixels();
    const auto expectPiece = [&](const Model& pixels, const char* what) {
        const Piece now = Floating(doc_);
        ASSERT_EQ(now.cx, lifted.cx) << what;
        EXPECT_EQ(now.x, lifted.x) << what;
        EXPECT_EQ(now.y, lifted.y) << what;
        EXPECT_EQ(docfiles::Pixels(now.image), pixels) << what;
        EXPECT_EQ(Pixels(), document) << what << ": the document under the piece is not touched";
    };

    editor::Command(frame_, IDM_INVERT);
    Model inverted = piece;
    for (BYTE& v : inverted.pixels)
        v = static_cast<BYTE>(255 - v);
    expectPiece(inverted, "inverted");
    SendMessage(doc_, DCM_UNDO, 0, 0);
    editor::Settle();
    expectPiece(piece, "undone");

    InDialog(IDM_HUE, [&](HWND d) {
        SetDlgItemText(d, 102, "120");
        ui::Click(GetDlgItem(d, 109));
        editor::Settle();
        EXPECT_NE(docfiles::Pixels(Floating(doc_).image), piece) << "the preview shows the turned hue";
        EXPECT_TRUE(editor::ScreenMatchesFullRepaint());
        ui::Click(GetDlgItem(d, IDCANCEL));
    });
    expectPiece(piece, "cancelled");
}

// A stretch dragged wider, then a command or the tools box's drop button while its handles are still tracked:
// the stretch ends first, keeping its result, so that nothing frees the image that the stretch reads.
TEST_F(ImageOps, ACommandWhileAStretchIsTrackedEndsItFirst)
{
    // The tools box's drop button reaches the document directly, not as a command.
    constexpr WORD kDropButton = 0;
    for (const WORD command : {IDM_UNDO, IDM_INVERT, kDropButton}) {
        SCOPED_TRACE(command);
        ASSERT_NO_FATAL_FAILURE(Open(docfiles::Pattern(40, 30, 24)));
        const RECT r{4, 4, 20, 14};
        docfiles::Select(doc_, SEL_SHAPE_RECT, r);
        editor::Command(frame_, ID_STRETCH);
        ASSERT_EQ(GetCapture(), pane_) << "the stretch tracks its handles";
        ui::Drag(At(r.right - 1, r.bottom - 1), At(r.right + 9, r.bottom - 1), 5);
        editor::Settle();
        const Piece stretched = Floating(doc_);
        ASSERT_EQ(stretched.cx, 26);
        ASSERT_EQ(stretched.cy, 10);
        const Model wide = docfiles::Pixels(stretched.image);
        EXPECT_EQ(wide, docfiles::WithoutColours(Mapped(model_, 26, 10, [&](int x, int y) {
                      return POINT{r.left + x * 15 / 25, r.top + y};
                  })));

        if (command == kDropButton) {
            SendMessage(doc_, DCM_FLOATMERGE, 31, 0);
            editor::Settle();
        } else {
            editor::Command(frame_, command);
        }
        EXPECT_NE(GetCapture(), pane_) << "the stretch has ended";
        if (command == kDropButton) {
            EXPECT_EQ(Floating(doc_).cx, 0);
            const Model dropped = Pixels();
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 26; ++x)
                    ASSERT_EQ(std::memcmp(dropped.at(r.left + x, r.top + y), wide.at(x, y), 3), 0) << x << "," << y;
        } else if (command == IDM_UNDO) {
            // The piece from before the stretch, dropped where it was, gives the picture back.
            EXPECT_EQ(Floating(doc_).cx, r.right - r.left);
            editor::Command(frame_, IDM_FLOAT_MERGE);
            EXPECT_EQ(Pixels(), docfiles::WithoutColours(model_));
        } else {
            // The stretched piece was inverted; undoing that gives the stretched piece back.
            editor::Command(frame_, IDM_UNDO);
            const Piece back = Floating(doc_);
            ASSERT_EQ(back.cx, 26);
            EXPECT_EQ(docfiles::Pixels(back.image), wide);
        }
        ASSERT_NO_FATAL_FAILURE(Quit());
    }
}

// The top-left corner of a skew dragged 6 pixels right moves the top edge along: row j moves by
// trunc((H - 1 - j) x 6 / (H - 1)) and the piece grows by 6 columns.
TEST_F(ImageOps, ASkewDraggedAlongTheTopEdgeMovesEachRowByItsHeight)
{
    ASSERT_NO_FATAL_FAILURE(Open(docfiles::Pattern(40, 30, 8)));
    const RECT r{5, 5, 21, 16};
    const int W0 = r.right - r.left, H0 = r.bottom - r.top;
    docfiles::Select(doc_, SEL_SHAPE_RECT, r);
    editor::Command(frame_, ID_SKEW);
    ASSERT_EQ(GetCapture(), pane_);
    ui::Drag(At(r.left, r.top), At(r.left + 6, r.top), 6);
    editor::Settle();
    const Piece p = Floating(doc_);
    ASSERT_EQ(p.cx, W0 + 6);
    ASSERT_EQ(p.cy, H0);
    EXPECT_EQ(p.x, r.left);
    const Model skewed = docfiles::Pixels(p.image);
    int compared = 0;
    for (int j = 0; j < H0; ++j) {
        const int o = (H0 - 1 - j) * 6 / (H0 - 1);
        for (int k = 0; k < W0; ++k, ++compared)
            ASSERT_EQ(*skewed.at(k + o, j), *model_.at(r.left + k, r.top + j)) << k << "," << j;
    }
    EXPECT_EQ(compared, W0 * H0);
    editor::Command(frame_, IDM_UNDO);
    EXPECT_EQ(Floating(doc_).cx, W0) << "Undo gives back the piece from before the skew";
}

// Free Rotate: the top-left corner of a square piece dragged onto the top-right corner turns it by a quarter
// clockwise, exactly, about its centre.
TEST_F(ImageOps, AFreeRotationDraggedAQuarterRoundTurnsThePieceExactly)
{
    ASSERT_NO_FATAL_FAILURE(Open(docfiles::Pattern(30, 30, 24)));
    const RECT r{5, 5, 16, 16};
    const int S = r.right - r.left;
    docfiles::Select(doc_, SEL_SHAPE_RECT, r);
    editor::Command(frame_, ID_FREEROTATE);
    ASSERT_EQ(GetCapture(), pane_);
    ui::Drag(At(r.left, r.top), At(r.right - 1, r.top), 8);
    editor::Settle();
    const Piece p = Floating(doc_);
    ASSERT_EQ(p.cx, S);
    ASSERT_EQ(p.cy, S);
    EXPECT_EQ(p.x, r.left);
    EXPECT_EQ(p.y, r.top);
    EXPECT_EQ(docfiles::Pixels(p.image), docfiles::WithoutColours(Mapped(model_, S, S, [&](int x, int y) {
                  return POINT{r.left + y, r.top + S - 1 - x};
              })));
    RECT selected{};
    ASSERT_TRUE(QIV_SEL_GETSELECTIONRECT(static_cast<MHANDLE>(GetWindowLong(doc_, DOCWL_SELECTION)), &selected));
    EXPECT_TRUE(EqualRect(&selected, &r)) << "the selection follows the turned piece";
}

// A piece turned by an angle other than a quarter covers only what it turned into: stamped down, its corners
// leave the picture beneath as it was, whatever the opacity.
TEST_F(ImageOps, ATurnedPieceStampsOnlyItsTurnedShape)
{
    constexpr WORD IDC_ROT_45 = 103;
    const RECT r{10, 10, 27, 27};
    for (const bool dragged : {true, false})
        for (const WORD opacity : {WORD{100}, WORD{50}}) {
            SCOPED_TRACE(dragged ? "dragged" : "by angle");
            SCOPED_TRACE(opacity);
            ASSERT_NO_FATAL_FAILURE(Open(docfiles::Pattern(40, 40, 24)));
            editor::Command(frame_, IDM_FLOAT_COPY); // the lift leaves the picture where it was
            docfiles::Select(doc_, SEL_SHAPE_RECT, r);
            if (dragged) {
                editor::Command(frame_, ID_FREEROTATE);
                ASSERT_EQ(GetCapture(), pane_);
                const int centre = r.left + (r.right - r.left) / 2;
                ui::Drag(At(r.left, r.top), At(centre, r.top - 3), 8); // corner 0 straight above the centre: an eighth
                editor::Settle();
            } else {
                InDialog(ID_ROTATE, [](HWND d) {
                    ui::Click(GetDlgItem(d, IDC_ROT_45));
                    ui::Click(GetDlgItem(d, IDOK));
                });
            }
            const Piece p = Floating(doc_);
            ASSERT_GT(p.cx, r.right - r.left) << "the turned piece is wider than the square";
            BYTE record[22]{};
            ASSERT_TRUE(SendMessage(doc_, DCM_GETFLOAT, 0, reinterpret_cast<LPARAM>(record)));
            std::memcpy(record + 12, &opacity, sizeof opacity); // the record's opacity follows the piece's rectangle
            SendMessage(doc_, DCM_SETFLOAT, 0, reinterpret_cast<LPARAM>(record));
            editor::Command(frame_, IDM_FLOAT_MERGE);
            ASSERT_EQ(Floating(doc_).cx, 0);
            const Model after = Pixels();
            for (const POINT corner : {POINT{p.x, p.y}, POINT{p.x + p.cx - 1, p.y}, POINT{p.x, p.y + p.cy - 1},
                                       POINT{p.x + p.cx - 1, p.y + p.cy - 1}})
                EXPECT_EQ(std::memcmp(after.at(corner.x, corner.y), model_.at(corner.x, corner.y), 3), 0)
                    << "corner " << corner.x << "," << corner.y;
            ASSERT_NO_FATAL_FAILURE(Quit());
        }
}

TEST_F(ImageOps, ColourModesOpenTheConvertedImageAsANewDocument)
{
    struct Case {
        int bits;
        WORD id;
        int resultBits;
    };
    for (const Case c : {Case{8, IDM_MODE_RGB, 24}, Case{4, IDM_MODE_256COLOR, 8}}) {
        SCOPED_TRACE(c.id);
        ASSERT_NO_FATAL_FAILURE(Open(docfiles::Pattern(17, 9, c.bits)));
        const std::vector<std::uint32_t> before = Colours(docfiles::DocImage(doc_));
        editor::Command(frame_, c.id);
        const std::vector<HWND> docs = docfiles::Documents(frame_);
        ASSERT_EQ(docs.size(), 2u);
        const HWND made = docs[0] == doc_ ? docs[1] : docs[0];
        IMGHEADER h{};
        QIV_MMS_GETIMGHEADER(docfiles::DocImage(made), &h);
        EXPECT_EQ(h.wStoreBits, c.resultBits);
        EXPECT_EQ(Colours(docfiles::DocImage(made)), before);
        const WORD flags = GetWindowWord(made, DOCWW_FLAGS);
        EXPECT_TRUE((flags & DOCF_UNTITLED) && (flags & DOCF_MODIFIED));
        EXPECT_EQ(lstrcmpi(docfiles::Title(made).substr(0, 11).c_str(), "Untitled - "), 0) << docfiles::Title(made);
        EXPECT_EQ(Colours(docfiles::DocImage(doc_)), before) << "the source stays";
        ASSERT_NO_FATAL_FAILURE(Quit());
    }
}

// The gamma dialog's input-low handle dragged with the mouse from 0 to 32: OK applies the curve of those
// handles to every channel.
TEST_F(ImageOps, TheGammaDialogsDraggedInputHandleShapesTheAppliedCurve)
{
    ASSERT_NO_FATAL_FAILURE(Open(docfiles::Pattern(32, 16, 24)));
    InDialog(IDM_GAMMA, [](HWND d) {
        RECT graph{};
        GetWindowRect(GetDlgItem(d, 101), &graph);
        // The handle's icon stands 2 pixels left of its level and 140 below the graph's top; it is grabbed
        // 4 pixels inside.
        const POINT from{graph.left - 2 + 4, graph.top + 144};
        ui::Drag(from, POINT{from.x + 32, from.y}, 8);
        editor::Settle();
        EXPECT_TRUE(ui::SavePng(ui::Shot(), (pictorix_test::PrivateHome() / "gamma_drag.png").string()));
        ui::Click(GetDlgItem(d, IDOK));
    });
    const adjust::LevelTable t = adjust::GammaTable(100, {32, 127, 0, 127});
    EXPECT_EQ(t[63], 1);
    Model expected = model_;
    for (BYTE& v : expected.pixels)
        v = static_cast<BYTE>(t[v]);
    EXPECT_EQ(Pixels(), docfiles::WithoutColours(expected));
}

// On an 8-bit screen the preview changes no pixel: the document's colours are animated in the palette, and the
// screen shows the adjusted colours until Cancel puts the old ones back.
TEST_F(ImageOps, OnAnEightBitScreenTheGammaPreviewAnimatesTheDocumentsColours)
{
    const EightBitScreen eightBits;
    ASSERT_NO_FATAL_FAILURE(Open(docfiles::Pattern(32, 16, 4)));
    const adjust::LevelTable t = adjust::GammaTable(100, {32, 127, 0, 127});
    const auto screen = [&](int x, int y) {
        editor::Settle();
        const POINT s = At(x, y);
        return ui::Shot().at(s.x, s.y) & 0xFFFFFF;
    };
    const auto mapped = [&](const RGBQUAD& c) {
        const auto f = [&](BYTE v) { return static_cast<std::uint32_t>(t[v]); };
        return f(c.rgbRed) << 16 | f(c.rgbGreen) << 8 | f(c.rgbBlue);
    };
    const std::vector<std::pair<int, int>> probes = {{0, 0}, {1, 0}, {3, 2}, {7, 5}, {12, 9}};
    // The view shows the colours through the screen's gamma; the preview shows the adjusted colours as they are.
    std::vector<std::uint32_t> shown;
    shown.reserve(probes.size());
    for (const auto& [x, y] : probes)
        shown.push_back(screen(x, y));
    const Model pixels = Pixels();
    editor::Command(frame_, IDM_GAMMA);
    const HWND d = ui::TopWindow();
    RECT graph{};
    GetWindowRect(GetDlgItem(d, 101), &graph);
    const POINT from{graph.left - 2 + 4, graph.top + 144};
    ui::Drag(from, POINT{from.x + 32, from.y}, 8);
    for (const auto& [x, y] : probes)
        EXPECT_EQ(screen(x, y), mapped(model_.colours[*model_.at(x, y)])) << x << "," << y;
    EXPECT_EQ(Pixels(), pixels) << "a preview changes no pixel";
    // Preview gives the document the adjusted table, and the view goes on showing it.
    ui::Click(GetDlgItem(d, 113));
    for (const auto& [x, y] : probes)
        EXPECT_EQ(screen(x, y), mapped(model_.colours[*model_.at(x, y)])) << "after Preview " << x << "," << y;
    ui::Click(GetDlgItem(d, IDCANCEL));
    for (std::size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(screen(probes[i].first, probes[i].second), shown[i]) << "Cancel shows the document as before";
    EXPECT_EQ(Pixels(), pixels);
}

// A true-colour image on an 8-bit screen is shown through the colour cube, also after Preview has given the
// document its adjusted pixels while the dialog's palette stands in for the view's.
TEST_F(ImageOps, OnAnEightBitScreenATrueColourPreviewIsShownThroughTheCube)
{
    const EightBitScreen eightBits;
    ASSERT_NO_FATAL_FAILURE(Open(docfiles::Pattern(32, 16, 24)));
    const auto onCube = [&](const char* when) {
        editor::Settle();
        const ui::Screen shot = ui::Shot();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                const POINT s = At(x, y);
                const std::uint32_t c = shot.at(s.x, s.y);
                for (const int shift : {16, 8, 0}) {
                    const int level = int(c >> shift & 0xFF);
                    ASSERT_TRUE(level == 0 || level == 70 || level == 128 || level == 178 || level == 220 ||
                                level == 255)
                        << when << ": " << x << "," << y << " shows " << std::hex << c;
                }
            }
    };
    onCube("before the dialog");
    editor::Command(frame_, IDM_GAMMA);
    const HWND d = ui::TopWindow();
    ui::Click(GetDlgItem(d, 113));
    onCube("after Preview");
    ui::Click(GetDlgItem(d, IDCANCEL));
    onCube("after Cancel");
}

// Merge from file reads what Open reads: a JPEG that the editor wrote comes into the stitch window, and the
// accepted join replaces the document's image as one undo step.
TEST_F(ImageOps, MergeFromFileTakesAJpegIntoTheStitchWindow)
{
    ASSERT_NO_FATAL_FAILURE(Open(docfiles::Pattern(48, 32, 24)));
    editor::Command(frame_, IDM_JPEG_SEQUENTIAL);
    ASSERT_TRUE(ui::TopWindow());
    SetWindowText(GetDlgItem(ui::TopWindow(), 1152), "C:\\second.jpg");
    PostMessage(ui::TopWindow(), WM_COMMAND, IDOK, 0);
    editor::Settle();
    for (int i = 0; i < 3 && ui::TopWindow() && ui::TopWindow() != frame_; ++i) {
        PostMessage(ui::TopWindow(), WM_COMMAND, IDOK, 0);
        editor::Settle();
    }
    ASSERT_TRUE(std::filesystem::exists(editor::DriveC() / "second.jpg"));

    editor::Command(frame_, IDM_MERGE_FILE);
    const HWND open = ui::TopWindow();
    ASSERT_EQ(docfiles::Title(open), "Open");
    SetDlgItemText(open, edt1, "C:\\second.jpg");
    PostMessage(open, WM_COMMAND, IDOK, 0);
    editor::Settle();
    const HWND stitch = FindWindow("STITCHCLASS", nullptr);
    ASSERT_TRUE(stitch) << "the JPEG was read";
    EXPECT_EQ(docfiles::Title(stitch).rfind("Merge Image [", 0), 0u) << docfiles::Title(stitch);
    EXPECT_FALSE(IsWindowEnabled(frame_)) << "the stitch window is modal";
    EXPECT_TRUE(GetMenu(stitch)) << "its menu";
    const HINSTANCE program = HINSTANCE(GetWindowWord(frame_, GWW_HINSTANCE));
    for (const char* name : {"QIVVIEWWNDPROC", "STITCHCBWNDPROC"})
        EXPECT_TRUE(GetProcAddress(program, name)) << name << " is exported";
    EXPECT_TRUE(ui::SavePng(ui::Shot(), (pictorix_test::PrivateHome() / "merge.png").string()));
    PostMessage(stitch, WM_COMMAND, 999, 0); // Manual stitch where the views lie
    editor::Settle();
    PostMessage(stitch, WM_COMMAND, 131, 0); // Accept
    editor::Settle();
    EXPECT_FALSE(IsWindow(stitch));
    EXPECT_TRUE(IsWindowEnabled(frame_));
    const Model joined = Pixels();
    EXPECT_GT(joined.width * joined.height, 48 * 32) << "the secondary image lies beyond the primary";
    editor::Command(frame_, IDM_UNDO);
    EXPECT_EQ(Pixels(), docfiles::WithoutColours(model_));
}

} // namespace
