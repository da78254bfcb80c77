// The PDF printer driver: it describes its printer from its settings, writes each job as a PDF file in the
// output folder (one packed raster a page), and offers its settings through ExtDeviceMode and DeviceMode.
#include "pdf_driver.h"

#include "export_guard.h"
#include "gdi/printer.h"
#include "kernel/paths.h"
#include "pdf_job.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace pdfdrv {

HINSTANCE g_instance{};

namespace {

constexpr int kResolutions[] = {75, 150, 300, 600};

int PaperPixels(double inches, int dpi)
{
    return static_cast<int>(std::lround(inches * dpi));
}

void Describe(const Settings& s, gdi::PrinterDescription& out)
{
    // A4 is 210 x 297 mm, Letter 8.5 x 11 inches; the whole sheet is printable.
    const double w = s.paper == DMPAPER_LETTER ? 8.5 : 210.0 / 25.4;
    const double h = s.paper == DMPAPER_LETTER ? 11.0 : 297.0 / 25.4;
    const bool landscape = s.orientation == DMORIENT_LANDSCAPE;
    out.dpiX = s.dpiX;
    out.dpiY = s.dpiY;
    out.widthPixels = PaperPixels(landscape ? h : w, s.dpiX);
    out.heightPixels = PaperPixels(landscape ? w : h, s.dpiY);
    out.paperWidthPixels = out.widthPixels;
    out.paperHeightPixels = out.heightPixels;
    out.offsetX = out.offsetY = 0;
    out.depth = s.bitsPixel == 1 ? 1 : 24;
    out.bitsPixel = s.bitsPixel;
    out.paper = s.paper;
    out.orientation = s.orientation;
}

// The job being written, and its printer.
struct Job {
    std::unique_ptr<printer::PdfJob> file;
    gdi::PrinterDescription printer;
};
Job g_job;

std::string SafeName(const std::string& document)
{
    std::string name;
    for (char c : document) {
        const auto u = static_cast<unsigned char>(c);
        name += (u < 32 || std::strchr("\\/:*?\"<>|", c)) ? '_' : c;
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    if (name.size() > 80)
        name.resize(80);
    return name.empty() ? std::string("Print job") : name;
}

std::string FreeTarget(const std::string& folder, const std::string& stem)
{
    for (int n = 1; n < 1000; ++n) {
        std::string name = folder + stem + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + ".pdf";
        OFSTRUCT of{};
        if (OpenFile(name.c_str(), &of, OF_EXIST) == HFILE_ERROR)
            return name;
    }
    return {};
}

bool Begin(const std::string&, const std::string& document, const std::string&, const gdi::PrinterDescription& p)
{
    g_job.file.reset();
    g_job.printer = p;
    const std::string target = FreeTarget(OutputFolder(), SafeName(document));
    if (target.empty())
        return false;
    g_job.file = std::make_unique<printer::PdfJob>(target);
    if (!g_job.file->ok()) {
        g_job.file.reset();
        return false;
    }
    return true;
}

// Pages arrive as the page pixmap holds them: 1-bit pixels a byte each (0 black, 1 white), 24-bit pixels blue,
// green, red. The file wants packed bits (1 white) and red, green, blue; this is the one place they meet.
bool Page(int width, int height, int depth, int stride, std::span<const std::uint8_t> pixels)
{
    if (!g_job.file)
        return false;
    printer::PageRaster page;
    page.width = width;
    page.height = height;
    page.dpiX = g_job.printer.dpiX;
    page.dpiY = g_job.printer.dpiY;
    page.paper = g_job.printer.paper == DMPAPER_LETTER ? printer::Paper::Letter : printer::Paper::A4;
    page.orientation = g_job.printer.orientation == DMORIENT_LANDSCAPE ? printer::Orientation::Landscape
                                                                       : printer::Orientation::Portrait;
    std::vector<std::uint8_t> out;
    if (depth == 1) {
        page.depth = 1;
        page.stride = (width + 7) / 8;
        out.assign(static_cast<size_t>(page.stride) * height, 0);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* in = pixels.data() + static_cast<size_t>(y) * stride;
            std::uint8_t* o = out.data() + static_cast<size_t>(y) * page.stride;
            for (int x = 0; x < width; ++x)
                if (in[x])
                    o[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
        }
    } else {
        page.depth = 24;
        page.stride = width * 3;
        out.resize(static_cast<size_t>(page.stride) * height);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* in = pixels.data() + static_cast<size_t>(y) * stride;
            std::uint8_t* o = out.data() + static_cast<size_t>(y) * page.stride;
            for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
                o[3 * x] = in[3 * x + 2];
                o[3 * x + 1] = in[3 * x + 1];
                o[3 * x + 2] = in[3 * x];
            }
        }
    }
    page.pixels = out;
    return g_job.file->AddPage(page);
}

