// The non-client area: frames, captions with their buttons, the menu bar's place and the scroll bars of windows;
// how they are laid out, drawn and hit.
#include "nonclient.h"

#include "messages.h"
#include "title_fitting.h"

#include <algorithm>
#include <string>

namespace user {

// The order of the tests decides between styles that overlap. WS_CAPTION contains both WS_BORDER
// and WS_DLGFRAME, so a plain captioned window misses the dialog frame test and gets a border of
// 1, unless it also has a sizing frame or WS_EX_DLGMODALFRAME.
int FrameWidth(const Window& w)
{
    if (w.style & WS_MINIMIZE)
        return 0;
    if (w.style & WS_THICKFRAME)
        return Metric(SM_CXFRAME);
    if ((w.exStyle & WS_EX_DLGMODALFRAME) || ((w.style & WS_DLGFRAME) && !(w.style & WS_BORDER)))
        return Metric(SM_CXDLGFRAME);
    if (w.style & (WS_BORDER | WS_DLGFRAME))
        return 1;
    return 0;
}

int CaptionHeight(const Window& w)
{
    if (w.style & WS_MINIMIZE)
        return 0;
    // WS_CAPTION is two bits, and a window with just one of them has a border but no caption, so
    // both are compared. A metric of 20 gives a height of 19.
    return (w.style & WS_CAPTION) == WS_CAPTION ? Metric(SM_CYCAPTION) - 1 : 0;
}

bool HasMenuBar(const Window& w)
{
    // A child never has a bar: the menu argument of CreateWindowEx is its control id, as with the
    // buttons of a message box. IsMenu covers a handle whose menu has been destroyed since.
    return !(w.style & WS_CHILD) && !(w.style & WS_MINIMIZE) && w.menu && IsMenu(w.menu);
}

int MenuBarHeight(const Window& w)
{
    return HasMenuBar(w) ? MenuBarRowsHeight(w) : 0;
}

namespace {

// The icon with one pixel around it on each side.
int IconBox()
{
    return Metric(SM_CXICON) + 2;
}

int IconTitleWidth()
{
    return Metric(SM_CXICONSPACING) - 8;
}

// What an icon's title shows, in the system font that dc holds, fitted into the icon spacing.
std::string IconTitleText(HDC dc, const std::string& title)
{
    // IconTitleLines tries texts on this test. It measures in whatever font dc holds, so the
    // caller must select the system font first.
    return IconTitleLines(title, [&](const std::string& t) {
        SIZE size{};
        GetTextExtentPoint(dc, t.c_str(), static_cast<int>(t.size()), &size);
        return size.cx <= IconTitleWidth();
    });
}

// The title's text rectangle, its top left at 0, 0, and the text it shows.
RECT IconTitleExtent(HDC dc, const Window& w, std::string* shown = nullptr)
{
    // An empty rectangle means no title; IconicSize and DrawIconTitle both test for it.
    if (w.text.empty())
        return {};
    HGDIOBJ old = SelectObject(dc, SystemFont());
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    const std::string text = IconTitleText(dc, w.text);
    RECT r{0, 0, IconTitleWidth(), 0};
    DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    // A single long word can measure wider than the wrap width, and a title can take many lines.
    // The cuts hold it to the icon spacing and two lines, so 32 pixels high for a font of 16.
    r.right = std::min<int>(r.right, IconTitleWidth());
    r.bottom = std::min<int>(r.bottom, 2 * tm.tmHeight);
    if (shown)
        *shown = text;
    return r;
}

} // namespace

SIZE IconicSize(const Window& w)
{
    HDC dc = GetDC({});
    const RECT text = IconTitleExtent(dc, w);
    ReleaseDC({}, dc);
    if (IsRectEmpty(&text))
        return {IconBox(), IconBox()};
    // For an icon of 32 the box is 34, and a title of 60 by 16 makes the window 66 by 53: 3 pixels
    // on each side of the text, 2 between icon and text, and 1 below. DrawIconTitle relies on this
    // room for its gap and the coloured back.
    return {std::max(IconBox(), static_cast<int>(text.right) + 6), IconBox() + 2 + static_cast<int>(text.bottom) + 1};
}

// Cuts the window up from the outside in: frame, caption, menu bar, scroll bars, and what is left
// is the client area. Only the size of windowRect counts, as the results are relative to the
// window's own top left corner. Drawing and hit testing both use this, so a change here moves what
// is seen and what is clicked together.
Layout ComputeLayout(const Window& w, const RECT& windowRect)
{
    Layout l;
    int width = windowRect.right - windowRect.left;
    int height = windowRect.bottom - windowRect.top;
    l.window = {0, 0, width, height};
    if (w.style & WS_MINIMIZE) {
        // The icon box stands at the top, centred across: in a window 66 wide it runs from 16 to
        // 50. The title has the space below.
        const int left = std::max(0, (width - IconBox()) / 2);
        l.client = {left, 0, std::min(width, left + IconBox()), std::min(height, IconBox())};
        return l;
    }
    int f = FrameWidth(w);
    RECT inner{f, f, width - f, height - f};
    if (int c = CaptionHeight(w)) {
        l.caption = {inner.left, inner.top, inner.right, inner.top + c};
        inner.top += c;
        // The boxes are squares as high as the caption. With the caption ending at 296 and a
        // height of 19, the maximise box is 277 to 296 and the minimise box 258 to 277; without a
        // maximise box the minimise box takes the end place.
        int button = c;
        if (w.style & WS_SYSMENU)
            l.sysBox = {l.caption.left, l.caption.top, l.caption.left + button, l.caption.bottom};
        int right = l.caption.right;
        if (w.style & WS_MAXIMIZEBOX) {
            l.maxBox = {right - button, l.caption.top, right, l.caption.bottom};
            right -= button;
        }
        if (w.style & WS_MINIMIZEBOX) {
            l.minBox = {right - button, l.caption.top, right, l.caption.bottom};
        }
    }
    // Must come after the caption and before the scroll bars, since each step starts from the
    // inner rectangle that the one before left.
    if (HasMenuBar(w)) {
        int m = MenuBarHeight(w);
        l.menu = {inner.left, inner.top, inner.right, inner.top + m};
        inner.top += m;
    }
    int sb = Metric(SM_CXVSCROLL);
    bool v = (w.style & WS_VSCROLL) && w.vscroll.visible;
    bool h = (w.style & WS_HSCROLL) && w.hscroll.visible;
    // A bar is laid out only where its full thickness fits.
    if (v && inner.right - inner.left >= sb) {
        l.vscroll = {inner.right - sb, inner.top, inner.right, inner.bottom};
        inner.right -= sb;
    }
    if (h && inner.bottom - inner.top >= sb) {
        l.hscroll = {inner.left, inner.bottom - sb, inner.right, inner.bottom};
        inner.bottom -= sb;
        // The vertical bar was given the full height, so it gives up the strip the horizontal bar
        // now takes. The corner where they would cross becomes sizeBox.
        if (v)
            l.vscroll.bottom -= sb;
    }
    if (v && h)
        l.sizeBox = {l.hscroll.right, l.hscroll.top, l.vscroll.right, l.hscroll.bottom};
    // A window smaller than its own frame and caption would turn the rectangle inside out; it gets
    // an empty client area instead.
    inner.right = std::max(inner.right, inner.left);
    inner.bottom = std::max(inner.bottom, inner.top);
    l.client = inner;
    return l;
}

// Moves the client area from window-relative coordinates into those of windowRect, whether these
// are the parent's or the screen's.
RECT ComputeClientRect(const Window& w, const RECT& windowRect)
{
    Layout l = ComputeLayout(w, windowRect);
    return {windowRect.left + l.client.left, windowRect.top + l.client.top, windowRect.left + l.client.right,
            windowRect.top + l.client.bottom};
}

} // namespace user

