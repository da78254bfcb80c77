// Printing in tests: images, the PDF printer's settings and output, and rendering pages back with pdftocairo.
#include "print_support.h"

#include "private_home.h"

#include <windows.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace prttest {

namespace {

// Shared by UseOutputFolder and Jobs. The path is empty until UseOutputFolder has run, and listing
// an empty path throws, so that call comes first.
fs::path& Folder()
{
    static fs::path folder;
    return folder;
}

} // namespace

RECT InkBox(const Page& page)
{
    // The box starts inside out, so the first ink pixel sets all four edges. A single pixel at (4,
    // 7) gives {4, 7, 5, 8}.
    RECT box{page.width, page.height, 0, 0};
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (!(page.at(x, y) == Rgb{})) {
                box.left = std::min<int>(box.left, x);
                box.top = std::min<int>(box.top, y);
                box.right = std::max<int>(box.right, x + 1);
                box.bottom = std::max<int>(box.bottom, y + 1);
            }
    // Ink in column 0 already makes right 1, so 0 means no ink was found. Without this step a
    // blank page would return the inside-out starting box.
    if (box.right == 0)
        box = RECT{0, 0, 0, 0};
    return box;
}

// Moves the printer, through the environment variable, and Jobs, through Folder(), to the same new
// directory. If only one of them changed, the tests would count files in the wrong place.
fs::path UseOutputFolder()
{
    static int n = 0;
    Folder() = pictorix_test::PrivateHome() / ("print-" + std::to_string(++n));
    // The counter restarts with each run of the program, so a folder of the same name may hold
    // files from an earlier run.
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    ::setenv("PICTORIX_PRINT_DIR", Folder().c_str(), 1);
    return Folder();
}

std::vector<fs::path> Jobs()
{
    std::vector<fs::path> files;
    // Subfolders count as entries too, and the order is unspecified; rely on the position of an
    // entry only when there is just one.
    for (const auto& e : fs::directory_iterator(Folder()))
        files.push_back(e.path());
    return files;
}

void SetPrinter(int dpiX, int dpiY, int bits, bool letter, bool landscape)
{
    // All five keys are written on every call, so no setting carries over from an earlier test,
    // including paper and orientation when they are left at their defaults.
    const char* f = "PDFPRINT.INI";
    WritePrivateProfileString("PDF Printer", "ResolutionX", std::to_string(dpiX).c_str(), f);
    WritePrivateProfileString("PDF Printer", "ResolutionY", std::to_string(dpiY).c_str(), f);
    WritePrivateProfileString("PDF Printer", "Bits", std::to_string(bits).c_str(), f);
    WritePrivateProfileString("PDF Printer", "Paper", letter ? "1" : "9", f);
    WritePrivateProfileString("PDF Printer", "Orientation", landscape ? "2" : "1", f);
}

namespace {

MHANDLE Allocate(int width, int height, int dpiX, int dpiY, int bits, WORD flags)
{
    IMGINFOEXT info{};
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    info.header.wBitsPixel = static_cast<WORD>(bits);
    info.header.wXResolution = static_cast<WORD>(dpiX);
    info.header.wYResolution = static_cast<WORD>(dpiY);
    info.header.wFlags = flags;
    QIV_MMS_SETDEFAULTEXT(&info.header);
    // The fields are set again because the call above fills in defaults in the same structure;
    // this way the values asked for hold whatever it changed. Sizes must fit a WORD, or the casts
    // cut them.
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    info.header.wBitsPixel = static_cast<WORD>(bits);
    info.header.wXResolution = static_cast<WORD>(dpiX);
    info.header.wYResolution = static_cast<WORD>(dpiY);
    info.header.wFlags = flags;
    return QIV_MMS_ALLOCIMGEXT(&info);
}

} // namespace

MHANDLE MakeRgb(int width, int height, int dpiX, int dpiY, Rgb (*f)(int, int))
{
    const MHANDLE image = Allocate(width, height, dpiX, dpiY, 24, 0);
    // One row, three bytes a pixel and no padding, reused for each line. Its byte count is passed
    // as a WORD, so the width can be at most 65535 / 3 = 21845.
    std::vector<BYTE> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = f(x, y);
            BYTE* pixel = row.data() + 3 * std::size_t(x);
            pixel[0] = c.r;
            pixel[1] = c.g;
            pixel[2] = c.b;
        }
        const RECT rc{0, y, width, y + 1};
        QIV_MMS_WRITERECT1(image, &rc, row.data(), MMS_FMT_STORED, 0, 0, static_cast<WORD>(row.size()));
    }
    return image;
}

MHANDLE MakeGray(int width, int height, int dpi, int level)
{
    const MHANDLE image = Allocate(width, height, dpi, dpi, 8, IMGF_GRAY);
    // The rows are identical, so one buffer is filled once and written height times. Level 0 is
    // black and 255 is white.
    std::vector<BYTE> row(static_cast<size_t>(width), static_cast<BYTE>(level));
    for (int y = 0; y < height; ++y) {
        const RECT rc{0, y, width, y + 1};
        QIV_MMS_WRITERECT1(image, &rc, row.data(), MMS_FMT_STORED, 0, 0, static_cast<WORD>(row.size()));
    }
    return image;
}

HGLOBAL DefaultRecord(WORD halftone, WORD sizeMode, bool center)
{
    const HGLOBAL record = QIV_PRT_SETUPDEFPRT();
    // With no record to lock, the null handle goes back to the caller unchanged. Otherwise the
    // caller owns the record and frees it with QIV_PRT_FREEPRT.
    if (auto* p = static_cast<PRTPARAM*>(GlobalLock(record))) {
        p->wHalftone = halftone;
        p->wSizeMode = sizeMode;
        p->bCenter = center ? 1 : 0;
        GlobalUnlock(record);
    }
    return record;
}

} // namespace prttest
