// The screen as the rest of the platform sees it: the framebuffer that drawing goes to, the system palette that
// gives its indexed pixels their colours, the damage that tells the host what to show again, and the hooks through
// which the window manager makes device contexts for windows.
//
// DrawText and ScrollDC are declared in win/gdi.h and built here beside text output and blits; FillRect, FrameRect,
// InvertRect and DrawFocusRect belong to the window manager, which builds them on these calls.
//
// Everything here is called on the platform's one thread (the tasks take turns on it); nothing locks.
#pragma once

#include "win/gdi.h"

#include <cstdint>
#include <span>

namespace gdi {

// ---------------------------------------------------------------------------------------------------------------
// The framebuffer.
//
// Pixels are stored top-down, `stride` bytes a row. At depth 24 a pixel is three bytes, blue, green, red (the byte
// order of a 24-bit DIB). At depths 1, 4 and 8 a pixel is one byte holding an index into the system palette (below
// 2, 16 or 256); the screen's pixels are turned into colours through it when they are shown.

struct ScreenFormat {
    int width = 0;
    int height = 0;
    int depth = 0;  // 1, 4, 8 or 24
    int stride = 0; // bytes from one row to the next
};

// Makes (or remakes, at a new size or depth) the screen; the picture starts black and all of it is damaged.
// Windows' contexts are told to fetch their visible regions again. Returns false for a size below 1 x 1, above
// 32767 x 32767, or a depth other than 1, 4, 8 and 24.
bool SetScreenFormat(int width, int height, int depth);
ScreenFormat GetScreenFormat();
// The pixels of row y (0 <= y < height), for reading; what draws on the screen goes through a device context.
const BYTE* ScreenRow(int y);

// Converts a rectangle of the screen (clipped to it) into 0x00RRGGBB pixels, `outStride` pixels a row. This is
// what the hosts show and what screenshots save.
void ScreenToRgb32(const RECT& area, std::uint32_t* out, int outStride);

// Damage: what changed since the host last took it. Drawing on the screen adds the bounding box of what it
// touched. A change of system palette colours at depths 1, 4 and 8 (realisation, AnimatePalette) changes the
// colours of pixels that were not drawn: the host shows the whole screen again, without any window repainting.
struct Damage {
    RECT bounds{}; // empty when nothing was drawn
    bool paletteChanged = false;
};
// Returns the damage gathered so far and starts gathering afresh.
Damage TakeDamage();
// Called once whenever damage appears after a TakeDamage (not for every drawing call), so that an idle host can
// sleep until there is something to show. Null removes it.
using DamageNotify = void (*)();
void SetDamageNotify(DamageNotify notify);

// ---------------------------------------------------------------------------------------------------------------
// Window contexts.
//
// The window manager makes a context for a window with CreateWindowDC. What the context may draw on, its visible
// region, and where its logical (0, 0) lies on the screen, its device origin, come from the window manager through
// the provider below. The context asks for them lazily: first when it draws, and again after every
// InvalidateVisibleRegions(). The application's clipping region (SelectClipRgn, IntersectClipRect, ...) is relative
// to the device origin and further narrows the visible region; it never widens it.

struct VisibleArea {
    POINT origin{}; // screen coordinates of the context's device (0, 0)
    HRGN region{};  // filled by the provider, in screen coordinates; GDI owns this region and empties it first
};

// What the provider found: where the window shows, that the window is gone (the context then draws nothing), or
// nothing sure, because memory ran out while the region was worked out. A context whose area is unknown draws
// nothing and asks again before it next draws, so that it never draws where its window does not show.
enum class AreaFound { Shown, WindowGone, Unknown };

// Fills `area` for the context `hdc` made for `window` with the `flags` given at creation (a value of the window
// manager's own: which rectangle, whether children are clipped, whether it is a paint context and so on).
using VisibleAreaProvider = AreaFound (*)(HDC hdc, HWND window, DWORD flags, VisibleArea& area);
void SetVisibleAreaProvider(VisibleAreaProvider provider);

// Fetches a window context's visible area now when it is stale, as its next drawing call would. False when the
// area could not be worked out, and for a handle that names no context.
bool FetchVisibleArea(HDC hdc);

// Every window context fetches its area again before it next draws. Call after windows move, size, show, hide,
// change z-order or have their update region change under a paint context.
void InvalidateVisibleRegions();
// Only `hdc` fetches again.
void InvalidateVisibleRegion(HDC hdc);

// A context on the screen for a window, with the default attributes (those of a new context). Delete it with
// DestroyWindowDC; DeleteDC refuses it. Null when no handle is left.
HDC CreateWindowDC(HWND window, DWORD flags);
void DestroyWindowDC(HDC hdc);
// The window a context was made for; null for other contexts.
HWND WindowFromDC(HDC hdc);

// Objects the window manager keeps for as long as the process runs (the brushes of the system colours, the
// context it measures menus in). Like the stock objects, DeleteObject refuses them and they are not counted as
// held by anyone. ReleaseSystemObject makes one an ordinary object again and deletes it.
void KeepForSystem(HGDIOBJ object);
void ReleaseSystemObject(HGDIOBJ object);

// ---------------------------------------------------------------------------------------------------------------
// Palette realisation and the window manager.
//
// A palette selected into a window's context is realised as a foreground palette when SelectPalette's background
// flag was FALSE and the provider below says the window is in the foreground (the active window or one of its
// descendants); otherwise as a background palette. Null: every window counts as foreground.
using ForegroundQuery = bool (*)(HWND window);
void SetForegroundQuery(ForegroundQuery query);

// Called after a realisation changed the system palette, with the window whose context realised (null for other
// contexts). The window manager then sends WM_PALETTECHANGED to the top-level windows.
using PaletteChangedNotify = void (*)(HWND realizer);
void SetPaletteChangedNotify(PaletteChangedNotify notify);

// Makes the system palette hold only the static colours again, as when the foreground palette's window is
// destroyed; returns true when entries changed (the notify above is not called).
bool ResetSystemPalette();

} // namespace gdi
