// Progress of a load or save shown in a window that takes the progress protocol (the main program's status bar, or
// a progress box of the common services), with Escape polled at every step.
#pragma once

#include <windows.h>

#include "qivmisc.h"
#include "raster.h"

namespace formats {

class WindowProgress final : public Progress {
public:
    explicit WindowProgress(HWND window) : window_(window) {}

    void Range(DWORD range) override { Range(range, 0); }
    // A range whose display starts at `start` (work that begins part-way, as a rectangle below the top).
    void Range(DWORD range, DWORD start)
    {
        // The protocol carries 16-bit positions: longer ranges are scaled down.
        divisor_ = range / 0xFFFF + 1;
        if (window_)
            SendMessage(window_, STB_PROGRESS, METER_RANGE,
                        MAKELPARAM(static_cast<WORD>(start / divisor_), static_cast<WORD>(range / divisor_)));
    }
    bool Step(DWORD position) override
    {
        if (window_)
            SendMessage(window_, STB_PROGRESS, METER_POS, MAKELPARAM(static_cast<WORD>(position / divisor_), 0));
        return !QIV_MISC_PEEKESC();
    }

private:
    HWND window_;
    DWORD divisor_ = 1;
};

// The progress display of one load or save: the caller's window, which gets the focus, or the library's own box
// (for the value `ownRequest`), closed again by the final position -1.
class ProgressSession {
public:
    ProgressSession(HWND requested, HWND ownRequest, LPCSTR caption, LPCSTR text)
    {
        if (requested == ownRequest && ownRequest) {
            window_ =
                QIV_MISC_DLGMETERBOX(GetActiveWindow(), caption, text, 100, 0, METERF_AUTOCLOSE | METERF_ESCPARENT);
            ownBox_ = true;
        } else if (requested && requested != HWND(0xFFFF)) {
            window_ = requested;
            SetFocus(window_);
            SendMessage(window_, STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>(text));
        }
    }
    ProgressSession(const ProgressSession&) = delete;
    ProgressSession& operator=(const ProgressSession&) = delete;
    ~ProgressSession() { Finish(); }

    HWND Window() const { return window_; }
    // Ends the display before any message of the load or save is shown: the own box closes, and the caller's
    // window loses the text that offers Escape, so no box stands over an operation that has already ended.
    void Finish()
    {
        if (window_ && !finished_) {
            SendMessage(window_, STB_PROGRESS, METER_POS, MAKELPARAM(0xFFFF, 0xFFFF));
            if (!ownBox_)
                SendMessage(window_, STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>(""));
        }
        finished_ = true;
    }

private:
    HWND window_{};
    bool ownBox_ = false;
    bool finished_ = false;
};

} // namespace formats
