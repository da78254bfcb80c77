// Font mapping, FreeType faces and glyph rendering, metrics and font enumeration.
#include "fonts.h"

#include "export_guard.h"
#include "kernel/text.h"
#include "metafile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace gdi {

namespace {

// Turns a LOGFONT into a measured, drawable font by choosing one of five families of font files,
// opening it with FreeType and rendering monochrome glyphs. FontOf is the way in for drawing code:
// it scales the size for the context and returns a cached RealFont, calling Realise on a miss.
// RealFont::glyph then renders each character on first use and keeps it. Open faces are shared
// between sizes, so SetSize must come before any glyph load or metrics read. CreateFontIndirect
// only stores the request, and Enumerate realises short-lived fonts outside the cache.
struct FaceFamily {
    const char* name;     // reported face name
    const char* files[4]; // regular, bold, italic, bold italic
    BYTE pitchAndFamily;
};

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation/";

const FaceFamily kInterface{
    "MS Sans Serif",
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"},
    VARIABLE_PITCH | FF_SWISS};
const FaceFamily kFixed{
    "Fixedsys",
    {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"},
    FIXED_PITCH | FF_MODERN};
const FaceFamily kArial{"Arial",
                        {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                         "LiberationSans-BoldItalic.ttf"},
                        VARIABLE_PITCH | FF_SWISS};
const FaceFamily kTimes{"Times New Roman",
                        {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
                         "LiberationSerif-BoldItalic.ttf"},
                        VARIABLE_PITCH | FF_ROMAN};
const FaceFamily kCourier{"Courier New",
                          {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
                           "LiberationMono-BoldItalic.ttf"},
                          FIXED_PITCH | FF_MODERN};

// The families that Enumerate reports. kFixed is left out, so Fixedsys is not enumerated although
// FamilyFor still finds it by name.
const FaceFamily* const kFamilies[] = {&kArial, &kCourier, &kInterface, &kTimes};

bool SameName(const char* a, const char* b)
{
    return win::kernel::SameNameIgnoringCase(a, b);
}

// Tries the face name, then the family bits, then the pitch, and ends at kInterface, so some
// family is always returned. The name to report goes out through reported: "Helvetica" reports
// "Arial", and an unknown face with FF_ROMAN reports "Times New Roman".
const FaceFamily& FamilyFor(const LOGFONT& lf, std::string& reported)
{
    // The length is bounded because the name may fill the whole field with no terminator.
    std::string name(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    const char* n = name.c_str();
    auto pick = [&](const FaceFamily& f, const char* as) -> const FaceFamily& {
        reported = as ? as : f.name;
        return f;
    };
    if (SameName(n, "Arial") || SameName(n, "Helvetica"))
        return pick(kArial, "Arial");
    if (SameName(n, "Times New Roman") || SameName(n, "Times") || SameName(n, "Tms Rmn"))
        return pick(kTimes, "Times New Roman");
    if (SameName(n, "Courier New") || SameName(n, "Courier"))
        return pick(kCourier, "Courier New");
    // These names are reported just as the caller spelled them, so a request for "Helv" reads back
    // as "Helv" even though the files are those of kInterface.
    if (SameName(n, "System") || SameName(n, "MS Sans Serif") || SameName(n, "Helv") || SameName(n, "MS Shell Dlg"))
        return pick(kInterface, n);
    if (SameName(n, "Fixedsys") || SameName(n, "Terminal"))
        return pick(kFixed, n);
    // Any other face by its family, then by its pitch.
    switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN: return pick(kTimes, nullptr);
    case FF_MODERN: return pick(kCourier, nullptr);
    case FF_SWISS: return pick(kArial, nullptr);
    default: break;
    }
    // Reached when the family bits are none of the three above; the low two bits hold the pitch.
    if ((lf.lfPitchAndFamily & 3) == FIXED_PITCH)
        return pick(kCourier, nullptr);
    return pick(kInterface, name.empty() ? "System" : nullptr);
}

// Initialised once. A failure is remembered as null, and OpenFace then yields null faces, which
// sends Realise to its box metrics.
FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            l = nullptr;
        return l;
    }();
    return library;
}

