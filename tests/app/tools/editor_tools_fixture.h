// The real editor with a ramp image opened at 1, 8 or 24 bits, in memory or file-backed, its tools box shown,
// and the helpers of the tools' editor tests: pixels read back, tool buttons, points of the pane, a pasted DIB.
#pragma once

#include "clipboard_picture.h"
#include "editor_fixture.h"

#include "commands.h"
#include "docwindow.h"
#include "qivdlg.h"
#include "qivmms.h"
#include "qivsel.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace tooledit {

using editor::Editor;
namespace fs = std::filesystem;

constexpr int W = 120, H = 90;

// The ramp's value at a pixel in the nominal form of a depth: an index, or 0x00RRGGBB. A dark band runs across.
inline unsigned Value(int bits, int x, int y)
{
    const bool band = y >= 40 && y < 50;
    if (bits == 1)
        return band ? 0 : 1;
    if (bits == 8)
        return band ? 3 : 64 + (x + y) % 128;
    return band ? 0x0A0A0Au : (200u << 16) | (unsigned(y * 2) << 8) | unsigned(x * 2);
}

// A BMP of the ramp at 1, 8 or 24 bits (an 8-bit one with a gray ramp for its colours).
inline void WriteRamp(const fs::path& path, int bits)
{
    const int pitch = (W * bits + 31) / 32 * 4;
    const int colours = bits == 24 ? 0 : 1 << bits;
    std::vector<unsigned char> bits_(static_cast<std::size_t>(pitch) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            unsigned char* row = bits_.data() + static_cast<std::size_t>(H - 1 - y) * pitch;
            const unsigned v = Value(bits, x, y);
            if (bits == 24) {
                unsigned char* pixel = row + 3 * static_cast<std::size_t>(x);
                pixel[0] = static_cast<unsigned char>(v);
                pixel[1] = static_cast<unsigned char>(v >> 8);
                pixel[2] = static_cast<unsigned char>(v >> 16);
            } else if (bits == 8) {
                row[x] = static_cast<unsigned char>(v);
            } else if (v) {
                row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
            }
        }
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](unsigned v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](unsigned short v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const unsigned offset = 54 + 4 * colours;
    f.write("BM", 2);
    u32(offset + unsigned(bits_.size()));
    u32(0);
    u32(offset);
    u32(40);
    u32(W);
    u32(H);
    u16(1);
    u16(static_cast<unsigned short>(bits));
    u32(0);
    u32(unsigned(bits_.size()));
    u32(2835);
    u32(2835);
    u32(colours);
    u32(0);
    for (int i = 0; i < colours; ++i) {
        const unsigned char g = static_cast<unsigned char>(colours == 2 ? i * 255 : i);
        const unsigned char entry[4] = {g, g, g, 0};
        f.write(reinterpret_cast<const char*>(entry), 4);
    }
    f.write(reinterpret_cast<const char*>(bits_.data()), std::streamsize(bits_.size()));
}

// The image's pixels, one value each: the index, or 0x00RRGGBB.
inline std::vector<unsigned> Pixels(MHANDLE image)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    const int step = h.wStoreBits == 24 ? 3 : 1;
    std::vector<unsigned char> row(static_cast<std::size_t>(h.wWidth) * step + 4);
    std::vector<unsigned> out;
    for (int y = 0; y < h.wHeight; ++y) {
        const RECT r{0, y, h.wWidth, y + 1};
        QIV_MMS_READRECT(image, &r, row.data(), MMS_FMT_NOMINAL);
        for (std::size_t x = 0; x < h.wWidth; ++x)
            out.push_back(step == 3 ? (unsigned(row[3 * x]) << 16 | unsigned(row[3 * x + 1]) << 8 | row[3 * x + 2])
                                    : row[x]);
    }
    return out;
}

struct Doc {
    HWND window{};
    HWND pane{};
    MHANDLE image() const { return static_cast<MHANDLE>(GetWindowLong(window, DOCWL_IMAGE)); }
};

inline Doc Active(HWND frame)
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
inline POINT ToolButton(HWND box, int i)
{
    return ui::ScreenPoint(box, {1 + 27 * (i % 2) + 12, 1 + 27 * (i / 2) + 12});
}

// The tools box's lift and merge buttons, in its client area.
constexpr POINT kLiftButton{9, 229}, kMergeButton{27, 229};

struct Case {
    int bits;
    bool file;
};

class Tools : public Editor, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        Editor::SetUp();
        bits_ = GetParam().bits;
        WriteRamp(editor::DriveC() / "ramp.bmp", bits_);
        PrepareSettings();
        frame_ = editor::Start();
        ASSERT_TRUE(frame_);
        // A heap with less room than the image memory manager keeps in reserve sends the image to a file.
        if (GetParam().file) {
            constexpr unsigned long long kLarge = 1ull << 30;
            win::testing::SetMemoryBudget(kLarge);
            win::testing::SetMemoryBudget(kLarge - GetFreeSpace(0) + 0x50000);
        }
        SendMessage(frame_, 0x465, 0, reinterpret_cast<LPARAM>("C:\\ramp.bmp"));
        editor::Settle();
        editor::Command(frame_, IDM_TOOLSBOX);
        box_ = GetDlgItem(frame_, IDW_TOOLSBOX);
        ASSERT_TRUE(box_ && IsWindowVisible(box_));
        doc_ = Active(frame_);
        ASSERT_TRUE(doc_.window && doc_.pane);
        if (GetParam().file) {
            IMGHEADEREXT h{};
            QIV_MMS_GETIMGHEADEREXT(doc_.image(), &h);
            ASSERT_EQ(MmsKind(h.mhBits), MMS_KIND_FILE);
        }
        original_ = Pixels(doc_.image());
    }
    void TearDown() override
    {
        Editor::TearDown();
        win::testing::SetMemoryBudget(0);
    }
    // Runs before the editor starts: a fixture may leave a settings file for it here (EditSettings).
    virtual void PrepareSettings() {}
    // The settings file of a first run, changed by edit, for the next start.
    static void EditSettings(const std::function<void(DLGENVI&)>& edit)
    {
        const HWND first = editor::Start();
        ASSERT_TRUE(first);
        editor::Close(first);
        const fs::path ini = editor::ProgramFolder() / "PICTORIX.INI";
        std::vector<char> bytes;
        {
            std::ifstream in(ini, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ASSERT_GE(bytes.size(), sizeof(DLGENVI));
        DLGENVI e{};
        std::memcpy(&e, bytes.data(), sizeof e);
        edit(e);
        std::memcpy(bytes.data(), &e, sizeof e);
        std::ofstream(ini, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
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
    void Select(RECT r)
    {
        Choose(0);
        ui::Drag(At(r.left, r.top), At(r.right - 1, r.bottom - 1), 4);
        editor::Settle();
    }
    unsigned At(const std::vector<unsigned>& p, int x, int y) const { return p[static_cast<std::size_t>(y) * W + x]; }

    int bits_ = 24;
    HWND frame_{};
    HWND box_{};
    Doc doc_;
    std::vector<unsigned> original_;
};

// The tools' fixture with an editor that starts with the settings that Edit changes.
template <void (*Edit)(DLGENVI&)>
class WithSettings : public Tools {
protected:
    void PrepareSettings() override { EditSettings(Edit); }
};

using clipboard::PasteValue;
using clipboard::PutDibOnClipboard;

} // namespace tooledit
