// The tools' messages to the status bar and the palette window.
#include "palette_window.h"
#include "tool_status.h"
#include "toolbox.h"
#include "tools.h"

#include "program.h"
#include "status_bar.h"

#include <algorithm>
#include <cstdio>

// Passes the tools' texts, progress, counters and swatch redraws to the status bar and palette
// windows by SendMessage, and does nothing when the target window does not exist. SearchStatus
// brackets a search: its constructor moves the focus to the status bar and its destructor undoes
// that.
void ShowToolStatus(LPCSTR text)
{
    if (hwndStatus)
        SendMessage(hwndStatus, STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>(text));
}

void ShowToolStatusId(WORD id)
{
    if (hwndStatus)
        SendMessage(hwndStatus, STB_SETTEXT, METER_TEXTID, id);
}

void ShowToolProgress(long done, long total)
{
    if (!hwndStatus)
        return;
    // The meter counts in 16 bits: a longer total is shown in proportion.
    constexpr long kMeterSteps = 0x7FFF;
    const long range = std::clamp(total, 1L, kMeterSteps);
    // A run starts with done at 0, which sets the range; later calls move the position, and a
    // negative done sends 0xFFFF instead.
    if (done < 0)
        SendMessage(hwndStatus, STB_PROGRESS, METER_POS, MAKELPARAM(0xFFFF, 0));
    else if (done == 0)
        SendMessage(hwndStatus, STB_PROGRESS, METER_RANGE, MAKELPARAM(0, range));
    else
        SendMessage(hwndStatus, STB_PROGRESS, METER_POS, MAKELPARAM(WORD(std::min(done, total) * range / total), 0));
}

void RedrawColourSwatch(BOOL background)
{
    // The tools box is the fallback when there is no palette window; it repaints both swatches
    // whichever is named.
    if (hwndPalette)
        SendMessage(hwndPalette, TLM_REDRAW, background ? 1 : 0, 0);
    else if (hwndToolsBox)
        SendMessage(hwndToolsBox, TLM_REDRAW, background ? 1 : 0, 0);
}

void ShowSearchCounter(WPARAM field, int count)
{
    if (!hwndStatus)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    SendMessage(hwndStatus, STB_EXTRATEXT, field, reinterpret_cast<LPARAM>(text));
}

SearchStatus::SearchStatus(int counter) : focus_(GetFocus())
{
    ShowToolStatus(LoadResString(IDS_SEARCH_BORDER));
    ShowSearchCounter(STB_EXTRA_REFERENCE, counter);
    if (hwndStatus)
        SetFocus(hwndStatus);
}

SearchStatus::~SearchStatus()
{
    ShowSearchCounter(STB_EXTRA_CLEAR, 0);
    // Focus is returned only if the bar still has it, so a window the user has since switched to
    // keeps it.
    if (hwndStatus && GetFocus() == hwndStatus && IsWindow(focus_))
        SetFocus(focus_);
}