// Faces stay open for the life of the process, one per file and size.
FT_Face OpenFace(const std::string& path)
{
    static std::map<std::string, FT_Face> open;
    auto it = open.find(path);
    if (it != open.end())
        return it->second;
    FT_Face face = nullptr;
    if (!Library() || FT_New_Face(Library(), path.c_str(), 0, &face) != 0)
        face = nullptr;
    // Keyed by path alone, so every size of a file shares one FT_Face. Failures are stored as null
    // too, so a file that would not open is not tried again.
    open[path] = face;
    return face;
}

// Nothing removes an entry, so the references handed out by FontOf stay valid as more fonts are
// added.
std::map<std::string, std::unique_ptr<RealFont>>& Realised()
{
    static std::map<std::string, std::unique_ptr<RealFont>> fonts;
    return fonts;
}

// Converts FreeType's 26.6 fixed point to whole pixels, rounding up: 64 gives 1 and 65 gives 2.
// Callers negate a descender first, so that it rounds away from the baseline.
int Ceil64(FT_Pos v)
{
    return static_cast<int>((v + 63) >> 6);
}

// The size lives in the shared FT_Face, so another RealFont may have changed it since the last
// call.
void SetSize(RealFont& f)
{
    FT_Set_Pixel_Sizes(static_cast<FT_Face>(f.ftFace), static_cast<FT_UInt>(f.xPixels),
                       static_cast<FT_UInt>(f.yPixels));
}