// The window rectangle around a client rectangle: the frame and caption of the style, and one row of menu bar
// (its dividing line is not counted, as callers expect). Scroll bars are not included.
void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect)
        return;
    // A scratch record that carries just the styles, so that the sums come from the same functions
    // as the real layout. WS_MINIMIZE is masked because those functions return 0 for it.
    user::Window w;
    w.style = style & ~WS_MINIMIZE;
    w.exStyle = exStyle;
    const int frame = user::FrameWidth(w);
    const int caption = user::CaptionHeight(w);
    const int bar = menu && !(style & WS_CHILD) ? user::Metric(SM_CYMENU) : 0;
    rect->left -= frame;
    rect->right += frame;
    // With a frame of 4, a caption of 19 and a bar of 20, the client 0, 0, 300, 200 becomes the
    // window -4, -43, 304, 204.
    rect->top -= frame + caption + bar;
    rect->bottom += frame;
}

void AdjustWindowRect(RECT* rect, DWORD style, BOOL menu)
{
    AdjustWindowRectEx(rect, style, menu, 0);
}

namespace user {

// ---------------------------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------------------------

void Fill(HDC hdc, const RECT& r, int color)
{
    FillRect(hdc, &r, SysBrush(color));
}

// Both end points are drawn, unlike with LineTo, and may come in either order: from x 0 to x 3 is
// four pixels. It fills the bounding rectangle, so it suits only horizontal and vertical lines.
void Line(HDC hdc, int x0, int y0, int x1, int y1, int color)
{
    RECT r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
    Fill(hdc, r, color);
}

// A raised (or, pressed, sunken) three-dimensional box filled with the button face.
void Bevel(HDC hdc, const RECT& r, bool pressed)
{
    Fill(hdc, r, COLOR_BTNFACE);
    int light = pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    int dark = pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
    // Too small for edges: the plain face is all that is drawn.
    if (r.right - r.left < 2 || r.bottom - r.top < 2)
        return;
    // The light lines stop short of the last row and column, which belong to the outer edge.
    // Pressing swaps light and dark and turns that outer edge from the frame colour to the face
    // colour.
    Line(hdc, r.left, r.top, r.right - 2, r.top, light);
    Line(hdc, r.left, r.top, r.left, r.bottom - 2, light);
    Line(hdc, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, pressed ? COLOR_BTNFACE : COLOR_WINDOWFRAME);
    Line(hdc, r.right - 1, r.top, r.right - 1, r.bottom - 1, pressed ? COLOR_BTNFACE : COLOR_WINDOWFRAME);
    if (r.right - r.left > 3 && r.bottom - r.top > 3) {
        Line(hdc, r.left + 1, r.bottom - 2, r.right - 2, r.bottom - 2, dark);
        Line(hdc, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2, dark);
    }
}

// A solid triangle pointing in `dir` (0 up, 1 down, 2 left, 3 right), centred in r.
void Arrow(HDC hdc, const RECT& r, int dir, int color, int size)
{
    int cx = (r.left + r.right) / 2;
    int cy = (r.top + r.bottom) / 2;
    // One line for each step from the tip to the base, each two pixels longer than the last: size
    // 4 gives 1, 3, 5 and 7.
    for (int i = 0; i < size; ++i) {
        int half = i;
        switch (dir) {
        case 0: Line(hdc, cx - half, cy - size / 2 + i, cx + half, cy - size / 2 + i, color); break;
        case 1: Line(hdc, cx - half, cy + size / 2 - i, cx + half, cy + size / 2 - i, color); break;
        case 2: Line(hdc, cx - size / 2 + i, cy - half, cx - size / 2 + i, cy + half, color); break;
        default: Line(hdc, cx + size / 2 - i, cy - half, cx + size / 2 - i, cy + half, color); break;
        }
    }
}

namespace {

void DrawFrame(HDC hdc, const Window& w, const Layout& l)
{
    int f = FrameWidth(w);
    if (f <= 0)
        return;
    RECT r = l.window;
    FrameRect(hdc, &r, SysBrush(COLOR_WINDOWFRAME));
    // A frame of 1 is just the outline drawn above.
    if (f == 1)
        return;
    InflateRect(&r, -1, -1);
    bool active = IsActiveLooking(w);
    int face = (w.style & WS_THICKFRAME) ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER) : COLOR_BTNFACE;
    // Paints the frame ring by ring. For a width of 4, ring 0 is the dark outline, ring 1 also
    // gets the highlight and shadow, ring 2 stays plain, and ring 3 is covered by the dark inner
    // line at the end.
    for (int i = 1; i < f; ++i) {
        FrameRect(hdc, &r, SysBrush(face));
        InflateRect(&r, -1, -1);
    }
    RECT outer = l.window;
    InflateRect(&outer, -1, -1);
    Line(hdc, outer.left, outer.top, outer.right - 1, outer.top, COLOR_BTNHIGHLIGHT);
    Line(hdc, outer.left, outer.top, outer.left, outer.bottom - 1, COLOR_BTNHIGHLIGHT);
    Line(hdc, outer.left, outer.bottom - 1, outer.right - 1, outer.bottom - 1, COLOR_BTNSHADOW);
    Line(hdc, outer.right - 1, outer.top, outer.right - 1, outer.bottom - 1, COLOR_BTNSHADOW);
    if (w.style & WS_THICKFRAME) {
        // Notches that mark the sizing corners.
        int c = Metric(SM_CYCAPTION) + f;
        // The window rectangle starts at 0, 0, so its right and bottom are the width and height.
        // The distance c must stay equal to the one in HitTest: the notches lie on the first pixel
        // outside the corner zones there.
        int cw = l.window.right;
        int ch = l.window.bottom;
        Line(hdc, c, 0, c, f - 1, COLOR_BTNSHADOW);
        Line(hdc, cw - c - 1, 0, cw - c - 1, f - 1, COLOR_BTNSHADOW);
        Line(hdc, c, ch - f, c, ch - 1, COLOR_BTNSHADOW);
        Line(hdc, cw - c - 1, ch - f, cw - c - 1, ch - 1, COLOR_BTNSHADOW);
        Line(hdc, 0, c, f - 1, c, COLOR_BTNSHADOW);
        Line(hdc, 0, ch - c - 1, f - 1, ch - c - 1, COLOR_BTNSHADOW);
        Line(hdc, cw - f, c, cw - 1, c, COLOR_BTNSHADOW);
        Line(hdc, cw - f, ch - c - 1, cw - 1, ch - c - 1, COLOR_BTNSHADOW);
    }
    // The inner edge meets the caption or client area with a dark line.
    RECT in{f - 1, f - 1, l.window.right - f + 1, l.window.bottom - f + 1};
    FrameRect(hdc, &in, SysBrush(COLOR_WINDOWFRAME));
}

// Room kept between a caption's text and the ends of its bar.
constexpr int kCaptionMargin = 2;

void DrawCaption(HDC hdc, const Window& w, const Layout& l)
{
    if (IsRectEmpty(&l.caption))
        return;
    bool active = IsActiveLooking(w);
    RECT bar = l.caption;
    Fill(hdc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Line(hdc, bar.left, bar.bottom - 1, bar.right - 1, bar.bottom - 1, COLOR_WINDOWFRAME);
    // Starts as the whole bar and shrinks as each box is drawn, so the title is centred in what
    // remains and not in the window.
    RECT text = bar;
    // The lowest row is the dark line under the caption; the boxes below give up the same row.
    text.bottom -= 1;
    if (!IsRectEmpty(&l.sysBox)) {
        RECT b = l.sysBox;
        b.bottom -= 1;
        Fill(hdc, b, COLOR_BTNFACE);
        Line(hdc, b.right - 1, b.top, b.right - 1, b.bottom - 1, COLOR_WINDOWFRAME);
        // The system menu's bar: a short raised slot.
        int cy = (b.top + b.bottom) / 2;
        RECT slot{b.left + 4, cy - 1, b.right - 5, cy + 2};
        Fill(hdc, slot, COLOR_BTNHIGHLIGHT);
        Line(hdc, slot.left, slot.bottom, slot.right, slot.bottom, COLOR_WINDOWFRAME);
        Line(hdc, slot.right, slot.top, slot.right, slot.bottom, COLOR_WINDOWFRAME);
        text.left = b.right;
    }
    bool maximised = (w.style & WS_MAXIMIZE) != 0;
    if (!IsRectEmpty(&l.maxBox)) {
        RECT b = l.maxBox;
        b.bottom -= 1;
        // The first column of the box is a dividing line, and the raised part starts one pixel
        // further in.
        Line(hdc, b.left, b.top, b.left, b.bottom - 1, COLOR_WINDOWFRAME);
        b.left += 1;
        Bevel(hdc, b, w.handle == PressedBox().hwnd && PressedBox().hit == HTMAXBUTTON);
        // A maximised window shows an up and a down arrow, as the box then restores it.
        if (maximised) {
            RECT up{b.left, b.top, b.right, (b.top + b.bottom) / 2 + 1};
            RECT down{b.left, (b.top + b.bottom) / 2 - 1, b.right, b.bottom};
            Arrow(hdc, up, 0, COLOR_BTNTEXT, 4);
            Arrow(hdc, down, 1, COLOR_BTNTEXT, 4);
        } else {
            Arrow(hdc, b, 0, COLOR_BTNTEXT, 5);
        }
        text.right = l.maxBox.left;
    }
    // Comes after the maximise box because it lies to its left: the last value given to text.right
    // must be the leftmost edge.
    if (!IsRectEmpty(&l.minBox)) {
        RECT b = l.minBox;
        b.bottom -= 1;
        Line(hdc, b.left, b.top, b.left, b.bottom - 1, COLOR_WINDOWFRAME);
        b.left += 1;
        Bevel(hdc, b, w.handle == PressedBox().hwnd && PressedBox().hit == HTMINBUTTON);
        Arrow(hdc, b, 1, COLOR_BTNTEXT, 5);
        text.right = l.minBox.left;
    }
    HGDIOBJ oldFont = SelectObject(hdc, SystemFont());
    SetBkMode(hdc, TRANSPARENT);
    // Two colours cannot tell light gray text from a gray bar: an inactive caption's text is black there.
    COLORREF ink = SysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    if (!active && gdi::GetScreenFormat().depth == 1)
        ink = RGB(0, 0, 0);
    SetTextColor(hdc, ink);
    const int room = text.right - text.left - 2 * kCaptionMargin;
    // The test measures in the font held by hdc, so the font is selected before this. A space of
    // 100 between the boxes leaves 96 for the text.
    const std::string shown = KeepEnd(w.text, [&](const std::string& t) {
        SIZE size{};
        GetTextExtentPoint(hdc, t.c_str(), static_cast<int>(t.size()), &size);
        return size.cx <= room;
    });
    DrawText(hdc, shown.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, oldFont);
}

// The title under an icon, on the caption colour while the window is active.
void DrawIconTitle(HDC hdc, const Window& w, const Layout& l)
{
    // The title does not fill the area beside and below it, so the whole window takes the colour
    // of what lies behind: the workspace for an icon inside another window, the desktop for a
    // top-level one.
    Fill(hdc, l.window, w.parent && w.parent != Desktop() ? COLOR_APPWORKSPACE : COLOR_BACKGROUND);
    std::string shown;
    RECT text = IconTitleExtent(hdc, w, &shown);
    if (IsRectEmpty(&text))
        return;
    // The extent starts at 0, 0, so text.right is its width: 60 in a window of 66 moves it 3 to
    // the right. It sits 2 pixels below the icon box.
    OffsetRect(&text, (l.window.right - text.right) / 2, l.client.bottom + 2);
    const bool active = IsActiveLooking(w);
    if (active) {
        RECT back{text.left - 2, text.top - 1, text.right + 2, text.bottom + 1};
        Fill(hdc, back, COLOR_ACTIVECAPTION);
    }
    HGDIOBJ oldFont = SelectObject(hdc, SystemFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, SysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
    // The rectangle may have been cut to two lines. The narrower clip stays on the DC, so nothing
    // else can be drawn with it afterwards; DrawNonClient releases it next.
    IntersectClipRect(hdc, text.left, text.top, text.right, text.bottom);
    DrawText(hdc, shown.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(hdc, oldFont);
}

} // namespace

// pressedPart is an SB_ code, or -1 when nothing is held down; the vertical codes serve both
// directions, as SB_LINELEFT equals SB_LINEUP. trackPos is the position during a drag, or kNoTrack
// to use the bar's own.
void DrawScrollBar(HDC hdc, const RECT& r, bool vertical, const ScrollBarState& s, int pressedPart, int trackPos)
{
    if (IsRectEmpty(&r))
        return;
    Fill(hdc, r, COLOR_SCROLLBAR);
    ScrollGeometry g = ScrollBarGeometry(r, vertical, s, trackPos);
    // An empty range counts as disabled too: the arrows turn gray and there is no thumb.
    bool disabled = s.maxPos <= s.minPos || s.disabled == ESB_DISABLE_BOTH;
    int arrowColor = disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT;
    Bevel(hdc, g.arrow1, pressedPart == SB_LINEUP);
    Bevel(hdc, g.arrow2, pressedPart == SB_LINEDOWN);
    Arrow(hdc, g.arrow1, vertical ? 0 : 2, arrowColor, 4);
    Arrow(hdc, g.arrow2, vertical ? 1 : 3, arrowColor, 4);
    if (pressedPart == SB_PAGEUP && !IsRectEmpty(&g.page1))
        Fill(hdc, g.page1, COLOR_WINDOWFRAME);
    if (pressedPart == SB_PAGEDOWN && !IsRectEmpty(&g.page2))
        Fill(hdc, g.page2, COLOR_WINDOWFRAME);
    if (!disabled && !IsRectEmpty(&g.thumb))
        Bevel(hdc, g.thumb, false);
}

ScrollGeometry ScrollBarGeometry(const RECT& r, bool vertical, const ScrollBarState& s, int trackPos)
{
    ScrollGeometry g;
    int length = vertical ? r.bottom - r.top : r.right - r.left;
    int thick = vertical ? r.right - r.left : r.bottom - r.top;
    // The arrows are square unless the bar is too short, and then they share it: a bar 20 long and
    // 16 thick has two arrows of 10 and no track.
    int arrow = std::min(thick, length / 2);
    if (vertical) {
        g.arrow1 = {r.left, r.top, r.right, r.top + arrow};
        g.arrow2 = {r.left, r.bottom - arrow, r.right, r.bottom};
    } else {
        g.arrow1 = {r.left, r.top, r.left + arrow, r.bottom};
        g.arrow2 = {r.right - arrow, r.top, r.right, r.bottom};
    }
    int trackStart = arrow;
    int trackLength = length - 2 * arrow;
    g.trackStart = trackStart;
    g.trackLength = trackLength;
    int thumb = std::min(thick, trackLength);
    g.thumbLength = thumb;
    // Without a range, or without room for the thumb to move, there is no thumb and page1 covers
    // the whole track. The return also keeps a span of zero from reaching the division below.
    if (trackLength < thumb || s.maxPos <= s.minPos || trackLength <= thick) {
        g.thumb = {};
        if (vertical)
            g.page1 = {r.left, r.top + trackStart, r.right, r.top + trackStart + std::max(0, trackLength)};
        else
            g.page1 = {r.left + trackStart, r.top, r.left + trackStart + std::max(0, trackLength), r.bottom};
        return g;
    }
    // A drag shows the thumb at trackPos while the stored position is left alone. The clamp keeps
    // the thumb on the track when either lies outside the range.
    int pos = trackPos == kNoTrack ? s.pos : trackPos;
    pos = std::clamp(pos, s.minPos, s.maxPos);
    long long span = s.maxPos - s.minPos;
    // Scales the position to the thumb's travel, rounded to the nearest pixel, in 64 bits so that
    // the product cannot overflow. A bar 200 long and 16 thick has a track of 168 and a travel of
    // 152; position 50 of 0 to 100 gives 76, so the thumb runs from 92 to 108, and position 100
    // ends it at 184, where the arrow begins.
    int offset = static_cast<int>((static_cast<long long>(pos - s.minPos) * (trackLength - thumb) + span / 2) / span);
    int at = trackStart + offset;
    if (vertical) {
        g.thumb = {r.left, r.top + at, r.right, r.top + at + thumb};
        g.page1 = {r.left, r.top + trackStart, r.right, g.thumb.top};
        g.page2 = {r.left, g.thumb.bottom, r.right, r.top + trackStart + trackLength};
    } else {
        g.thumb = {r.left + at, r.top, r.left + at + thumb, r.bottom};
        g.page1 = {r.left + trackStart, r.top, g.thumb.left, r.bottom};
        g.page2 = {g.thumb.right, r.top, r.left + trackStart + trackLength, r.bottom};
    }
    return g;
}

void DrawNonClient(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w || !IsVisibleOnScreen(*w))
        return;
    // Window-relative, which is also the origin of the DC from GetWindowDC.
    Layout l = ComputeLayout(*w, w->rect);
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc)
        return;
    // Keeps the frame drawing off the client area, whose contents come from WM_PAINT. For a
    // minimised window that area is the icon box, so the fill under the title spares the icon.
    ExcludeClipRect(hdc, l.client.left, l.client.top, l.client.right, l.client.bottom);
    if (w->style & WS_MINIMIZE) {
        DrawIconTitle(hdc, *w, l);
        ReleaseDC(hwnd, hdc);
        return;
    }
    DrawFrame(hdc, *w, l);
    DrawCaption(hdc, *w, l);
    if (!IsRectEmpty(&l.menu))
        DrawMenuBarInto(hdc, *w, l.menu);
    // The tracking state is shared by all windows, so both the window and the bar must match
    // before a part is shown pressed or the thumb follows the drag.
    Tracking t = CurrentTracking();
    if (!IsRectEmpty(&l.vscroll))
        DrawScrollBar(hdc, l.vscroll, true, w->vscroll, t.hwnd == hwnd && t.bar == SB_VERT ? t.part : -1,
                      t.hwnd == hwnd && t.bar == SB_VERT ? t.trackPos : kNoTrack);
    if (!IsRectEmpty(&l.hscroll))
        DrawScrollBar(hdc, l.hscroll, false, w->hscroll, t.hwnd == hwnd && t.bar == SB_HORZ ? t.part : -1,
                      t.hwnd == hwnd && t.bar == SB_HORZ ? t.trackPos : kNoTrack);
    if (!IsRectEmpty(&l.sizeBox))
        Fill(hdc, l.sizeBox, COLOR_BTNFACE);
    ReleaseDC(hwnd, hdc);
}

int HitTest(const Window& w, POINT screen)
{
    RECT sr = ScreenWindowRect(w);
    if (!PtInRect(&sr, screen))
        return HTNOWHERE;
    // The whole icon, title included, acts as a caption, which is what lets it be dragged.
    if (w.style & WS_MINIMIZE)
        return HTCAPTION;
    POINT p{screen.x - sr.left, screen.y - sr.top};
    Layout l = ComputeLayout(w, w.rect);
    // The client area goes first; what follows sorts only the points around it.
    if (PtInRect(&l.client, p))
        return HTCLIENT;
    int f = FrameWidth(w);
    // A maximised window cannot be sized, so its frame falls through to HTBORDER at the end.
    if ((w.style & WS_THICKFRAME) && !(w.style & WS_MAXIMIZE)) {
        int cw = l.window.right;
        int ch = l.window.bottom;
        int c = Metric(SM_CYCAPTION) + f;
        bool left = p.x < f, right = p.x >= cw - f, top = p.y < f, bottom = p.y >= ch - f;
        if (left || right || top || bottom) {
            // A corner reaches c pixels along both edges. With a frame of 4 and a caption metric
            // of 20, c is 24: in a window of 300 by 200 the point 2, 10 is HTTOPLEFT, while 2, 100
            // is HTLEFT. Corners must be tested before the plain edges.
            bool nearTop = p.y < c, nearBottom = p.y >= ch - c, nearLeft = p.x < c, nearRight = p.x >= cw - c;
            if ((top && nearLeft) || (left && nearTop))
                return HTTOPLEFT;
            if ((top && nearRight) || (right && nearTop))
                return HTTOPRIGHT;
            if ((bottom && nearLeft) || (left && nearBottom))
                return HTBOTTOMLEFT;
            if ((bottom && nearRight) || (right && nearBottom))
                return HTBOTTOMRIGHT;
            if (left)
                return HTLEFT;
            if (right)
                return HTRIGHT;
            if (top)
                return HTTOP;
            return HTBOTTOM;
        }
    }
    // The boxes lie inside the caption rectangle, so they are tested before it; otherwise
    // HTCAPTION would hide them.
    if (PtInRect(&l.sysBox, p))
        return HTSYSMENU;
    if (PtInRect(&l.minBox, p))
        return HTMINBUTTON;
    if (PtInRect(&l.maxBox, p))
        return HTMAXBUTTON;
    if (PtInRect(&l.caption, p))
        return HTCAPTION;
    if (PtInRect(&l.menu, p))
        return HTMENU;
    if (PtInRect(&l.vscroll, p))
        return HTVSCROLL;
    if (PtInRect(&l.hscroll, p))
        return HTHSCROLL;
    // The corner between the scroll bars sizes the window only if it has a sizing frame.
    if (PtInRect(&l.sizeBox, p))
        return (w.style & WS_THICKFRAME) ? HTGROWBOX : HTNOWHERE;
    return HTBORDER;
}

} // namespace user
