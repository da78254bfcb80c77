// Text output: TextOut, ExtTextOut, extents, and DrawText's formatting of text in a rectangle (with its tabs).
#include "export_guard.h"
#include "fonts.h"
#include "metafile.h"
#include "stroke.h"

#include <algorithm>
#include <cstring>

using namespace gdi;

namespace {

// Turns byte strings into painted regions. Layout decodes the bytes and fixes an advance for each
// character; DrawRun places the run by the context's alignment, paints its background cell when
// asked, then gathers the glyph pixels into one region and paints that. TextOut and ExtTextOut
// send one run through both, while the extent calls stop after Layout. DrawText cuts its text into
// lines, measuring with the same Layout that drawing uses, and draws each through TextOut or
// TabbedText.
struct Run {
    std::vector<unsigned> chars;
    std::vector<int> advance; // pixels along the baseline, per character
    int width = 0;
};

// When dx is given, the advances come from it alone, one entry per decoded character rather than
// per byte; character and break extra are not added.
Run Layout(DeviceContext& dc, RealFont& font, const char* text, size_t bytes, const int* dx)
{
    Run run;
    run.chars = DecodeText(text, bytes);
    const int extra = ScaleWidth(dc, dc.state.charExtra);
    int breaks = 0;
    for (unsigned c : run.chars)
        if (c == ' ')
            ++breaks;
    const int breakExtra = dc.state.breakCount > 0 ? ScaleWidth(dc, dc.state.breakExtra) : 0;
    // The extra is divided by the context's break count, not by the spaces in this run, and the
    // remainder goes to the first spaces a pixel each. With 11 pixels over 3 breaks, perBreak is 3
    // and remainder 2, so the spaces get 4, 4 and 3. A negative extra adds nothing.
    const int perBreak = breaks > 0 && breakExtra ? breakExtra / std::max(dc.state.breakCount, 1) : 0;
    int remainder = breaks > 0 && breakExtra ? breakExtra % std::max(dc.state.breakCount, 1) : 0;
    for (size_t i = 0; i < run.chars.size(); ++i) {
        int a;
        if (dx) {
            a = ScaleWidth(dc, dx[i]);
        } else {
            a = font.glyph(run.chars[i]).advance + extra;
            if (run.chars[i] == ' ' && perBreak + remainder > 0) {
                a += perBreak + (remainder > 0 ? 1 : 0);
                if (remainder > 0)
                    --remainder;
            }
        }
        run.advance.push_back(a);
        run.width += a;
    }
    return run;
}

// Maps a cell of text space (u along the baseline, v down from it) to target coordinates.
POINT Turn(int escapement, POINT origin, int u, int v)
{
    // u and v name pixels, not corners, so a turn that reverses an axis takes 1 off to land on the
    // pixel just before the origin. At 900 with origin (100, 100), u = 0 and 1 give y = 99 and 98.
    // An escapement not listed is drawn level.
    switch (escapement) {
    case 900: return {origin.x + v, origin.y - u - 1};
    case 1800: return {origin.x - u - 1, origin.y - v - 1};
    case 2700: return {origin.x - v - 1, origin.y + u};
    default: return {origin.x + u, origin.y + v};
    }
}

// Turns the first and last pixel of the half-open rectangle, sorts them, since a turn can swap
// their order, and adds 1 to make the result half-open again. At 900 with origin (100, 100), (0,
// 0) to (10, 4) gives the pixels (100, 99) and (103, 90), hence {100, 90, 104, 100}.
Region TurnedRect(int escapement, POINT origin, int u0, int v0, int u1, int v1)
{
    const POINT a = Turn(escapement, origin, u0, v0), b = Turn(escapement, origin, u1 - 1, v1 - 1);
    return Region(RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1});
}