// A negative height is the em size in pixels, a positive one the full cell height, and zero means
// an em of 11. A width of zero keeps the natural proportions.
std::unique_ptr<RealFont> Realise(const LOGFONT& lf, int height, int width)
{
    auto font = std::make_unique<RealFont>();
    std::string reported;
    const FaceFamily& family = FamilyFor(lf, reported);
    const bool bold = lf.lfWeight >= FW_SEMIBOLD;
    const bool italic = lf.lfItalic != 0;
    const std::string dir = &family == &kInterface || &family == &kFixed ? kDejaVu : kLiberation;
    // Bold adds 1 and italic adds 2, matching the order of the files array: bold italic is 3. If
    // that style does not open, the regular file stands in, while the metrics still report the
    // requested weight and slant.
    FT_Face face = OpenFace(dir + family.files[(bold ? 1 : 0) + (italic ? 2 : 0)]);
    if (!face)
        face = OpenFace(dir + family.files[0]);
    font->face = reported;
    font->ftFace = face;
    font->underline = lf.lfUnderline != 0;
    font->strikeOut = lf.lfStrikeOut != 0;
    // Brings the angle, in tenths of a degree, into 0 to 3599 and then to the nearest quarter
    // turn. For example, -900 becomes 2700, and 3200 rounds up to 3600, which the last remainder
    // turns into 0.
    font->escapement = ((lf.lfEscapement % 3600 + 3600) % 3600 + 450) / 900 * 900 % 3600;
    TEXTMETRIC& tm = font->metrics;
    if (!face) {
        // Without font files text still measures and draws as boxes of a plausible size.
        const int em = height < 0 ? -height : height > 0 ? height : 11;
        // With an em of 11 this gives ascent 11, descent 2 and height 13, so that height stays the
        // sum of the other two.
        tm.tmHeight = static_cast<std::int16_t>(em + em / 4);
        tm.tmAscent = static_cast<std::int16_t>(em);
        tm.tmDescent = static_cast<std::int16_t>(em / 4);
        tm.tmAveCharWidth = static_cast<std::int16_t>(std::max(1, em / 2));
        tm.tmMaxCharWidth = static_cast<std::int16_t>(em);
        font->yPixels = em;
    } else {
        const double units = face->units_per_EM;
        // FreeType's descender is normally negative, so the subtraction adds it. With 2048 units
        // per em, ascender 1900 and descender -500, the cell is 2400 units and a height of 24
        // gives an em of 20.
        const double cellUnits = static_cast<double>(face->ascender - face->descender);
        int em;
        if (height < 0)
            em = -height;
        else if (height > 0)
            em = std::max(1, static_cast<int>(std::lround(height * units / cellUnits)));
        else
            em = 11;
        font->yPixels = em;
        font->xPixels = em;
        SetSize(*font);
        if (width > 0) {
            FT_Load_Char(face, 'x', FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO);
            const int natural = std::max(1, Ceil64(face->glyph->advance.x));
            // The natural advance of 'x' at the square size sets the stretch: em 20, natural 10
            // and width 15 give 30 horizontal pixels. The size is then set again so that the
            // metrics below describe the stretched font.
            font->xPixels = std::max(1, em * width / natural);
            SetSize(*font);
        }
        const FT_Size_Metrics& m = face->size->metrics;
        const int ascent = Ceil64(m.ascender);
        const int descent = Ceil64(-m.descender);
        tm.tmAscent = static_cast<std::int16_t>(ascent);
        tm.tmDescent = static_cast<std::int16_t>(descent);
        tm.tmHeight = static_cast<std::int16_t>(ascent + descent);
        // The part of the cell beyond the em: ascent 19 and descent 5 with an em of 20 leave 4.
        tm.tmInternalLeading = static_cast<std::int16_t>(std::max(0, ascent + descent - em));
        tm.tmExternalLeading = static_cast<std::int16_t>(std::max(0, Ceil64(m.height) - (ascent + descent)));
        font->metrics.tmMaxCharWidth = static_cast<std::int16_t>(Ceil64(m.max_advance));
        const Glyph& x = font->glyph('x');
        tm.tmAveCharWidth = static_cast<std::int16_t>(std::max(1, x.advance));
        // Font units count upwards, so a position below the baseline is negative and is negated
        // here. A value of -300 at em 20 with 2048 units per em gives 3 pixels; the floor of 1
        // keeps the line off the baseline at small sizes.
        font->underlinePosition = std::max(1, static_cast<int>(std::lround(-face->underline_position * em / units)));
        font->underlineThickness = std::max(1, static_cast<int>(std::lround(face->underline_thickness * em / units)));
        font->strikePosition = std::max(1, ascent / 3);
        // In a fixed-pitch family both widths are set to one real advance, so average and maximum
        // agree despite the rounding up of max_advance.
        if ((family.pitchAndFamily & 3) == FIXED_PITCH)
            tm.tmAveCharWidth = tm.tmMaxCharWidth = static_cast<std::int16_t>(font->glyph('M').advance);
    }
    // Weights collapse to the two that have files: anything from FW_SEMIBOLD up reports FW_BOLD,
    // the rest FW_NORMAL.
    tm.tmWeight = static_cast<std::int16_t>(bold ? FW_BOLD : FW_NORMAL);
    tm.tmItalic = italic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = 0x20;
    // TMPF_FIXED_PITCH set means variable pitch.
    tm.tmPitchAndFamily = static_cast<BYTE>((family.pitchAndFamily & 0xF0) | TMPF_TRUETYPE | TMPF_VECTOR |
                                            ((family.pitchAndFamily & 3) == FIXED_PITCH ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    return font;
}

unsigned FromCp1252(BYTE b)
{
    static constexpr unsigned high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                          0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    // Only 0x80 to 0x9F go through the table, so 0x85 reads entry 5 and gives 0x2026. Other bytes
    // already equal their code point.
    return b >= 0x80 && b < 0xA0 ? high[b - 0x80] : b;
}

} // namespace

// Renders a character on first request and caches it in this RealFont, one byte per pixel with 1
// for ink. A glyph that fails to load is cached as well, so it is not tried again.
const Glyph& RealFont::glyph(unsigned code)
{
    auto it = cache.find(code);
    if (it != cache.end())
        return it->second;
    Glyph g;
    FT_Face face = static_cast<FT_Face>(ftFace);
    if (!face) {
        g.advance = std::max<int>(1, metrics.tmAveCharWidth);
        // Without a face, printable codes become a hollow box with a one-pixel edge. An average
        // width of 5 and ascent of 11 give a 4 by 10 box, leaving a column free between
        // characters. Codes up to 32 only advance.
        if (code > 32) {
            g.width = std::max(1, g.advance - 1);
            g.height = std::max(1, metrics.tmAscent - 1);
            g.top = g.height;
            g.bits.assign(static_cast<size_t>(g.width) * g.height, 0);
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    if (y == 0 || x == 0 || y == g.height - 1 || x == g.width - 1)
                        g.bits[static_cast<size_t>(y) * g.width + x] = 1;
        }
        return cache.emplace(code, std::move(g)).first->second;
    }
    SetSize(*this);
    FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 means the face lacks the character, so a question mark is shown instead; a space is
    // exempt, as it should not turn into a visible mark.
    if (index == 0 && code != ' ')
        index = FT_Get_Char_Index(face, '?');
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        // Rounds to the nearest pixel, unlike Ceil64: 600 in 26.6 units becomes 9.
        g.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
        g.bits.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 0);
        for (int y = 0; y < g.height; ++y) {
            // The pitch is the byte step from row to row and may include padding, so it cannot be
            // worked out from the width.
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            for (int x = 0; x < g.width; ++x) {
                // Monochrome rows hold eight pixels a byte with the leftmost in the top bit: pixel
                // 10 is byte 1 shifted right by 5. Other modes are read as one byte per pixel and
                // cut at 128.
                const bool on =
                    bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
                g.bits[static_cast<size_t>(y) * g.width + x] = on ? 1 : 0;
            }
        }
    }
    return cache.emplace(code, std::move(g)).first->second;
}

