// Measuring labels against their controls, and listing a module's dialog templates.
#include "labels.h"

#include <win/module.h>
#include <windows.h>

#include "controls/button_layout.h"
#include "kernel/modules.h"

namespace ui {
namespace {

using controls::kBoxSize;
using controls::kGroupInset;
using controls::kPushFrame;
using controls::kPushOutline;
using controls::kTextGap;

// Where the control draws its text and how; false for a control that shows no text of its own.
bool TextArea(HWND control, RECT& area, UINT& format)
{
    // The class name, compared without regard to case, selects the rules, and each branch narrows
    // the client rectangle to the part left for text.
    char cls[16] = "";
    GetClassName(control, cls, sizeof cls);
    const DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    GetClientRect(control, &area);
    if (lstrcmpi(cls, "STATIC") == 0) {
        // With SS_NOPREFIX an "&" is drawn as a character and takes up width; without it, it only
        // underlines the next one.
        format = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
        switch (style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT: format |= DT_WORDBREAK; return true;
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP: format |= DT_SINGLELINE; return true;
        default: return false; // icons, rectangles and frames
        }
    }
    if (lstrcmpi(cls, "BUTTON") != 0)
        return false;
    format = DT_SINGLELINE;
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON: InflateRect(&area, -kPushFrame, -kPushFrame); return true;
    // A default button draws an outline around its frame, so it has less room for the same text
    // than a plain one.
    case BS_DEFPUSHBUTTON: InflateRect(&area, -kPushFrame - kPushOutline, -kPushFrame - kPushOutline); return true;
    case BS_GROUPBOX:
        area.left += kGroupInset;
        area.right -= kGroupInset;
        return true;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        // BS_LEFTTEXT puts the box on the right, so the room is taken from that side.
        if (style & BS_LEFTTEXT)
            area.right -= kBoxSize + kTextGap;
        else
            area.left += kBoxSize + kTextGap;
        return true;
    default: return false; // owner-drawn and user buttons draw what they like
    }
}

} // namespace

std::vector<int> ClippedLabels(HWND dialog)
{
    std::vector<int> clipped;
    // A hidden control counts by its own style: the dialog itself need not be shown yet.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[256] = "";
        RECT area{};
        UINT format = 0;
        // TextArea comes last in the test and fills area and format, which the code below relies
        // on.
        if (!(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE) || GetWindowText(child, text, sizeof text) == 0 ||
            !TextArea(child, area, format))
            continue;
        // DT_CALCRECT wraps text to the width it is given, so need starts with the control's own.
        // In an area 100 by 16, a text that wraps to two lines of 13 needs a height of 26 and is
        // clipped.
        RECT need{0, 0, area.right - area.left, area.bottom - area.top};
        const HDC dc = GetDC(child);
        // A control without a font of its own answers null; the text is then measured in the font
        // its device context already has.
        const HFONT font = HFONT(static_cast<WORD>(SendMessage(child, WM_GETFONT, 0, 0)));
        const HGDIOBJ old = font ? HGDIOBJ(SelectObject(dc, font)) : HGDIOBJ{};
        DrawText(dc, text, -1, &need, format | DT_CALCRECT);
        // The control's font must be out of the device context before that is released.
        if (old)
            SelectObject(dc, old);
        ReleaseDC(child, dc);
        if (need.right > area.right - area.left || need.bottom > area.bottom - area.top)
            clipped.push_back(GetDlgCtrlID(child));
    }
    return clipped;
}

std::vector<win::ResourceKey> DialogTemplates(HINSTANCE module)
{
    std::vector<win::ResourceKey> names;
    // An unknown module, or one without a descriptor, gives an empty list rather than an error.
    const win::kernel::Module* found = win::kernel::FindModule(module.value());
    if (!found || !found->descriptor)
        return names;
    const win::ModuleDescriptor& d = *found->descriptor;
    for (const win::ResourceList* const* list = d.resourcesBegin; list && list != d.resourcesEnd; ++list)
        for (std::size_t i = 0; i < (*list)->count; ++i)
            if ((*list)->entries[i].kind == win::ResourceKind::Dialog)
                names.push_back((*list)->entries[i].name);
    return names;
}

LPCSTR TemplateName(const win::ResourceKey& key)
{
    // A numbered template is passed as MAKEINTRESOURCE, the form in which Windows calls take a
    // number in place of a name.
    return key.isNumber() ? MAKEINTRESOURCE(key.id) : key.name;
}

std::string Describe(const win::ResourceKey& key)
{
    // Template 100 reads "#100", so a number can be told from a name in a message.
    return key.isNumber() ? "#" + std::to_string(key.id) : std::string(key.name);
}

} // namespace ui