// Draws a run with its reference point at logical (x, y); returns the run's width.
int DrawRun(DeviceContext& dc, int x, int y, const Run& run, const Region* clipTo, bool opaqueCell)
{
    RealFont& font = FontOf(dc);
    const TEXTMETRIC& tm = font.metrics;
    const UINT align = dc.state.textAlign;
    POINT ref = ToTarget(dc, x, y);
    if (align & TA_UPDATECP)
        ref = ToTarget(dc, dc.state.position.x, dc.state.position.y);
    int u0 = 0;
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the whole mask
    // is compared first; a plain bit test would take right-aligned text for centred.
    if ((align & TA_CENTER) == TA_CENTER)
        u0 = -run.width / 2;
    else if (align & TA_RIGHT)
        u0 = -run.width;
    // Measured downwards from the reference point. With ascent 12 and descent 3, the cell spans 0
    // to 15 for top alignment, -15 to 0 for bottom and -12 to 3 for baseline.
    int baseline = tm.tmAscent; // TA_TOP: the cell's top at the reference point
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (align & TA_BOTTOM)
        baseline = -tm.tmDescent;
    const int esc = font.escapement;

    Region limit = clipTo ? *clipTo : Region(RECT{-40000, -40000, 40000, 40000});
    // The background has to come before the ink, which it would otherwise cover.
    if (opaqueCell)
        PaintRegion(
            dc,
            TurnedRect(esc, ref, u0, baseline - tm.tmAscent, u0 + run.width, baseline + tm.tmDescent).intersect(limit),
            SolidPaint(dc, dc.state.bkColor), R2_COPYPEN);

    PixelSet ink;
    int pen = u0;
    for (size_t i = 0; i < run.chars.size(); ++i) {
        const Glyph& g = font.glyph(run.chars[i]);
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx)
                if (g.bits[static_cast<size_t>(gy) * static_cast<size_t>(g.width) + static_cast<size_t>(gx)]) {
                    // g.left counts from the pen and g.top upwards from the baseline, both in text
                    // space; turning each pixel lets one upright bitmap serve all four directions.
                    const POINT p = Turn(esc, ref, pen + g.left + gx, baseline - g.top + gy);
                    ink.add(p.x, p.y);
                }
        pen += run.advance[i];
    }
    Region shape = ink.region();
    if (font.underline)
        shape = shape.unite(TurnedRect(esc, ref, u0, baseline + font.underlinePosition, u0 + run.width,
                                       baseline + font.underlinePosition + font.underlineThickness));
    if (font.strikeOut)
        shape = shape.unite(TurnedRect(esc, ref, u0, baseline - font.strikePosition, u0 + run.width,
                                       baseline - font.strikePosition + font.underlineThickness));
    if (HalfTonedText(dc, dc.state.textColor)) {
        // Half of a stroke one pixel wide leaves letters in pieces; grown by a pixel to the right, every row of a
        // stroke keeps a pixel, as the strokes of a bold face do.
        Region grown = shape;
        grown.offset(1, 0);
        shape = shape.unite(grown);
    }
    PaintRegion(dc, shape.intersect(limit), TextPaint(dc, dc.state.textColor), R2_COPYPEN);
    if (align & TA_UPDATECP) {
        const int moved = (align & TA_CENTER) == TA_CENTER ? 0 : (align & TA_RIGHT) ? -run.width : run.width;
        dc.state.position.x += moved;
    }
    return run.width;
}

struct Tabs {
    std::vector<int> stops;
    int every = 0;
    int origin = 0;

    // Returns the first stop strictly beyond x, so text ending exactly on a stop moves on to the
    // next. Listed stops are tried in order and so need to ascend; past them, stops repeat at a
    // fixed step, which is at least 1. With origin 10 and every 40, x = 49 gives 50 and x = 50
    // gives 90.
    int next(int x) const
    {
        for (int s : stops)
            if (origin + s > x)
                return origin + s;
        const int step = every > 0 ? every : stops.empty() ? 1 : stops.back() > 0 ? stops.back() : 1;
        const int rel = x - origin;
        return origin + (rel / step + 1) * step;
    }
};