// Accepts UTF-8 and code page 1252 mixed in one string. The bytes C3 A9 decode to 0xE9, and a lone
// E9 at the end, having no continuation bytes, also gives 0xE9 through FromCp1252.
std::vector<unsigned> DecodeText(const char* text, size_t bytes)
{
    std::vector<unsigned> out;
    out.reserve(bytes);
    const auto* s = reinterpret_cast<const BYTE*>(text);
    size_t i = 0;
    while (i < bytes) {
        const BYTE b = s[i];
        const size_t extra = (b >= 0xC2 && b < 0xE0)   ? 1
                             : (b >= 0xE0 && b < 0xF0) ? 2
                             : (b >= 0xF0 && b < 0xF5) ? 3
                                                       : 0;
        // The last continuation byte must lie inside the buffer; a sequence cut short falls
        // through to the single-byte path.
        if (extra > 0 && i + extra < bytes) {
            unsigned cp = b & (0x3Fu >> extra);
            bool valid = true;
            for (size_t k = 1; k <= extra && valid; ++k) {
                const BYTE c = s[i + k];
                valid = (c & 0xC0) == 0x80;
                cp = (cp << 6) | (c & 0x3F);
            }
            if (valid) {
                out.push_back(cp);
                i += extra + 1;
                continue;
            }
        }
        // Only the lead byte is consumed here, so the bytes after a broken sequence are examined
        // afresh.
        out.push_back(FromCp1252(b));
        ++i;
    }
    return out;
}

LOGFONT StockFontLog(int index)
{
    LOGFONT lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    const char* face = "System";
    switch (index) {
    case OEM_FIXED_FONT:
        face = "Terminal";
        lf.lfCharSet = OEM_CHARSET;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        break;
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        face = "Fixedsys";
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        break;
    case ANSI_VAR_FONT:
        face = "MS Sans Serif";
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        break;
    default: lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS; break;
    }
    // The record starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
    // stays terminated.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

RealFont& FontOf(DeviceContext& dc)
{
    FontObject* f = LookupFont(dc.state.font);
    LOGFONT lf = f ? f->log : StockFontLog(SYSTEM_FONT);
    // The sign is put back after scaling because Realise reads it as the choice between em and
    // cell height. Zero skips scaling so that it still means the default size.
    const int height = lf.lfHeight == 0 ? 0 : (lf.lfHeight < 0 ? -1 : 1) * ScaleHeight(dc, lf.lfHeight);
    const int width = lf.lfWidth == 0 ? 0 : ScaleWidth(dc, lf.lfWidth);
    // The raw bytes of the record form the key, so two requests share a font only if every byte
    // matches, including those after the face name. The scaled size is appended because one font
    // can have different pixel sizes in different contexts.
    std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
    key += std::to_string(height) + "/" + std::to_string(width);
    auto& fonts = Realised();
    auto it = fonts.find(key);
    if (it == fonts.end())
        it = fonts.emplace(key, Realise(lf, height, width)).first;
    return *it->second;
}

} // namespace gdi

