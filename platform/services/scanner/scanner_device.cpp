// The simulated scanner. It answers the packed command frames that reach it by IOCTL: a 4-byte real-mode address of
// the frame, whose data blocks it reads and writes in DOS memory. Its state (window, tables, feeder, scan in
// progress) outlives the opening and closing of the device around every command.
#include "scanner_device.h"

#include "export_guard.h"
#include "kernel/devices.h"
#include "kernel/paths.h"

#include <win/dos.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>

namespace win::scanner {

namespace {

uint16_t Get16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t Get32(const uint8_t* p)
{
    return uint32_t(Get16(p)) | uint32_t(Get16(p + 2)) << 16;
}
void Put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v)
{
    Put16(p, uint16_t(v));
    Put16(p + 2, uint16_t(v >> 16));
}

// An RGB picture at 300 dpi.
struct Page {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// Reads a binary PPM (P6) or PGM (P5) with a maximum of at most 255.
std::optional<Page> ReadPnm(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    auto token = [&in]() -> std::string {
        std::string t;
        int c;
        while ((c = in.get()) != EOF) {
            if (c == '#') {
                while ((c = in.get()) != EOF && c != '\n') {
                }
                continue;
            }
            if (std::isspace(c)) {
                if (!t.empty())
                    break;
                continue;
            }
            t += char(c);
            if (t.size() > 12)
                return {};
        }
        return t;
    };
    const std::string magic = token();
    if (magic != "P6" && magic != "P5")
        return std::nullopt;
    const int w = std::atoi(token().c_str()), h = std::atoi(token().c_str()), max = std::atoi(token().c_str());
    if (w <= 0 || h <= 0 || w > 20000 || h > 20000 || max <= 0 || max > 255)
        return std::nullopt;
    const int channels = magic == "P6" ? 3 : 1;
    std::vector<uint8_t> raw(size_t(w) * h * channels);
    if (!in.read(reinterpret_cast<char*>(raw.data()), std::streamsize(raw.size())))
        return std::nullopt;
    Page p{w, h, {}};
    if (channels == 3) {
        p.rgb = std::move(raw);
    } else {
        p.rgb.resize(raw.size() * 3);
        for (size_t i = 0; i < raw.size(); ++i)
            p.rgb[3 * i] = p.rgb[3 * i + 1] = p.rgb[3 * i + 2] = raw[i];
    }
    if (max != 255)
        for (auto& v : p.rgb)
            v = uint8_t(std::min(255, v * 255 / max));
    return p;
}

// The status of a command that ran out of memory; every negative status is a failure.
constexpr int kOutOfMemory = -9;

constexpr uint8_t kBayer4[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

struct Scanner {
    std::mutex lock;
    std::vector<std::string> log;
    int failures[6] = {};

    // Window.
    uint8_t window[224] = {};
    bool haveWindow = false;
    uint8_t gamma[3][256];
    uint8_t htSize = 0;
    uint8_t htMatrix[64] = {};
    bool feeder = false;
    bool lampOff = false;

    // Sources.
    bool loaded = false;
    std::optional<Page> bed;
    std::vector<std::filesystem::path> feederPages;
    size_t nextFeederPage = 0;

    // The scan in progress: its rows, plane after plane, at the window's stride.
    bool scanning = false;
    std::vector<uint8_t> image;
    uint32_t stride = 0, totalLines = 0, announcedLines = 0, readLines = 0;

    Scanner() { ResetTables(); }
    void ResetTables()
    {
        for (auto& t : gamma)
            for (int i = 0; i < 256; ++i)
                t[i] = uint8_t(i);
    }

    // The bed and the feeder, read at the first command. Memory that runs out leaves both unread, for the next
    // command to try again.
    void Load()
    {
        if (loaded)
            return;
        std::optional<Page> picture;
        if (const char* b = std::getenv("PICTORIX_SCAN_BED"); b && *b) {
            picture = ReadPnm(b);
            // Said once, so that a picture that cannot be read is not taken for the test page in its place.
            if (!picture)
                std::fprintf(stderr,
                             "pictorix: PICTORIX_SCAN_BED \"%s\" is not a binary PPM or PGM file with a maximum of "
                             "at most 255; the bed holds the test page\n",
                             b);
        }
        std::vector<std::filesystem::path> pages;
        if (const char* f = std::getenv("PICTORIX_SCAN_FEEDER"); f && *f) {
            const std::filesystem::path folder = f;
            for (const std::string& name : win::kernel::FolderNames(folder)) {
                const std::filesystem::path page = folder / name;
                const auto ext = page.extension().string();
                std::error_code ec;
                if (std::filesystem::is_regular_file(page, ec) &&
                    (ext == ".ppm" || ext == ".PPM" || ext == ".pgm" || ext == ".PGM"))
                    pages.push_back(page);
            }
            std::sort(pages.begin(), pages.end());
        }
        bed = std::move(picture);
        feederPages = std::move(pages);
        loaded = true;
    }

    bool FeederReady() const { return nextFeederPage < feederPages.size(); }

    // Geometry of the window at its resolution.
    struct Geometry {
        uint32_t res, left, top, pixels, lines, dataBytes, stride, planes;
        uint8_t composition;
    };
    Geometry Measure(std::optional<int> pageLines300) const
    {
        Geometry g{};
        g.res = std::max<uint32_t>(1, Get16(window + 20));
        g.composition = window[43];
        g.planes = g.composition == 5 ? 3 : 1;
        const uint32_t left = Get32(window + 24), top = Get32(window + 28);
        const uint32_t width = Get32(window + 32), length = Get32(window + 36);
        g.left = uint32_t(uint64_t(left) * g.res / 1000);
        g.top = uint32_t(uint64_t(top) * g.res / 1000);
        g.pixels = uint32_t(std::min<uint64_t>(uint64_t(width) * g.res / 1000, 0xfff0));
        uint64_t lines = uint64_t(length) * g.res / 1000;
        if (length == 0 && pageLines300)
            lines = uint64_t(*pageLines300) * g.res / kBedDpi;
        g.lines = uint32_t(std::min<uint64_t>(lines, 0xfff0 / g.planes));
        const bool bits = g.composition <= 1;
        g.dataBytes = bits ? (g.pixels + 7) / 8 : g.pixels;
        g.stride = (g.dataBytes + 3) & ~3u;
        return g;
    }

    // A pixel of the page on the bed or in the feeder, at 300 dpi; white beyond the page.
    static void Sample(const Page* page, int x, int y, uint8_t rgb[3])
    {
        if (!page) {
            if (x >= 0 && y >= 0 && x < 8500 * kBedDpi / 1000 && y < 14000 * kBedDpi / 1000)
                return TestPagePixel(x, y, rgb);
        } else if (x >= 0 && y >= 0 && x < page->width && y < page->height) {
            std::memcpy(rgb, &page->rgb[(size_t(y) * page->width + x) * 3], 3);
            return;
        }
        rgb[0] = rgb[1] = rgb[2] = 255;
    }

    uint8_t Tone(int v, int channel) const
    {
        const int brightness = int(window[40]) - (window[43] == 0 ? 104 : 128);
        const int contrast = window[43] == 0 ? 0 : int(window[42]) - 128;
        v = (v - 128) * (contrast + 128) / 128 + 128 + brightness;
        v = std::clamp(v, 0, 255);
        v = gamma[channel][v];
        return uint8_t(window[47] & 0x80 ? 255 - v : v);
    }

    bool Halftone(int v, uint32_t x, uint32_t y) const
    {
        const uint16_t pattern = Get16(window + 45);
        int threshold;
        if (pattern == 0 && htSize >= 2) {
            threshold = htMatrix[(y % htSize) * htSize + x % htSize];
        } else if (pattern >= 3) {
            const int i = int(((y % 8) / 2) * 4 + (x % 8) / 2);
            threshold = kBayer4[i] * 16 + 8;
        } else {
            threshold = kBayer4[(y % 4) * 4 + x % 4] * 16 + 8;
        }
        return v >= threshold;
    }

    int Start()
    {
        // A start ends the scan in progress, also when it fails on the way.
        scanning = false;
        Load();
        std::optional<Page> feederPage;
        if (feeder) {
            if (!FeederReady())
                return -2;
            // A page that memory was short for stays in the feeder; one that cannot be read is passed over.
            feederPage = ReadPnm(feederPages[nextFeederPage]);
            ++nextFeederPage;
            if (!feederPage)
                return -3;
        }
        const Page* page = feederPage ? &*feederPage : bed ? &*bed : nullptr;
        const Geometry g = Measure(feederPage ? std::optional<int>(feederPage->height) : std::nullopt);
        Put16(window + 2, uint16_t(g.lines * g.planes));
        Put16(window + 4, uint16_t(g.pixels));
        Put16(window + 6, uint16_t(g.stride));
        Put16(window + 8, uint16_t(g.dataBytes));
        stride = g.stride;
        announcedLines = g.lines * g.planes;
        // A feeder page delivers its own rows, however long the window.
        uint32_t lines = g.lines;
        if (feederPage)
            lines = std::min<uint32_t>(lines, uint32_t(uint64_t(feederPage->height) * g.res / kBedDpi));
        totalLines = lines * g.planes;
        image.assign(size_t(totalLines) * stride, 0);
        const uint8_t filter = window[58];
        uint8_t rgb[3];
        for (uint32_t plane = 0; plane < g.planes; ++plane)
            for (uint32_t y = 0; y < lines; ++y) {
                uint8_t* row = &image[(size_t(plane) * lines + y) * stride];
                const int sy = int(uint64_t(g.top + y) * kBedDpi / g.res);
                for (uint32_t x = 0; x < g.pixels; ++x) {
                    Sample(page, int(uint64_t(g.left + x) * kBedDpi / g.res), sy, rgb);
                    int v, channel = 0;
                    if (g.composition == 5) {
                        v = rgb[plane];
                        channel = int(plane);
                    } else if (filter >= 1 && filter <= 3) {
                        channel = filter - 1;
                        v = rgb[channel];
                    } else {
                        v = (rgb[0] * 30 + rgb[1] * 59 + rgb[2] * 11) / 100;
                    }
                    const uint8_t t = Tone(v, channel);
                    if (g.composition >= 2) {
                        row[x] = t;
                    } else if (g.composition == 1 ? Halftone(t, x, y) : t >= window[41]) {
                        row[x / 8] |= uint8_t(0x80 >> (x % 8));
                    }
                }
                // The feeder turns the page over: its rows come out mirrored, over the row's data bytes.
                if (feederPage)
                    MirrorRow(row, g);
            }
        readLines = 0;
        scanning = true;
        return 0;
    }

    static void MirrorRow(uint8_t* row, const Geometry& g)
    {
        if (g.composition >= 2) {
            std::reverse(row, row + g.pixels);
            return;
        }
        std::vector<uint8_t> copy(row, row + g.dataBytes);
        std::fill(row, row + g.dataBytes, uint8_t(0));
        const uint32_t bits = g.dataBytes * 8;
        for (uint32_t b = 0; b < bits; ++b)
            if (copy[b / 8] & (0x80 >> (b % 8))) {
                const uint32_t to = bits - 1 - b;
                row[to / 8] |= uint8_t(0x80 >> (to % 8));
            }
    }

    int Read(uint8_t* frame)
    {
        if (!scanning)
            return -4;
        const uint32_t asked = Get16(frame + 10), bytes = Get32(frame + 12);
        uint8_t* buffer = static_cast<uint8_t*>(DosRealModePointer(Get32(frame + 18)));
        if (!buffer || stride == 0)
            return -5;
        if (readLines >= totalLines) {
            Put16(frame + 10, 0);
            Put32(frame + 12, 0); // the page ended
            return readLines < announcedLines ? 0 : -6;
        }
        const uint32_t n = std::min({asked, bytes / stride, totalLines - readLines});
        std::memcpy(buffer, &image[size_t(readLines) * stride], size_t(n) * stride);
        readLines += n;
        Put16(frame + 10, uint16_t(n));
        // A page shorter than the window ends in this block: the driver answers 0 bytes and the lines it has.
        Put32(frame + 12, totalLines < announcedLines && readLines >= totalLines ? 0 : n * stride);
        if (readLines >= announcedLines)
            scanning = false;
        return 0;
    }

    int SetParameter(uint8_t* frame)
    {
        const uint8_t groups = frame[2];
        if (groups & 16)
            feeder = frame[59] != 0;
        if (groups & 2) {
            const uint8_t* w = static_cast<const uint8_t*>(DosRealModePointer(Get32(frame + 19)));
            if (!w)
                return -5;
            std::memcpy(window, w, sizeof window);
            haveWindow = true;
            Load();
            // Answer the geometry: a feeder page's length is known only once it is drawn in.
            std::optional<int> pageLines;
            if (feeder && FeederReady())
                if (auto p = ReadPnm(feederPages[nextFeederPage]))
                    pageLines = p->height;
            const Geometry g = Measure(pageLines);
            uint8_t* answer = static_cast<uint8_t*>(DosRealModePointer(Get32(frame + 19)));
            Put16(answer + 2, uint16_t(g.lines * g.planes));
            Put16(answer + 4, uint16_t(g.pixels));
            Put16(answer + 6, uint16_t(g.stride));
            Put16(answer + 8, uint16_t(g.dataBytes));
            std::memcpy(window + 2, answer + 2, 8);
        }
        if (groups & 4) {
            const uint8_t* h = static_cast<const uint8_t*>(DosRealModePointer(Get32(frame + 37)));
            if (!h)
                return -5;
            htSize = uint8_t(std::clamp((h[1] & 0x0f) + 1, 2, 8));
            std::memcpy(htMatrix, h + 8, size_t(htSize) * htSize);
        }
        if (groups & 8) {
            const uint8_t* t = static_cast<const uint8_t*>(DosRealModePointer(Get32(frame + 45)));
            if (!t)
                return -5;
            for (int c = 0; c < 3; ++c)
                if (t[0] & (1 << c) || t[0] == 15)
                    std::memcpy(gamma[c], t + 8, 256);
        }
        if (groups & 64)
            lampOff = frame[85] != 0;
        return 0;
    }

    int GetParameter(uint8_t* frame)
    {
        Load();
        const uint8_t groups = frame[2];
        if (groups & 1) {
            Put16(frame + 10, 0x0100);
            // Fixed-width fields of the frame, without terminators.
            constexpr std::string_view kFirmware = "261226", kVendor = "PICTORIX  ";
            std::copy(kFirmware.begin(), kFirmware.end(), frame + 12);
            frame[22] = 64; // buffer kilobytes
            std::copy(kVendor.begin(), kVendor.end(), frame + 24);
        }
        if (groups & 32) {
            frame[97] = feederPages.empty() ? 1 : 0;
            frame[98] = FeederReady() ? 0 : 2;
        }
        return 0;
    }

    int Command(uint8_t* frame)
    {
        const uint16_t function = Get16(frame);
        log.push_back(std::to_string(function) + "/" + std::to_string(frame[2]));
        if (function <= 5 && failures[function] > 0) {
            --failures[function];
            return -1;
        }
        switch (function) {
        case 0: scanning = false; return 0;
        case 1: return GetParameter(frame);
        case 2: return SetParameter(frame);
        case 3: return haveWindow ? Start() : -7;
        case 4:
            scanning = false;
            if (frame[10] & 4)
                lampOff = true;
            return 0;
        case 5: return Read(frame);
        default: return -8;
        }
    }
};

Scanner& Device()
{
    static Scanner s;
    return s;
}

int IoctlWrite(const void* data, WORD bytes)
{
    if (bytes != 4)
        return -1;
    DWORD address;
    std::memcpy(&address, data, 4);
    auto* frame = static_cast<uint8_t*>(DosRealModePointer(address));
    if (!frame)
        return -1;
    Scanner& s = Device();
    std::lock_guard guard(s.lock);
    // A command that runs out of memory fails as any other: the source stops the scan.
    const int status = edge::Guarded([&] { return s.Command(frame); }, [] { return kOutOfMemory; });
    Put16(frame + 4, uint16_t(int16_t(status)));
    return 4;
}

struct Registrar {
    Registrar() { RegisterScanner(); }
} registrar;

// The test page's print: one mark of ink in each cell of a third of an inch, a disc or a square of its own size
// and place, so that any strip of the page has corners and edges that occur nowhere else.
constexpr int kMarkCell = 100;
constexpr int kMarkMinRadius = 8, kMarkRadii = 28; // radii 8 .. 35, so that a mark stays inside its cell

uint32_t CellHash(int cx, int cy)
{
    uint32_t h = uint32_t(cx) * 0x9E3779B1u ^ uint32_t(cy) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

bool InMark(int x, int y)
{
    const int cx = x / kMarkCell, cy = y / kMarkCell;
    const uint32_t h = CellHash(cx, cy);
    if (h % 5 == 0)
        return false; // an empty cell here and there, as between words
    const int r = kMarkMinRadius + int(h / 5 % kMarkRadii);
    const int room = kMarkCell - 2 * r + 1;
    const int mx = cx * kMarkCell + r + int(h / 256 % uint32_t(room));
    const int my = cy * kMarkCell + r + int(h / 65536 % uint32_t(room));
    const int dx = x - mx, dy = y - my;
    if (h & 1u << 31)
        return std::abs(dx) <= r && std::abs(dy) <= r;
    return dx * dx + dy * dy <= r * r;
}

} // namespace

void TestPagePixel(int x, int y, uint8_t rgb[3])
{
    // A test chart on an 8.5 by 14 inch page at 300 dpi: every pixel differs from its neighbours, so that a crop
    // shows where it came from. Hue runs from left to right and light to dark from top to bottom; a gray step
    // wedge runs across the top, a target of rings sits in the middle, dark lines mark every inch, and marks of
    // ink are scattered over the rest as print is over a page.
    constexpr int kWidth = 2550, kHeight = 4200, kWedge = 150;
    if (y < kWedge) {
        const int step = x * 17 / kWidth; // 17 steps from black to white
        const uint8_t level = uint8_t(step * 255 / 16);
        rgb[0] = rgb[1] = rgb[2] = uint8_t(level ^ (x & 3)); // a little of x, so that no two columns agree
        return;
    }
    const int dx = x - kWidth / 2, dy = y - kHeight / 2, r2 = dx * dx + dy * dy;
    if (r2 < 540 * 540) {
        // Rings 30 pixels wide, alternately black and white, with a red cross through the centre.
        int ring = 0;
        while ((ring + 1) * (ring + 1) * 900 <= r2)
            ++ring;
        if (std::abs(dx) < 4 || std::abs(dy) < 4) {
            rgb[0] = 220;
            rgb[1] = rgb[2] = uint8_t(ring * 8);
            return;
        }
        const uint8_t level = ring % 2 ? 245 : 10;
        rgb[0] = rgb[1] = rgb[2] = uint8_t(level + (x & 7));
        return;
    }
    if (x % 300 < 3 || y % 300 < 3) {
        rgb[0] = rgb[1] = rgb[2] = uint8_t(40 + (x + y) % 16);
        return;
    }
    // Hue: six sectors around the colour circle across the width; value: from full at the top to a third.
    const int hue = (x % kWidth) * 6 * 256 / kWidth; // 0 .. 6 x 256
    const int sector = hue / 256, f = hue % 256;
    int c[3];
    switch (sector) {
    case 0: c[0] = 255, c[1] = f, c[2] = 0; break;
    case 1: c[0] = 255 - f, c[1] = 255, c[2] = 0; break;
    case 2: c[0] = 0, c[1] = 255, c[2] = f; break;
    case 3: c[0] = 0, c[1] = 255 - f, c[2] = 255; break;
    case 4: c[0] = f, c[1] = 0, c[2] = 255; break;
    default: c[0] = 255, c[1] = 0, c[2] = 255 - f; break;
    }
    const int value = 255 - (y - kWedge) * 170 / (kHeight - kWedge);
    for (int i = 0; i < 3; ++i)
        rgb[i] = uint8_t(std::clamp(c[i] * value / 255 + ((y >> i) & 7), 0, 255));
    if (InMark(x, y)) {
        // Dark ink on a light ground, light on a dark one.
        const int luminance = (rgb[0] * 30 + rgb[1] * 59 + rgb[2] * 11) / 100;
        rgb[0] = rgb[1] = rgb[2] = uint8_t((luminance >= 128 ? 20 : 235) + (x & 3));
    }
}

std::vector<std::string> CommandLog()
{
    std::lock_guard guard(Device().lock);
    return Device().log;
}

void FailCommand(int function, int times)
{
    if (function >= 0 && function <= 5) {
        std::lock_guard guard(Device().lock);
        Device().failures[function] = times;
    }
}

void ResetScanner()
{
    Scanner& s = Device();
    std::lock_guard guard(s.lock);
    s.log.clear();
    std::fill(std::begin(s.failures), std::end(s.failures), 0);
    std::memset(s.window, 0, sizeof s.window);
    s.haveWindow = s.feeder = s.lampOff = s.scanning = false;
    s.htSize = 0;
    s.ResetTables();
    s.loaded = false;
    s.bed.reset();
    s.nextFeederPage = 0;
    s.image.clear();
}

void RegisterScanner()
{
    win::kernel::CharacterDevice d;
    d.ioctlWrite = IoctlWrite;
    win::kernel::RegisterDevice("QRNSCAN$", std::move(d));
}

} // namespace win::scanner