// Draws (or only measures, when draw is false) text with tabs expanded; returns the width.
int TabbedText(DeviceContext& dc, int x, int y, const char* text, int count, const Tabs& tabs, bool draw)
{
    RealFont& font = FontOf(dc);
    int pos = x;
    int start = 0;
    // i runs up to count itself because the end of the text closes the last piece as a tab would,
    // only without the jump to a stop. With stops every 40, a piece 15 wide, a tab and a piece 7
    // wide take pos from 0 to 15, 40 and 47.
    for (int i = 0; i <= count; ++i) {
        if (i < count && text[i] != '\t')
            continue;
        const Run run = Layout(dc, font, text + start, static_cast<size_t>(i - start), nullptr);
        if (draw && !run.chars.empty())
            DrawRun(dc, pos, y, run, nullptr, dc.state.bkMode == OPAQUE);
        pos += run.width;
        if (i < count)
            pos = tabs.next(pos);
        start = i + 1;
    }
    return pos - x;
}

} // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count)
{
    return edge::Guarded(
        [&]() -> BOOL {
            if (!text || count < 0)
                return FALSE;
            // A recording handle takes the call as it stands, before any layout.
            if (Recording(hdc)) {
                RecordText(hdc, x, y, text, count);
                return TRUE;
            }
            DeviceContext* dc = LookupDC(hdc);
            if (!dc)
                return FALSE;
            RealFont& font = FontOf(*dc);
            const Run run = Layout(*dc, font, text, static_cast<size_t>(count), nullptr);
            DrawRun(*dc, x, y, run, nullptr, dc->state.bkMode == OPAQUE);
            return TRUE;
        },
        [] { return FALSE; });
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx)
{
    return edge::Guarded(
        [&]() -> BOOL {
            if (!text && count > 0)
                return FALSE;
            if (Recording(hdc)) {
                RecordExtText(hdc, x, y, options, rect, text ? text : "", count, dx);
                return TRUE;
            }
            DeviceContext* dc = LookupDC(hdc);
            if (!dc)
                return FALSE;
            Region box;
            if (rect)
                box = Region(RectToTarget(*dc, rect->left, rect->top, rect->right, rect->bottom));
            if (rect && (options & ETO_OPAQUE))
                PaintRegion(*dc, box, SolidPaint(*dc, dc->state.bkColor), R2_COPYPEN);
            // Tested only after the fill, so an empty string with ETO_OPAQUE paints a plain
            // rectangle; null text is accepted for the same use.
            if (count == 0)
                return TRUE;
            RealFont& font = FontOf(*dc);
            const Run run = Layout(*dc, font, text, count, dx);
            const bool clip = rect && (options & ETO_CLIPPED);
            // An opaque rectangle already painted the background.
            const bool cell = dc->state.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE));
            DrawRun(*dc, x, y, run, clip ? &box : nullptr, cell);
            return TRUE;
        },
        [] { return FALSE; });
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count)
{
    SIZE s{};
    if (!GetTextExtentPoint(hdc, text, count, &s))
        return 0;
    // Width goes in the low word and height in the high one, each cut to 16 bits: a width of 70000
    // comes back as 4464.
    return MAKELONG(static_cast<WORD>(s.cx), static_cast<WORD>(s.cy));
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size)
{
    return edge::Guarded(
        [&]() -> BOOL {
            DeviceContext* dc = LookupDC(hdc);
            if (!dc || !size || (!text && count > 0) || count < 0)
                return FALSE;
            RealFont& font = FontOf(*dc);
            const Run run = Layout(*dc, font, text ? text : "", static_cast<size_t>(count), nullptr);
            // Back to logical units.
            const POINT o = FromDevice(*dc, 0, 0), e = FromDevice(*dc, run.width, font.metrics.tmHeight);
            // Subtracting two mapped points cancels the origins and leaves the scale; an axis may
            // run the other way, hence the absolute values.
            size->cx = std::abs(e.x - o.x);
            size->cy = std::abs(e.y - o.y);
            return TRUE;
        },
        [] { return FALSE; });
}