using namespace gdi;

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outputPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, LPCSTR faceName)
{
    LOGFONT lf{};
    lf.lfHeight = static_cast<std::int16_t>(height);
    lf.lfWidth = static_cast<std::int16_t>(width);
    lf.lfEscapement = static_cast<std::int16_t>(escapement);
    lf.lfOrientation = static_cast<std::int16_t>(orientation);
    lf.lfWeight = static_cast<std::int16_t>(weight);
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outputPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // A null face leaves the name empty, and FamilyFor then decides by family and pitch alone.
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HFONT CreateFontIndirect(const LOGFONT* font)
{
    return edge::Guarded(
        [&]() -> HFONT {
            if (!font)
                return HFONT{};
            FontObject f;
            f.log = *font;
            // What follows the face name's end is cleared, so that equal fonts realise once.
            const size_t length = strnlen(f.log.lfFaceName, LF_FACESIZE - 1);
            // The length stops at LF_FACESIZE - 1, so at least the last byte is cleared and an
            // overlong name ends up terminated.
            std::memset(f.log.lfFaceName + length, 0, LF_FACESIZE - length);
            return Add<HFONT>(f);
        },
        [] { return HFONT{}; });
}

// May realise the selected font, and so open its file, if nothing has used it at this size yet.
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !metrics)
        return FALSE;
    *metrics = FontOf(*dc).metrics;
    return TRUE;
}

namespace {

// Calls proc for each face family (faceFilter null) or each style of the named family.
int Enumerate(HDC hdc, LPCSTR faceFilter, FONTENUMPROC proc, LPARAM data)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !proc)
        return 0;
    // Stays 1 if no family matches the filter, so that case differs from a callback that stopped
    // the enumeration with 0.
    int result = 1;
    for (const FaceFamily* family : kFamilies) {
        if (faceFilter && !SameName(faceFilter, family->name))
            continue;
        const int styles = faceFilter ? 4 : 1;
        for (int style = 0; style < styles; ++style) {
            LOGFONT lf{};
            std::strncpy(lf.lfFaceName, family->name, LF_FACESIZE - 1);
            lf.lfWeight = static_cast<std::int16_t>(style & 1 ? FW_BOLD : FW_NORMAL);
            lf.lfItalic = style & 2 ? 1 : 0;
            lf.lfCharSet = ANSI_CHARSET;
            lf.lfOutPrecision = OUT_STROKE_PRECIS;
            lf.lfClipPrecision = CLIP_STROKE_PRECIS;
            lf.lfQuality = DRAFT_QUALITY;
            lf.lfPitchAndFamily = family->pitchAndFamily;
            LOGFONT sized = lf;
            sized.lfHeight = -12;
            // Each style is measured at an em of 12 and dropped after the callback, but the face
            // it opened remains in OpenFace's map. The LOGFONT passed on carries the resulting
            // cell height, which is positive.
            const std::unique_ptr<RealFont> real = Realise(sized, -12, 0);
            lf.lfHeight = real->metrics.tmHeight;
            lf.lfWidth = real->metrics.tmAveCharWidth;
            NEWTEXTMETRIC ntm{};
            // Assigns only the TEXTMETRIC part of the larger record; the ntm fields are filled in
            // separately below.
            static_cast<TEXTMETRIC&>(ntm) = real->metrics;
            ntm.ntmFlags = (style & 1 ? NTM_BOLD : 0) | (style & 2 ? NTM_ITALIC : 0) | (style == 0 ? NTM_REGULAR : 0);
            ntm.ntmSizeEM = 2048;
            ntm.ntmCellHeight = static_cast<WORD>(real->metrics.tmHeight);
            ntm.ntmAvgWidth = static_cast<WORD>(real->metrics.tmAveCharWidth);
            // Both records are locals of this iteration, so the callback must copy whatever it
            // wants to keep.
            result = proc(&lf, &ntm, TRUETYPE_FONTTYPE, data);
            if (result == 0)
                return 0;
        }
    }
    return result;
}

} // namespace

int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPARAM data)
{
    return edge::Guarded([&]() -> int { return Enumerate(hdc, face, proc, data); }, [] { return 0; });
}
