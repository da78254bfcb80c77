// The device contexts of windows, and the visible regions that clip them: where a window shows on the screen,
// in screen coordinates. A window is clipped by its ancestors' client areas and by every sibling above it, so that
// what a window draws is exactly what a full repaint would draw there.
#pragma once

#include "window_manager.h"

#include <unordered_map>
#include <utility>

namespace user {

// How a window context is clipped (the flags the visible-area provider is given).
inline constexpr DWORD kWholeWindow = 0x01;  // the window rectangle, frame included, not the client area
inline constexpr DWORD kPaint = 0x02;        // narrowed to the paint region below
inline constexpr DWORD kClipChildren = 0x04; // without the children's rectangles
inline constexpr DWORD kParentClip = 0x08;   // the parent's client area (CS_PARENTDC)
inline constexpr DWORD kWholeScreen = 0x10;  // the desktop's context over every window (GetDC of no window)

struct DcInfo {
    HWND hwnd;
    HRGN paintRegion; // for paint contexts, in screen coordinates
    bool own = false;
};

// The window contexts handed out, by handle.
std::unordered_map<WORD, DcInfo>& WindowDcs();

// A region deleted when it goes out of scope, unless it is handed on with release().
class OwnedRegion {
public:
    explicit OwnedRegion(HRGN region) : region_(region) {}
    ~OwnedRegion()
    {
        if (region_)
            DeleteObject(region_);
    }
    OwnedRegion(const OwnedRegion&) = delete;
    OwnedRegion& operator=(const OwnedRegion&) = delete;
    HRGN get() const { return region_; }
    HRGN release() { return std::exchange(region_, HRGN{}); }
    explicit operator bool() const { return region_ != HRGN{}; }

private:
    HRGN region_;
};

// Region helpers on screen rectangles. Those that change a region return false when memory ran out; the region
// is then not what was asked for.
HRGN NewRegion(const RECT& r);
bool Subtract(HRGN target, const RECT& r);
bool Intersect(HRGN target, const RECT& r);
bool SetToRect(HRGN target, const RECT& r);
bool IsEmpty(HRGN rgn);

// The part of the screen where `w` shows (its window or client rectangle). False when it could not be worked out.
bool VisibleRegion(HRGN rgn, const Window& w, bool wholeWindow, bool clipChildren);

// The clip flags of a window's client context (whole: of its window context).
DWORD DcFlags(const Window& w, bool whole);
// A context learns its place on the screen before its first drawing call maps a coordinate. False when it could
// not be worked out for want of memory: the context then draws nothing until it can.
bool Settle(HDC hdc);
// A new window context; `paintRegion` (screen coordinates) narrows it for painting and is owned by it, and goes
// with it when no context can be made. Null also when the context's place on the screen cannot be worked out.
HDC MakeDc(HWND hwnd, DWORD flags, HRGN paintRegion);

// Destroys a window's own context with its window, and the region of a paint that had not ended.
void DestroyOwnDc(Window& w);

} // namespace user
