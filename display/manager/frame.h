// Internal interface of the viewer frames: the frame's state and its commands, shared by the frame's window
// procedure, the viewer entries and the selection callback of its view.
#pragma once

#include "manager.h"

#include <string>

namespace dspms {

inline constexpr UINT kMarchTimer = 1;
inline constexpr UINT kMarchInterval = 50;

// The zoom items of the viewer's menu, largest first.
inline constexpr int kZoomCodes[] = {16, 8, 7, 6, 5, 4, 3, 2, 1, -2, -3, -4, -5, -6, -7, -8, -16};

constexpr WORD ZoomItem(int zoom)
{
    return static_cast<WORD>(IDM_DSP_ZOOMBASE + zoom);
}

// The frame's title without a zoom suffix, followed by " [x%d]" or " [1/%d]".
std::string TitleWithZoom(const std::string& title, int zoom);

// The frame's state, read and written through WM_DSPGETFRAME and WM_DSPSETFRAME.
bool GetFrame(HWND frame, DSPFRAMEINFO& info);
void SetFrame(HWND frame, const DSPFRAMEINFO& info);

bool IsEmpty(const RECT16& rc);
RECT ToRect(const RECT16& rc);
RECT16 ToRect16(const RECT& rc);

} // namespace dspms
