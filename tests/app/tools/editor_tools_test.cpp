// The tools in the real editor, with real mouse messages: the tools box shown and pressed, shapes dragged in
// a document's pane, strokes, fills, selections, a floating piece and its drop, and Undo restoring the bytes.
#include "editor_fixture.h"

#include "commands.h"
#include "docwindow.h"
#include "qivmms.h"
#include "qivsel.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

using editor::Editor;
namespace fs = std::filesystem;

constexpr int W = 120, H = 90;

// A 24-bit BMP of a ramp with a dark band across it.
void WriteRamp(const fs::path& path)
{
    const int pitch = (W * 3 + 3) / 4 * 4;
    std::vector<unsigned char> bits(static_cast<std::size_t>(pitch) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            unsigned char* p = bits.data() + static_cast<std::size_t>(H - 1 - y) * pitch + 3 * x;
            const bool band = y >= 40 && y < 50;
            p[0] = band ? 10 : static_cast<unsigned char>(x * 2); // blue
            p[1] = band ? 10 : static_cast<unsigned char>(y * 2);
            p[2] = band ? 10 : 200;
        }
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](unsigned v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](unsigned short v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("BM", 2);
    u32(54 + unsigned(bits.size()));
    u32(0);
    u32(54);
    u32(40);
    u32(W);
    u32(H);
    u16(1);
    u16(24);
    u32(0);
    u32(unsigned(bits.size()));
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    f.write(reinterpret_cast<const char*>(bits.data()), std::streamsize(bits.size()));
}

std::vector<unsigned char> Pixels(MHANDLE image)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    std::vector<unsigned char> out(static_cast<std::size_t>(h.wWidth) * h.wHeight * 3);
    const RECT r{0, 0, h.wWidth, h.wHeight};
    QIV_MMS_READRECT1(image, &r, out.data(), MMS_FMT_STORED, static_cast<WORD>(h.wWidth * 3));
    return out;
}

struct Doc {
    HWND window{};
    HWND pane{};
    MHANDLE image() const { return static_cast<MHANDLE>(GetWindowLong(window, DOCWL_IMAGE)); }
};

Doc Active(HWND frame)
{
    Doc d;
    const HWND client = GetDlgItem(frame, IDW_MDICLIENT);
    d.window = HWND(static_cast<WORD>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)));
    for (int id : {PANE1_ID, PANE2_ID})
        if (const HWND p = GetDlgItem(d.window, id); p && IsWindowVisible(p))
            d.pane = p;
    return d;
}

// The centre of tool button i of the tools box, on the screen.
POINT ToolButton(HWND box, int i)
{
    return ui::ScreenPoint(box, {1 + 27 * (i % 2) + 12, 1 + 27 * (i / 2) + 12});
}

class Tools : public Editor {
protected:
    void SetUp() override
    {
        Editor::SetUp();
        WriteRamp(editor::DriveC() / "ramp.bmp");
        frame_ = editor::Start("C:\\ramp.bmp");
        ASSERT_TRUE(frame_);
        editor::Command(frame_, IDM_TOOLSBOX);
        box_ = GetDlgItem(frame_, IDW_TOOLSBOX);
        ASSERT_TRUE(box_ && IsWindowVisible(box_));
        doc_ = Active(frame_);
        ASSERT_TRUE(doc_.window && doc_.pane);
        original_ = Pixels(doc_.image());
    }
    void Choose(int tool)
    {
        ui::Click(ToolButton(box_, tool));
        editor::Settle();
    }
    POINT At(int x, int y) const { return ui::ScreenPoint(doc_.pane, {x, y}); }
    void Undo()
    {
        SendMessage(doc_.window, DCM_UNDO, 0, 0);
        editor::Settle();
    }

    HWND frame_{};
    HWND box_{};
    Doc doc_;
    std::vector<unsigned char> original_;
};

TEST_F(Tools, TheToolsBoxShowsItsPictureWithTheCurrentToolPressed)
{
    ui::Pump();
    EXPECT_TRUE(ui::SavePng(ui::Shot(), (fs::temp_directory_path() / "pictorix_tools_box.png").string()));
    // The selection tool is pressed: its button differs from the same place of the normal picture's hand.
    const ui::Screen shot = ui::Shot();
    const POINT select = ToolButton(box_, 0), hand = ToolButton(box_, 1);
    EXPECT_NE(shot.at(select.x - 11, select.y - 11), shot.at(hand.x - 11, hand.y - 11));
}