// DrawText -----------------------------------------------------------------------------------------------------

namespace {

struct Line {
    std::string text;  // with the prefix marks removed
    int mnemonic = -1; // byte offset of the underlined character
};

// Removes "&" marks: "&&" is an ampersand, "&x" underlines x.
Line StripPrefix(const std::string& s, bool prefix)
{
    Line l;
    if (!prefix) {
        l.text = s;
        return l;
    }
    // "Save &As && go" becomes "Save As & go" with mnemonic 5, an offset into the stripped text.
    // The last single mark wins, and a lone mark at the end is dropped.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) {
            if (s[i + 1] == '&') {
                l.text += '&';
                ++i;
                continue;
            }
            l.mnemonic = static_cast<int>(l.text.size());
            continue;
        }
        if (s[i] == '&')
            continue;
        l.text += s[i];
    }
    return l;
}

// Expects text that has been through StripPrefix, or the marks would count towards the width.
int LineWidth(DeviceContext& dc, const std::string& s, const Tabs* tabs)
{
    if (tabs)
        return TabbedText(dc, 0, 0, s.data(), static_cast<int>(s.size()), *tabs, false);
    RealFont& font = FontOf(dc);
    return Layout(dc, font, s.data(), s.size(), nullptr).width;
}

} // namespace

