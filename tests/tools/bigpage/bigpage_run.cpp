// A 4960 x 7016 true-colour page (A4 at 600 dpi, 100 MB of pixels) in the real editor with a global heap of 8 MB,
// so that the image lives in temporary files: it is opened, sharpened, turned a quarter clockwise and saved over
// its file. The saved file must hold exactly the document's pixels, the turn must have moved the sharpened
// pixels where it should, and the process must stay under 80 MB resident throughout. Long, so it is a program
// that `./check bench` runs, not a test of `./check`.
#include "commands.h"
#include "document_files.h"
#include "editor_fixture.h"

#include "qivmms.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 4960, kHeight = 7016;
constexpr unsigned long long kHeap = 8ull << 20;
constexpr double kResidentLimitMB = 80;
constexpr WORD kRotateCommand = 3050;             // Image > Geometry > Rotate...
constexpr WORD kRotate90 = 102, kClockwise = 109; // its angle and direction buttons
const int kSampleRows[] = {0, 1, kHeight / 2, kHeight - 2,
                           kHeight - 1}; // rows of the sharpened page checked after the turn

// The peak resident size of this process so far, in megabytes.
double PeakResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

void Put32(std::ofstream& out, std::uint32_t v)
{
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}

// The page as a 24-bit BMP, written a row at a time: smooth gradients with fine detail for the sharpening.
void WritePage(const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t stride = kWidth * 3, bytes = stride * kHeight;
    out.write("BM", 2);
    Put32(out, 54 + bytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, kWidth);
    Put32(out, kHeight);
    Put32(out, 1 | (24 << 16));
    Put32(out, 0);
    Put32(out, bytes);
    Put32(out, 23622);
    Put32(out, 23622);
    Put32(out, 0);
    Put32(out, 0);
    std::vector<char> row(stride);
    for (int line = kHeight - 1; line >= 0; --line) {
        for (int x = 0; x < kWidth; ++x) {
            char* pixel = row.data() + 3 * std::size_t(x);
            pixel[0] = char((x / 4 + line / 9 + ((x ^ line) & 15)) & 255);
            pixel[1] = char((line / 5 + (x * line >> 12)) & 255);
            pixel[2] = char((x / 7 + 3 * ((x + line) & 7)) & 255);
        }
        out.write(row.data(), stride);
    }
}

MHANDLE Image(HWND doc)
{
    return docfiles::DocImage(doc);
}

// Lets the editor work until `done` holds; false after `seconds`.
bool RunUntil(const std::function<bool()>& done, double seconds = 600)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        editor::Settle();
    }
    editor::Settle();
    return true;
}