TEST_F(Tools, ARectangleDraggedInThePaneIsDrawnAndUndone)
{
    Choose(11); // rectangle
    ui::Drag(At(20, 20), At(60, 50), 6);
    editor::Settle();
    const std::vector<unsigned char> drawn = Pixels(doc_.image());
    ASSERT_NE(drawn, original_);
    // Every changed pixel lies on the outline from (20, 20) to (60, 50), in one colour: the foreground's.
    const std::size_t corner = (20u * W + 20u) * 3;
    int changed = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * W + x) * 3;
            if (std::equal(drawn.begin() + i, drawn.begin() + i + 3, original_.begin() + i))
                continue;
            ++changed;
            // The pen is as wide as the settings say; within 8 pixels of the edges.
            const bool onEdge = x >= 12 && x <= 68 && y >= 12 && y <= 58 && !(x > 28 && x < 52 && y > 28 && y < 42);
            ASSERT_TRUE(onEdge) << x << "," << y;
            ASSERT_TRUE(std::equal(drawn.begin() + i, drawn.begin() + i + 3, drawn.begin() + corner)) << x << "," << y;
        }
    EXPECT_GE(changed, 2 * 40 + 2 * 30);
    Undo();
    EXPECT_EQ(Pixels(doc_.image()), original_);
}

TEST_F(Tools, AConnectedFillPaintsTheBandOnly)
{
    Choose(5); // fill, connective with tolerance from the settings
    ui::Click(At(60, 45));
    editor::Settle();
    const std::vector<unsigned char> filled = Pixels(doc_.image());
    const std::size_t seed = (45u * W + 60u) * 3;
    ASSERT_FALSE(std::equal(filled.begin() + seed, filled.begin() + seed + 3, original_.begin() + seed));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * W + x) * 3;
            const auto& expected = y >= 40 && y < 50 ? filled : original_;
            const std::size_t j = y >= 40 && y < 50 ? seed : i;
            ASSERT_TRUE(std::equal(filled.begin() + i, filled.begin() + i + 3, expected.begin() + j)) << x << "," << y;
        }
    Undo();
    EXPECT_EQ(Pixels(doc_.image()), original_);
}

TEST_F(Tools, ARectangleSelectionLiftedMovedAndDroppedMovesThePixels)
{
    Choose(0); // selection, rectangle shape
    ui::Drag(At(10, 10), At(29, 19), 4);
    editor::Settle();
    RECT sel{};
    ASSERT_TRUE(QIV_SEL_GETSELECTIONRECT(static_cast<MHANDLE>(GetWindowLong(doc_.window, DOCWL_SELECTION)), &sel));
    EXPECT_EQ(sel.left, 10);
    EXPECT_EQ(sel.top, 10);
    EXPECT_EQ(sel.right, 30);
    EXPECT_EQ(sel.bottom, 20);
    // Lift with the tools box's button, then drag the piece with Move Frame (forced while it floats).
    ui::Click(ui::ScreenPoint(box_, {9, 229}));
    editor::Settle();
    ASSERT_NE(GetWindowWord(doc_.window, DOCWW_FLOAT), 0);
    ui::Drag(At(15, 15), At(65, 45), 5);
    editor::Settle();
    ui::Click(ui::ScreenPoint(box_, {27, 229})); // merge
    editor::Settle();
    EXPECT_EQ(GetWindowWord(doc_.window, DOCWW_FLOAT), 0);
    const std::vector<unsigned char> after = Pixels(doc_.image());
    // The piece's top-left pixel now stands at (60, 40).
    const std::size_t from = (10u * W + 10u) * 3, to = (40u * W + 60u) * 3;
    EXPECT_EQ(after[to], original_[from]);
    EXPECT_EQ(after[to + 1], original_[from + 1]);
    EXPECT_EQ(after[to + 2], original_[from + 2]);
}

} // namespace