int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format)
{
    return edge::Guarded(
        [&]() -> int {
            DeviceContext* dc = LookupDC(hdc);
            if (!dc || !text || !rect)
                return 0;
            const size_t length = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
            const std::string all(text, length);
            const bool prefix = !(format & DT_NOPREFIX);
            const bool single = (format & DT_SINGLELINE) != 0;
            const TEXTMETRIC tm = FontOf(*dc).metrics;
            const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
            std::optional<Tabs> tabs;
            if (format & DT_EXPANDTABS) {
                Tabs t;
                // With DT_TABSTOP, bits 8 to 15 of the format give the characters per tab; a 0
                // there is raised to 1 below.
                const int chars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
                t.every = std::max(1, chars) * tm.tmAveCharWidth;
                tabs = t;
            }
            const Tabs* tabp = tabs ? &*tabs : nullptr;
            const int width = rect->right - rect->left;

            // Split into paragraphs, then break words when asked.
            std::vector<std::string> paragraphs;
            if (single) {
                std::string s;
                for (char c : all)
                    if (c != '\r' && c != '\n')
                        s += c;
                paragraphs.push_back(s);
            } else {
                std::string cur;
                for (size_t i = 0; i < all.size(); ++i) {
                    if (all[i] == '\r' || all[i] == '\n') {
                        paragraphs.push_back(cur);
                        cur.clear();
                        // CR followed by LF is one break. Text that ends in a break gets an empty
                        // last line, which counts in the height.
                        if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
                            ++i;
                        continue;
                    }
                    cur += all[i];
                }
                paragraphs.push_back(cur);
            }
            std::vector<Line> lines;
            for (const std::string& p : paragraphs) {
                if (!(format & DT_WORDBREAK) || single) {
                    lines.push_back(StripPrefix(p, prefix));
                    continue;
                }
                // Words are added while the line fits. At 10 pixels a character and width 50, "aaa
                // bbb c" first tries "aaa bbb" (70), emits "aaa", drops the blank and goes on to
                // "bbb c", whose 50 still fits.
                std::string cur;
                size_t i = 0;
                while (i <= p.size()) {
                    // The next word with the blanks before it.
                    size_t j = i;
                    while (j < p.size() && p[j] == ' ')
                        ++j;
                    while (j < p.size() && p[j] != ' ')
                        ++j;
                    const std::string candidate = cur + p.substr(i, j - i);
                    // cur keeps its marks until the line is emitted, so a stripped copy is
                    // measured. The first word of a line is taken whatever its width: a word is
                    // never split and may overhang.
                    if (!cur.empty() && LineWidth(*dc, StripPrefix(candidate, prefix).text, tabp) > width) {
                        lines.push_back(StripPrefix(cur, prefix));
                        size_t k = i;
                        while (k < p.size() && p[k] == ' ')
                            ++k;
                        cur = p.substr(k, j - k);
                    } else {
                        cur = candidate;
                    }
                    if (j >= p.size())
                        break;
                    i = j;
                }
                lines.push_back(StripPrefix(cur, prefix));
            }

            const int total = lineHeight * static_cast<int>(lines.size());
            // The lines were already broken against the incoming width; the rectangle now shrinks
            // or grows to the widest of them, left and top stay, and nothing is drawn.
            if (format & DT_CALCRECT) {
                int widest = 0;
                for (const Line& l : lines)
                    widest = std::max(widest, LineWidth(*dc, l.text, tabp));
                rect->right = rect->left + widest;
                rect->bottom = rect->top + total;
                return total;
            }

            int y = rect->top;
            if (single && (format & DT_VCENTER))
                y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
            else if (single && (format & DT_BOTTOM))
                y = rect->bottom - lineHeight;

            // Saved before the clip is narrowed, so that RestoreDC below gives the caller's
            // clipping back.
            const int saved = SaveDC(hdc);
            if (!(format & DT_NOCLIP))
                IntersectClipRect(hdc, rect->left, rect->top, rect->right, rect->bottom);
            // x and y below are the top left of each line's cell; the caller's own alignment would
            // shift the text a second time.
            const UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP);
            for (const Line& l : lines) {
                const int w = LineWidth(*dc, l.text, tabp);
                int x = rect->left;
                // A line wider than the rectangle gets a negative offset when centred: width 50
                // and w 70 start it 10 to the left of the rectangle.
                if (format & DT_CENTER)
                    x = rect->left + (width - w) / 2;
                else if (format & DT_RIGHT)
                    x = rect->right - w;
                if (tabp) {
                    Tabs t = *tabp;
                    // Stops count from where this line starts, so its tabs come out as wide as
                    // LineWidth measured them from 0.
                    t.origin = x;
                    TabbedText(*dc, x, y, l.text.data(), static_cast<int>(l.text.size()), t, true);
                } else {
                    TextOut(hdc, x, y, l.text.data(), static_cast<int>(l.text.size()));
                }
                if (l.mnemonic >= 0 && l.mnemonic < static_cast<int>(l.text.size())) {
                    const int before = LineWidth(*dc, l.text.substr(0, static_cast<size_t>(l.mnemonic)), tabp);
                    size_t len = 1;
                    const unsigned char lead = static_cast<unsigned char>(l.text[static_cast<size_t>(l.mnemonic)]);
                    // The lead byte of a UTF-8 character tells its length, so the underline spans
                    // the whole character: 0xC3 starts one of 2 bytes.
                    if (lead >= 0xC2)
                        len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
                    const int cw = LineWidth(*dc, l.text.substr(static_cast<size_t>(l.mnemonic), len), tabp);
                    RealFont& font = FontOf(*dc);
                    const int uy = y + tm.tmAscent + font.underlinePosition;
                    const RECT under = RectToTarget(*dc, x + before, uy, x + before + cw, uy + 1);
                    // Whatever height the mapping gives, the underline is one target pixel thick.
                    PaintRegion(*dc, Region(RECT{under.left, under.top, under.right, under.top + 1}),
                                TextPaint(*dc, dc->state.textColor), R2_COPYPEN);
                }
                y += lineHeight;
            }
            SetTextAlign(hdc, oldAlign);
            RestoreDC(hdc, saved);
            return total;
        },
        [] { return 0; });
}