void End()
{
    if (g_job.file)
        g_job.file->Finish();
    g_job.file.reset();
}

void Abort()
{
    if (g_job.file)
        g_job.file->Abort();
    g_job.file.reset();
}

std::string HostEnv(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

bool IsValidBits(int bits)
{
    return bits == 1 || bits == 3 || bits == 4 || bits == 8 || bits == 24;
}

bool IsValidResolution(int dpi)
{
    for (int r : kResolutions)
        if (r == dpi)
            return true;
    return false;
}

Settings StoredSettings(const std::string& device)
{
    Settings s;
    const char* section = device.c_str();
    const int paper = static_cast<int>(GetPrivateProfileInt(section, "Paper", s.paper, kSettingsFile));
    const int orientation =
        static_cast<int>(GetPrivateProfileInt(section, "Orientation", s.orientation, kSettingsFile));
    const int dpiX = static_cast<int>(GetPrivateProfileInt(section, "ResolutionX", s.dpiX, kSettingsFile));
    const int dpiY = static_cast<int>(GetPrivateProfileInt(section, "ResolutionY", s.dpiY, kSettingsFile));
    const int bits = static_cast<int>(GetPrivateProfileInt(section, "Bits", s.bitsPixel, kSettingsFile));
    if (paper == DMPAPER_A4 || paper == DMPAPER_LETTER)
        s.paper = paper;
    if (orientation == DMORIENT_PORTRAIT || orientation == DMORIENT_LANDSCAPE)
        s.orientation = orientation;
    if (IsValidResolution(dpiX) && IsValidResolution(dpiY)) {
        s.dpiX = dpiX;
        s.dpiY = dpiY;
    }
    if (IsValidBits(bits))
        s.bitsPixel = bits;
    return s;
}

void StoreSettings(const std::string& device, const Settings& s)
{
    const char* section = device.c_str();
    WritePrivateProfileString(section, "Paper", std::to_string(s.paper).c_str(), kSettingsFile);
    WritePrivateProfileString(section, "Orientation", std::to_string(s.orientation).c_str(), kSettingsFile);
    WritePrivateProfileString(section, "ResolutionX", std::to_string(s.dpiX).c_str(), kSettingsFile);
    WritePrivateProfileString(section, "ResolutionY", std::to_string(s.dpiY).c_str(), kSettingsFile);
    WritePrivateProfileString(section, "Bits", std::to_string(s.bitsPixel).c_str(), kSettingsFile);
}

Settings FromDevMode(const DEVMODE& mode, Settings s)
{
    if ((mode.dmFields & DM_PAPERSIZE) && (mode.dmPaperSize == DMPAPER_A4 || mode.dmPaperSize == DMPAPER_LETTER))
        s.paper = mode.dmPaperSize;
    if ((mode.dmFields & DM_ORIENTATION) &&
        (mode.dmOrientation == DMORIENT_PORTRAIT || mode.dmOrientation == DMORIENT_LANDSCAPE))
        s.orientation = mode.dmOrientation;
    if ((mode.dmFields & DM_PRINTQUALITY) && IsValidResolution(mode.dmPrintQuality))
        s.dpiX = mode.dmPrintQuality;
    if ((mode.dmFields & DM_YRESOLUTION) && IsValidResolution(mode.dmYResolution))
        s.dpiY = mode.dmYResolution;
    if (mode.dmDriverExtra >= sizeof(DriverExtra)) {
        DriverExtra extra;
        std::memcpy(&extra, reinterpret_cast<const BYTE*>(&mode) + mode.dmSize, sizeof extra);
        if (IsValidBits(extra.bitsPixel))
            s.bitsPixel = extra.bitsPixel;
    }
    return s;
}

// Callers may keep the record inside packed records of their own, so it is read and written through an
// aligned copy of the record and this driver's extra bytes.
struct AlignedDevMode {
    alignas(DEVMODE) BYTE bytes[sizeof(DEVMODE) + sizeof(DriverExtra)]{};
    DEVMODE& mode() { return *reinterpret_cast<DEVMODE*>(bytes); }
};

Settings FromGivenDevMode(const DEVMODE* given, Settings s)
{
    AlignedDevMode copy;
    std::memcpy(copy.bytes, given, sizeof(DEVMODE));
    DEVMODE& mode = copy.mode();
    if (mode.dmSize == sizeof(DEVMODE) && mode.dmDriverExtra >= sizeof(DriverExtra))
        std::memcpy(copy.bytes + sizeof(DEVMODE), reinterpret_cast<const BYTE*>(given) + sizeof(DEVMODE),
                    sizeof(DriverExtra));
    else
        mode.dmDriverExtra = 0;
    return FromDevMode(mode, s);
}

void ToDevMode(const Settings& s, const std::string& device, DEVMODE& out)
{
    std::memset(&out, 0, sizeof(DEVMODE) + sizeof(DriverExtra));
    std::strncpy(out.dmDeviceName, device.c_str(), CCHDEVICENAME - 1);
    out.dmSpecVersion = DM_SPECVERSION;
    out.dmDriverVersion = 0x0100;
    out.dmSize = sizeof(DEVMODE);
    out.dmDriverExtra = sizeof(DriverExtra);
    out.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLOR | DM_COPIES;
    out.dmOrientation = static_cast<std::int16_t>(s.orientation);
    out.dmPaperSize = static_cast<std::int16_t>(s.paper);
    out.dmCopies = 1;
    out.dmPrintQuality = static_cast<std::int16_t>(s.dpiX);
    out.dmYResolution = static_cast<std::int16_t>(s.dpiY);
    out.dmColor = static_cast<std::int16_t>(s.bitsPixel == 1 ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR);
    const DriverExtra extra{static_cast<WORD>(s.bitsPixel)};
    std::memcpy(reinterpret_cast<BYTE*>(&out) + sizeof(DEVMODE), &extra, sizeof extra);
}

std::string OutputFolder()
{
    namespace fs = std::filesystem;
    fs::path folder = HostEnv("PICTORIX_PRINT_DIR");
    if (folder.empty()) {
        const fs::path home = HostEnv("HOME");
        fs::path documents = HostEnv("XDG_DOCUMENTS_DIR");
        if (documents.empty() && !home.empty())
            documents = home / "Documents";
        std::error_code ec;
        folder = !documents.empty() && fs::is_directory(documents, ec) ? documents : home;
    }
    std::string dos = win::kernel::DosPathOf(folder);
    if (!dos.empty() && dos.back() != '\\')
        dos += '\\';
    return dos;
}

} // namespace pdfdrv