// The rectangle's pixels as red, green, blue, row after row (the image memory pads each row to 4 bytes).
std::vector<BYTE> ReadRect(MHANDLE image, RECT rc)
{
    const size_t row = static_cast<size_t>(rc.right - rc.left) * 3, pitch = (row + 3) / 4 * 4;
    const size_t rows = static_cast<size_t>(rc.bottom - rc.top);
    std::vector<BYTE> padded(pitch * rows), bytes;
    if (IsFailure(QIV_MMS_READRECT(image, &rc, padded.data(), MMS_FMT_BYTE)))
        return bytes;
    bytes.reserve(row * rows);
    for (size_t y = 0; y < rows; ++y)
        bytes.insert(bytes.end(), padded.begin() + static_cast<std::ptrdiff_t>(y * pitch),
                     padded.begin() + static_cast<std::ptrdiff_t>(y * pitch + row));
    return bytes;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

class BigPage : public editor::Editor {};

TEST_F(BigPage, OpenSharpenTurnSaveInEightMegabytes)
{
    const std::filesystem::path file = editor::DriveC() / "big.bmp";
    WritePage(file);
    win::testing::SetMemoryBudget(kHeap);
    win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord& box) {
        std::printf("message: %s\n", box.text.c_str());
        return (box.style & MB_TYPEMASK) == MB_OK ? IDOK : IDYES;
    });
    ui::UseScreen(1024, 768, 24);

    auto start = std::chrono::steady_clock::now();
    const HWND frame = editor::Start("C:\\big.bmp");
    ASSERT_TRUE(frame);
    HWND doc{};
    ASSERT_TRUE(RunUntil([&] {
        const std::vector<HWND> docs = docfiles::Documents(frame);
        doc = docs.empty() ? HWND{} : docs[0];
        return doc != HWND{};
    }));
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(Image(doc), &h);
    ASSERT_EQ(h.wWidth, kWidth);
    ASSERT_EQ(h.wHeight, kHeight);
    ASSERT_EQ(MmsKind(h.mhBits), MMS_KIND_FILE) << "the page should not fit the heap";
    std::printf("opened in %.1f s\n", Seconds(start));

    start = std::chrono::steady_clock::now();
    const MHANDLE opened = Image(doc);
    const std::vector<BYTE> before = ReadRect(opened, {0, kHeight / 2, kWidth, kHeight / 2 + 1});
    editor::Command(frame, IDM_SHARPEN1);
    ASSERT_TRUE(RunUntil([&] { return Image(doc) != opened; })) << "the sharpening did not finish";
    std::vector<std::vector<BYTE>> sharpened;
    for (int row : kSampleRows)
        sharpened.push_back(ReadRect(Image(doc), {0, row, kWidth, row + 1}));
    EXPECT_NE(sharpened[2], before) << "the sharpening changed nothing";
    std::printf("sharpened in %.1f s\n", Seconds(start));

    start = std::chrono::steady_clock::now();
    const MHANDLE unturned = Image(doc);
    PostMessage(frame, WM_COMMAND, kRotateCommand, 0);
    HWND dialog{};
    ASSERT_TRUE(RunUntil([&] { return (dialog = FindWindow(nullptr, "Rotate By Angle")) != HWND{}; }, 30));
    SendMessage(dialog, WM_COMMAND, kRotate90, 0);
    SendMessage(dialog, WM_COMMAND, kClockwise, 0);
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(RunUntil([&] { return Image(doc) != unturned; })) << "the turn did not finish";
    QIV_MMS_GETIMGHEADEREXT(Image(doc), &h);
    ASSERT_EQ(h.wWidth, kHeight);
    ASSERT_EQ(h.wHeight, kWidth);
    std::printf("turned in %.1f s\n", Seconds(start));
    // Clockwise, row r of the page becomes column height - 1 - r, read from the top down.
    for (size_t i = 0; i < std::size(kSampleRows); ++i) {
        const int column = kHeight - 1 - kSampleRows[i];
        EXPECT_TRUE(ReadRect(Image(doc), {column, 0, column + 1, kWidth}) == sharpened[i])
            << "row " << kSampleRows[i] << " of the sharpened page is not column " << column;
    }

    start = std::chrono::steady_clock::now();
    const auto written = std::filesystem::last_write_time(file);
    editor::Command(frame, IDM_SAVE);
    ASSERT_TRUE(RunUntil([&] {
        std::error_code error;
        return std::filesystem::last_write_time(file, error) != written &&
               std::filesystem::file_size(file, error) == 54 + std::uintmax_t{kWidth} * 3 * kHeight;
    })) << "the save did not finish";
    std::printf("saved in %.1f s\n", Seconds(start));

    // The file holds the document's pixels, bottom-up, blue first.
    std::ifstream in(file, std::ios::binary);
    in.seekg(54);
    std::vector<char> row(static_cast<size_t>(kHeight) * 3);
    int differing = 0;
    for (int line = kWidth - 1; line >= 0 && in.read(row.data(), std::streamsize(row.size())); --line) {
        const std::vector<BYTE> pixels = ReadRect(Image(doc), {0, line, kHeight, line + 1});
        ASSERT_EQ(pixels.size(), row.size());
        for (std::size_t x = 0; x < kHeight; ++x)
            if (BYTE(row[3 * x]) != pixels[3 * x + 2] || BYTE(row[3 * x + 1]) != pixels[3 * x + 1] ||
                BYTE(row[3 * x + 2]) != pixels[3 * x]) {
                ++differing;
                break;
            }
    }
    EXPECT_TRUE(in) << "the saved file is short";
    EXPECT_EQ(differing, 0) << "rows of the saved file differ from the document";

    const double peak = PeakResidentMB();
    std::printf("peak resident %.1f MB (limit %.0f MB) for a %.0f MB image\n", peak, kResidentLimitMB,
                kWidth * 3.0 * kHeight / (1 << 20));
    EXPECT_LT(peak, kResidentLimitMB);
    std::filesystem::remove(file);
}

} // namespace
