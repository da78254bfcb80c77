// Small images for the document tests: BMP files written from a pixel model, and the pixels of an open
// document read back in the same model (a byte an index, or red, green, blue).
#pragma once

#include "docwindow.h"
#include "qivmms.h"
#include "qivsel.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace docfiles {

struct Model {
    int width = 0;
    int height = 0;
    int bits = 8;                 // 1, 4, 8 or 24
    std::vector<RGBQUAD> colours; // 2, 16 or 256 entries below 24 bits
    std::vector<BYTE> pixels;     // row-major: an index a pixel, or R, G, B
    int bpp() const { return bits == 24 ? 3 : 1; }
    const BYTE* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * bpp()]; }
    friend bool operator==(const Model&, const Model&) = default;
};

// A model whose every pixel differs from its neighbours where the depth allows.
inline Model Pattern(int width, int height, int bits)
{
    Model m{width, height, bits, {}, {}};
    const int levels = bits == 24 ? 256 : 1 << bits;
    if (bits != 24)
        for (int i = 0; i < levels; ++i) {
            const BYTE v = static_cast<BYTE>(i * 255 / (levels - 1));
            m.colours.push_back(RGBQUAD{static_cast<BYTE>(255 - v), v, static_cast<BYTE>(i * 37), 0});
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                m.pixels.push_back(static_cast<BYTE>(x * 29 + y));
                m.pixels.push_back(static_cast<BYTE>(y * 31 + 7));
                m.pixels.push_back(static_cast<BYTE>((x ^ y) * 13));
            } else {
                m.pixels.push_back(static_cast<BYTE>((x * 3 + y * 5 + 1) % levels));
            }
        }
    return m;
}

inline std::vector<BYTE> PackedRow(const Model& m, int y)
{
    const std::size_t stride = ((static_cast<std::size_t>(m.width) * m.bits + 31) / 32) * 4;
    std::vector<BYTE> row(stride, 0);
    for (int x = 0; x < m.width; ++x) {
        const BYTE* p = m.at(x, y);
        switch (m.bits) {
        case 1: row[x / 8] |= static_cast<BYTE>((p[0] & 1) << (7 - x % 8)); break;
        case 4: row[x / 2] |= static_cast<BYTE>((p[0] & 15) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = p[0]; break;
        default: {
            const std::size_t i = 3 * static_cast<std::size_t>(x);
            row[i] = p[2];
            row[i + 1] = p[1];
            row[i + 2] = p[0];
            break;
        }
        }
    }
    return row;
}

template <typename T>
void Put(std::ofstream& out, T v)
{
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}

// Writes the model as a bottom-up BMP file at dpi dots per inch.
inline void WriteBmp(const std::filesystem::path& path, const Model& m, int dpi = 72)
{
    std::ofstream out(path, std::ios::binary);
    const std::size_t stride = ((static_cast<std::size_t>(m.width) * m.bits + 31) / 32) * 4;
    const DWORD offset = static_cast<DWORD>(14 + 40 + 4 * m.colours.size());
    Put<WORD>(out, 0x4D42);
    Put<DWORD>(out, static_cast<DWORD>(offset + stride * m.height));
    Put<DWORD>(out, 0);
    Put<DWORD>(out, offset);
    Put<DWORD>(out, 40);
    Put<std::int32_t>(out, m.width);
    Put<std::int32_t>(out, m.height);
    Put<WORD>(out, 1);
    Put<WORD>(out, static_cast<WORD>(m.bits));
    Put<DWORD>(out, 0);
    Put<DWORD>(out, static_cast<DWORD>(stride * m.height));
    Put<std::int32_t>(out, dpi * 10000 / 254);
    Put<std::int32_t>(out, dpi * 10000 / 254);
    Put<DWORD>(out, 0);
    Put<DWORD>(out, 0);
    for (const RGBQUAD& c : m.colours)
        Put(out, c);
    for (int y = m.height - 1; y >= 0; --y) {
        const std::vector<BYTE> row = PackedRow(m, y);
        out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
    }
}

inline MHANDLE DocImage(HWND doc)
{
    return static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE));
}

// The document image's pixels as a model (colours left empty).
inline Model Pixels(MHANDLE image)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    Model m{h.wWidth, h.wHeight, h.wBitsPixel > 8 ? 24 : h.wBitsPixel, {}, {}};
    const std::size_t row = static_cast<std::size_t>(m.width) * m.bpp();
    const std::size_t pitch = (row + 3) / 4 * 4;
    std::vector<BYTE> buffer(pitch * m.height);
    const RECT all{0, 0, m.width, m.height};
    QIV_MMS_READRECT(image, &all, buffer.data(), h.wBitsPixel > 8 ? MMS_FMT_BYTE : MMS_FMT_NOMINAL);
    for (int y = 0; y < m.height; ++y) {
        const BYTE* line = buffer.data() + static_cast<std::size_t>(y) * pitch;
        m.pixels.insert(m.pixels.end(), line, line + row);
    }
    return m;
}

inline Model WithoutColours(Model m)
{
    m.colours.clear();
    return m;
}

// The document windows of the editor, first child first.
inline std::vector<HWND> Documents(HWND frame)
{
    std::vector<HWND> docs;
    for (HWND client = GetWindow(frame, GW_CHILD); client; client = GetWindow(client, GW_HWNDNEXT)) {
        char name[32];
        GetClassName(client, name, sizeof name);
        if (lstrcmpi(name, "MDICLIENT") != 0)
            continue;
        for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            GetClassName(child, name, sizeof name);
            if (lstrcmpi(name, DOC_CLASS) == 0)
                docs.push_back(child);
        }
    }
    return docs;
}

// Makes the document's selection the given shape, as the selection tool does when a drag ends.
inline void Select(HWND doc, WORD shape, RECT rect)
{
    const HWND pane = GetWindow(doc, GW_CHILD);
    QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_SETMODE, 0, MAKELONG(0, 3));
    QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_COMBINE, shape, reinterpret_cast<LPARAM>(&rect));
}

inline std::string Title(HWND hwnd)
{
    char text[256];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

} // namespace docfiles