using namespace pdfdrv;

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    return edge::Guarded(
        [&]() -> BOOL {
            g_instance = instance;
            gdi::PrintService service;
            service.describe = [](const std::string& device, const std::string&, const DEVMODE* mode,
                                  gdi::PrinterDescription& out) {
                Settings s = StoredSettings(device);
                if (mode)
                    s = FromGivenDevMode(mode, s);
                Describe(s, out);
                return true;
            };
            service.begin = Begin;
            service.page = Page;
            service.end = End;
            service.abort = Abort;
            gdi::RegisterPrintDriver(kDriverName, std::move(service));
            return TRUE;
        },
        [] { return FALSE; });
}

extern "C" int WEP(int)
{
    return edge::Guarded(
        [&]() -> int {
            gdi::RegisterPrintDriver(kDriverName, {});
            return 1;
        },
        [] { return 1; });
}

int ExtDeviceMode(HWND owner, HMODULE, DEVMODE* out, LPCSTR device, LPCSTR, DEVMODE* in, LPCSTR, WORD mode)
{
    return edge::Guarded(
        [&]() -> int {
            const std::string name = device ? device : "";
            if (mode == 0)
                return static_cast<int>(sizeof(DEVMODE) + sizeof(DriverExtra));
            Settings s = StoredSettings(name);
            if ((mode & DM_MODIFY) && in)
                s = FromGivenDevMode(in, s);
            if ((mode & DM_PROMPT) && !RunSetupDialog(owner, name, s))
                return IDCANCEL;
            if ((mode & DM_COPY) && out) {
                AlignedDevMode copy;
                ToDevMode(s, name, copy.mode());
                std::memcpy(out, copy.bytes, sizeof copy.bytes);
            }
            if (mode & DM_UPDATE)
                StoreSettings(name, s);
            return IDOK;
        },
        [] { return -1; });
}

void DeviceMode(HWND owner, HMODULE, LPCSTR device, LPCSTR)
{
    edge::Guarded(
        [&] {
            const std::string name = device ? device : "";
            Settings s = StoredSettings(name);
            if (RunSetupDialog(owner, name, s))
                StoreSettings(name, s);
        },
        [] {});
}
