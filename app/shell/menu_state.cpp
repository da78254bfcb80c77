// Menu states of the frame's menu bar, kept in step with the active document: whole popups when a document
// becomes active or the last one goes, and each popup's items when it opens. While the user moves through a
// menu the status bar shows the help text of the item under the cursor.
#include "menu_state.h"

#include "commands.h"
#include "document.h"
#include "frame.h"
#include "neighbours.h"
#include "paste.h"
#include "program.h"
#include "status_bar.h"
#include "toolbox.h"
#include "view_commands.h"

#include "qformat.h"
#include "qivmisc.h"
#include "qivsel.h"

#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

// What the rules read of the active document.
struct DocState {
    HWND doc{};
    DOCVIEWINFO view{};
    WORD flags = 0;
    bool floating = false;
    bool selection = false;
    // Holds a rectangle only while selection is true.
    RECT selRect{};
    IMGHEADEREXT header{};
    // Must be tested before header is used, since the read can fail.
    bool headerRead = false;

    bool gray() const { return view.bGray != 0; }
};

// Takes one snapshot, so all rules for a popup judge the same state. For no document every field
// keeps its zero default, which the popup rules recognise by the null doc.
DocState ReadDoc(HWND doc)
{
    DocState s;
    s.doc = doc;
    if (!doc)
        return s;
    SendMessage(doc, DCM_GETVIEW, 0, reinterpret_cast<LPARAM>(&s.view));
    s.flags = GetWindowWord(doc, DOCWW_FLAGS);
    s.floating = GetWindowWord(doc, DOCWW_FLOAT) != 0;
    const MHANDLE selection = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
    // A selection handle alone isn't enough: the document counts as having a selection only if its
    // rectangle can be read too.
    s.selection = selection && QIV_SEL_GETSELECTIONRECT(selection, &s.selRect) != 0;
    s.headerRead = !IsFailure(QIV_MMS_GETIMGHEADEREXT(DocumentImage(doc), &s.header));
    return s;
}

void Enable(HMENU menu, UINT id, bool on)
{
    // By command, Windows also searches the submenus, so an item nested below this menu is reached
    // as well.
    EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

void EnableAll(HMENU menu, std::initializer_list<UINT> ids, bool on)
{
    for (UINT id : ids)
        Enable(menu, id, on);
}

// The paste items of these modes from the clipboard, a file and the scanner.
void EnablePasteModes(HMENU menu, std::initializer_list<WORD> modes, bool on)
{
    // An item's id is the base of its source plus the paste mode, so IDM_PASTE_FILE + PASTE_FLOAT
    // is the floating paste from a file. The sums hold only while each source numbers its modes
    // alike.
    for (const WORD source : {IDM_PASTE_CLIPBOARD, IDM_PASTE_FILE, IDM_PASTE_ACQUIRE})
        for (const WORD mode : modes)
            Enable(menu, source + mode, on);
}

// Drop from the clipboard is the Paste item, which follows the clipboard's contents instead.
void EnableDropFromFileOrScanner(HMENU menu, bool on)
{
    EnableAll(menu, {IDM_PASTE_FILE + PASTE_DROP, IDM_PASTE_ACQUIRE + PASTE_DROP}, on);
}

void EnableAt(HMENU menu, int position, bool on)
{
    // A failed search for a popup gives a negative position, which is skipped here so that callers
    // needn't test it.
    if (position >= 0)
        EnableMenuItem(menu, position, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
}

// The popup of `menu` that holds id, enabled or greyed; nothing when no popup holds it.
void EnablePopupHolding(HMENU menu, WORD id, bool on)
{
    EnableAt(menu, QIV_MISC_FINDMENUOFFSET(menu, id), on);
}

void Check(HMENU menu, UINT id, bool on)
{
    CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

bool ClipboardHasImage(HWND doc)
{
    return QIV_MISC_ISCLIPBOARDVALID(doc, CF_DIB) || QIV_MISC_ISCLIPBOARDVALID(doc, CF_BITMAP);
}

// The menu item's own text records whether the palette should be shown: a first letter H means
// yes. Changing that text, in code or in the resources, changes the answer.
bool PaletteWanted()
{
    char text[32] = "";
    GetMenuString(hMenuFrame, IDM_PALETTE, text, sizeof text, MF_BYCOMMAND);
    return text[0] == 'H';
}

void ShowPaletteForDocument()
{
    // The test for visibility also protects the toolbox, which would otherwise lose
    // TOOLSBOX_SWATCHES of its height again each time a document becomes active.
    if (!hwndPalette || IsWindowVisible(hwndPalette))
        return;
    bool shown = false;
    if (PaletteWanted()) {
        if (hwndToolsBox) {
            // GetWindowRect answers in screen coordinates, while the move is made in those of the
            // frame's client area, so the corner is converted first. The size needs no conversion.
            RECT r;
            GetWindowRect(hwndToolsBox, &r);
            POINT corner{r.left, r.top};
            ScreenToClient(hwndFrame, &corner);
            MoveWindow(hwndToolsBox, corner.x, corner.y, r.right - r.left, r.bottom - r.top - TOOLSBOX_SWATCHES, TRUE);
        }
        ShowWindow(hwndPalette, SW_SHOW);
        shown = true;
    }
    if (hwndStatus)
        SendMessage(hwndStatus, STB_ENABLEPALETTE, shown ? 1 : 0, 0);
}

void InitFilePopup(HMENU popup, const DocState& d)
{
    EnableAll(popup, {IDM_ACQUIRE, IDM_SELECTSOURCE}, true);
    if (d.doc) {
        Enable(popup, IDM_ACQUIRE_TRUECOLOR, d.view.bStoreBits > 8 || d.gray());
        EnableAll(popup, {IDM_CLOSE, IDM_SAVEAS}, true);
        // Save and Restore need a titled, writable and modified document; if one of the three is
        // lacking, both are grey.
        if ((d.flags & (DOCF_UNTITLED | DOCF_READONLY)) || !(d.flags & DOCF_MODIFIED)) {
            EnableAll(popup, {IDM_SAVE, IDM_RESTORE}, false);
        } else {
            Enable(popup, IDM_RESTORE, true);
            // A document whose header names JPEG as its file type keeps Save grey even when
            // modified, leaving Save As. If the header can't be read, Save stays enabled.
            Enable(popup, IDM_SAVE, !(d.headerRead && LOBYTE(d.header.wFileType) == FMT_JPEG));
        }
    } else {
        // These entries are greyed by position, so inserting or moving items near the top of the
        // File popup shifts what this loop hits.
        for (int position = 2; position <= 5; ++position)
            EnableAt(popup, position, false);
        Enable(popup, IDM_ACQUIRE_TRUECOLOR, false);
        ShowStatusText(IDS_READY);
    }
    Enable(popup, IDM_PRINT, d.doc && PrinterReady());
}

// Works from coarse to fine: first every entry by position, then the groups that depend on the
// selection and the floating piece, last the clipboard. Later calls override earlier ones, so the
// order is part of the rules.
void InitEditPopup(HMENU popup, const DocState& d)
{
    const bool usable = d.doc && !IsIconic(d.doc);
    for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i)
        EnableAt(popup, i, usable);
    if (!usable) {
        // A new image needs no open document to go into, so this item stays available when the
        // rest is grey.
        Enable(popup, IDM_PASTE_NEWDOC, true);
        return;
    }
    EnablePopupHolding(popup, IDM_PASTE_ACQUIRE + 1, true);
    Enable(popup, IDM_MERGE_ACQUIRE, true);

    // The Undo item names the change that it takes back or brings again.
    const UndoRecord& undo = CurrentUndo();
    // There is one current undo record, and it may belong to another document. The item is enabled
    // only for the record's owner.
    const bool ours = undo.owner == d.doc && undo.owner;
    char text[128];
    if (ours && undo.label != 0) {
        char label[64];
        char format[64];
        // Label texts follow IDS_CANTUNDO in the string table: label 3 is string IDS_CANTUNDO + 3.
        // Label 0 would be the "can't undo" text itself, hence the test above.
        LoadString(hInstance, IDS_CANTUNDO + undo.label, label, sizeof label);
        LoadString(hInstance, undo.redo ? IDS_REDOFORMAT : IDS_UNDOFORMAT, format, sizeof format);
        // A label such as "Brightness & Contrast" shows its "&" instead of underlining the next letter.
        std::string shown;
        for (const char* c = label; *c; ++c)
            shown += *c == '&' ? std::string("&&") : std::string(1, *c);
        wsprintf(text, format, shown.c_str());
    } else {
        LoadString(hInstance, IDS_CANTUNDO, text, sizeof text);
    }
    // The item keeps its id under the new text. InitMenuPopup recognises this popup by that id, so
    // losing it would stop later updates.
    ModifyMenu(popup, IDM_UNDO, MF_BYCOMMAND | MF_STRING | (ours ? MF_ENABLED : MF_GRAYED), IDM_UNDO, text);

    EnableAll(popup, {IDM_FLOAT_OPACITY, IDM_FLOAT_LIFT, IDM_FLOAT_MERGE, IDM_FLOAT_DELETE}, false);
    EnablePasteModes(popup, {PASTE_FLOAT}, true);
    EnableDropFromFileOrScanner(popup, true);
    if (!d.selection) {
        EnableAll(popup, {IDM_CUT, IDM_COPY, IDM_CLEAR, IDM_CROP, IDM_FILL, IDM_FLOAT_LIFT}, false);
        EnablePasteModes(popup, {PASTE_INSIDE, PASTE_OUTSIDE, PASTE_INTOFLOAT, PASTE_BEHINDFLOAT}, false);
    } else {
        EnableAll(popup, {IDM_CUT, IDM_COPY, IDM_CLEAR, IDM_CROP, IDM_FILL, IDM_FLOAT_LIFT}, true);
        const bool p = d.floating;
        // Opacity mixes colours, so it is offered only for grey images or those stored with more
        // than 8 bits a pixel.
        if (p && (d.gray() || d.view.bStoreBits > 8))
            Enable(popup, IDM_FLOAT_OPACITY, true);
        EnablePopupHolding(popup, IDM_MERGE_ACQUIRE, !p);
        // While a piece floats, a paste goes into it or behind it; otherwise inside, outside or as a new piece.
        EnablePasteModes(popup, {PASTE_INSIDE, PASTE_OUTSIDE, PASTE_FLOAT}, !p);
        EnableDropFromFileOrScanner(popup, !p);
        Enable(popup, IDM_FLOAT_LIFT, !p);
        EnablePasteModes(popup, {PASTE_INTOFLOAT, PASTE_BEHINDFLOAT}, p);
        EnableAll(popup, {IDM_FLOAT_DELETE, IDM_FLOAT_MERGE}, p);
    }
    // Every paste from the clipboard, Paste Special's modes and Paste as New Image too, waits for an image there.
    const bool clip = ClipboardHasImage(d.doc);
    // This comes last because the calls above switch clipboard pastes on without looking at the
    // clipboard. A greyed popup can't be opened, so the items inside it may keep their state.
    EnableAll(popup, {IDM_MERGE_CLIPBOARD, IDM_PASTE, IDM_PASTE_NEWDOC}, clip);
    EnablePopupHolding(popup, IDM_PASTE, clip);
    EnablePopupHolding(popup, IDM_PASTE_CLIPBOARD + 2, clip);
}

void InitJpegPopup(HMENU popup, const DocState& d)
{
    // The JPEG encodings are offered for grey images and for those stored with more than 8 bits,
    // not for palette colour.
    const bool on = d.doc && (d.view.bStoreBits > 8 || d.gray());
    EnableAll(popup, {IDM_JPEG_SEQUENTIAL, IDM_JPEG_PROGRESSIVE, IDM_JPEG_DPCM}, on);
}

// Greying one entry doesn't touch the items inside its submenu, so each level is walked.
// GetSubMenu gives null for a plain item, which ends the recursion.
void EnableWhole(HMENU popup, bool on)
{
    for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) {
        EnableAt(popup, i, on);
        if (const HMENU sub = GetSubMenu(popup, i))
            EnableWhole(sub, on);
    }
}

void InitFilterPopup(HMENU popup, const DocState& d)
{
    if (!d.doc)
        return;
    // Items greyed at an earlier opening stay grey until something enables them, so everything is
    // switched on before the size rules apply.
    EnableWhole(popup, true);
    int m;
    // The shorter side decides which filters fit. A selection of 40 by 3 gives 3 and greys only
    // emboss and the two largest averages; 40 by 2 gives 2 and greys all eleven listed items. With
    // a selection, the image's own size isn't considered.
    if (d.selection)
        m = std::min(d.selRect.right - d.selRect.left, d.selRect.bottom - d.selRect.top);
    else
        m = std::min<int>(d.view.cxImage, d.view.cyImage);
    if (m <= 0)
        return;
    if (m <= 2)
        EnableAll(popup,
                  {IDM_BLUR6, IDM_BLUR9, IDM_SHARPEN2, IDM_SHARPEN3, IDM_AVERAGE3, IDM_AVERAGE4, IDM_AVERAGE5,
                   IDM_AVERAGE6, IDM_EMBOSS, IDM_AVERAGE7, IDM_AVERAGE8},
                  false);
    else if (m == 3)
        EnableAll(popup, {IDM_EMBOSS, IDM_AVERAGE7, IDM_AVERAGE8}, false);
}

void InitViewPopup(HMENU popup, const DocState& d)
{
    if (!d.doc)
        return;
    // Opening this popup also changes the document: a zoom outside the range is clamped and sent
    // back, so the check mark below and the document agree.
    DOCVIEWINFO view = d.view;
    view.nZoom = static_cast<std::int16_t>(ClampZoom(view.nZoom));
    SendMessage(d.doc, DCM_SETVIEW, 0, reinterpret_cast<LPARAM>(&view));
    const int zoom = view.nZoom;
    const int zoomMenu = QIV_MISC_FINDMENUOFFSET(popup, IDM_DOUBLEVIEW);
    if (const HMENU sub = zoomMenu >= 0 ? GetSubMenu(popup, zoomMenu) : HMENU{}) {
        // Old zoom marks are cleared by position from the fourth entry on, leaving the first three
        // alone. The new mark is set by id, IDM_ZOOM_BASE + zoom, so zoom 4 checks IDM_ZOOM_BASE +
        // 4.
        for (int i = 3, n = GetMenuItemCount(sub); i < n; ++i)
            CheckMenuItem(sub, i, MF_BYPOSITION | MF_UNCHECKED);
        Check(sub, IDM_ZOOM_BASE + zoom, true);
    }
    // The grid is offered from zoom 3 upwards, and the double view at every zoom but 1.
    Enable(popup, IDM_GRID, zoom >= 3);
    Enable(popup, IDM_DOUBLEVIEW, zoom != 1);
    Check(popup, IDM_GRID, d.flags & DOCF_GRID);
    Check(popup, IDM_DOUBLEVIEW, d.flags & DOCF_DOUBLEVIEW);
    Check(popup, IDM_RULER_INCH, d.flags & DOCF_RULER_INCH);
    Check(popup, IDM_RULER_CM, d.flags & DOCF_RULER_CM);
    Check(popup, IDM_RULER_PIXEL, d.flags & DOCF_RULER_PIXEL);
    // "No ruler" has no flag of its own; it is checked when none of the DOCF_RULERS bits is set.
    Check(popup, IDM_RULER_NONE, !(d.flags & DOCF_RULERS));
}

void InitImagePopup(HMENU popup, const DocState& d)
{
    if (!d.doc)
        return;
    auto positions = [&](bool on) {
        for (int i = 0; i <= 6; ++i)
            EnableAt(popup, i, on);
    };
    // Starts with the first seven entries grey and the colour modes enabled; each depth then
    // switches on what it supports and greys the modes that don't apply. A depth not listed keeps
    // this starting state.
    positions(false);
    EnableAll(popup, {IDM_FREEROTATE, IDM_SKEW, IDM_PERSPECTIVE, IDM_DISTORT, IDM_RESIZE, IDM_STRETCH}, d.selection);
    EnableAll(popup, {IDM_MODE_BW, IDM_MODE_GRAY, IDM_MODE_16COLOR, IDM_MODE_256COLOR, IDM_MODE_RGB}, true);
    switch (d.view.bBitsPixel) {
    case 1:
        if (!d.selection)
            Enable(popup, IDM_INVERT, true);
        EnableAll(popup, {IDM_MODE_BW, IDM_MODE_16COLOR, IDM_MODE_256COLOR, IDM_MODE_RGB}, false);
        break;
    case 4:
        // Images of 4 bits and palette images of 8 bits allow these adjustments only on the whole
        // image. A selection leaves the entries grey.
        if (!d.selection) {
            positions(true);
            Enable(popup, IDM_EQUALIZE, false);
        }
        EnableAll(popup, {IDM_MODE_BW, IDM_MODE_16COLOR}, false);
        break;
    case 8:
        // Grey images of 8 bits get the adjustments with or without a selection, as 24-bit ones
        // do, but hue has nothing to act on.
        if (d.gray()) {
            positions(true);
            EnableAll(popup, {IDM_HUE, IDM_MODE_GRAY}, false);
        } else {
            if (!d.selection) {
                positions(true);
                Enable(popup, IDM_EQUALIZE, false);
            }
            EnableAll(popup, {IDM_MODE_BW, IDM_MODE_256COLOR}, false);
        }
        break;
    case 24:
        positions(true);
        EnableAll(popup, {IDM_MODE_RGB, IDM_MODE_BW}, false);
        break;
    default: break;
    }
}

// A toggling item that is on has its help text in the string after its own.
bool ShowsOtherText(WORD id, WORD flags)
{
    // These two items carry a check mark. The three window items have none tested here, so their
    // state is read from whether the window is visible.
    if (id == IDM_DOUBLEVIEW || id == IDM_GRID)
        return (flags & MF_CHECKED) != 0;
    const HWND window = id == IDM_TOOLSBOX    ? hwndToolsBox
                        : id == IDM_PALETTE   ? hwndPalette
                        : id == IDM_STATUSBAR ? hwndStatus
                                              : HWND{};
    return window && IsWindowVisible(window);
}

} // namespace

void SetMenuBarState(HWND doc)
{
    if (!hMenuFrame)
        return;
    // The popups holding Open and About bound the range: with f = 0 and h = 8, entries 1 to 7
    // change and the two ends stay as they are. If either isn't found, the loops do nothing.
    const int f = QIV_MISC_FINDMENUOFFSET(hMenuFrame, IDM_OPEN);
    const int h = QIV_MISC_FINDMENUOFFSET(hMenuFrame, IDM_ABOUT);
    if (doc) {
        ShowPaletteForDocument();
        if (hwndStatus)
            SendMessage(hwndStatus, STB_ENABLEINFO, 0, 0);
        for (int i = f + 1; f >= 0 && i < h; ++i)
            EnableAt(hMenuFrame, i, true);
        DocState d = ReadDoc(doc);
        // The user filter needs true colour or 8-bit grey, so palette colour and grey of fewer
        // bits grey its popup. This must follow the loop, which has just enabled it.
        if ((d.view.bBitsPixel <= 8 && !d.gray()) || (d.gray() && d.view.bBitsPixel < 8))
            EnablePopupHolding(hMenuFrame, IDM_USERFILTER, false);
    } else {
        if (hwndPalette && IsWindowVisible(hwndPalette)) {
            SendMessage(hwndPalette, WM_NCLBUTTONDBLCLK, 0, 0);
            // PaletteWanted reads this text when the next document arrives, so it is rewritten
            // after the palette has had its message. The palette can then return by itself.
            ModifyMenu(hMenuFrame, IDM_PALETTE, MF_BYCOMMAND | MF_STRING, IDM_PALETTE, LoadResString(IDS_HIDEPALETTE));
        }
        if (hwndStatus) {
            SendMessage(hwndStatus, STB_ENABLEPALETTE, 1, 0);
            SendMessage(hwndStatus, STB_ENABLEINFO, 1, 0);
        }
        for (int i = f + 1; f >= 0 && i < h; ++i)
            EnableAt(hMenuFrame, i, false);
        // Stitching and acquisition work without a document, so their popups are switched on again
        // after the loop has greyed them.
        EnablePopupHolding(hMenuFrame, IDM_STITCH, true);
        EnablePopupHolding(hMenuFrame, IDM_ACQUIRE, true);
    }
    // Runs for both cases: an image on the clipboard can become a new document even when none is
    // open.
    if (ClipboardHasImage(hwndActiveDoc))
        EnablePopupHolding(hMenuFrame, IDM_PASTE_NEWDOC, true);
    if (hwndClient && SendMessage(hwndClient, WM_MDIGETACTIVE, 0, 0))
        EnablePopupHolding(hMenuFrame, IDM_ARRANGE, true);
    // Changing a popup's state doesn't repaint the menu bar, so without this call the old look
    // would remain.
    DrawMenuBar(hwndFrame);
}

// Recognises the popup by an id it contains and not by its position, so popups can be moved in the
// bar. The first match wins, and a popup with none of these ids is left alone.
void InitMenuPopup(HMENU popup)
{
    const DocState d = ReadDoc(hwndActiveDoc);
    if (QIV_MISC_ISIDINMENU(popup, IDM_OPEN))
        InitFilePopup(popup, d);
    else if (QIV_MISC_ISIDINMENU(popup, IDM_UNDO))
        InitEditPopup(popup, d);
    else if (QIV_MISC_ISIDINMENU(popup, IDM_JPEG_SEQUENTIAL))
        InitJpegPopup(popup, d);
    else if (QIV_MISC_ISIDINMENU(popup, IDM_USERFILTER))
        InitFilterPopup(popup, d);
    else if (QIV_MISC_ISIDINMENU(popup, IDM_FITWINDOW))
        InitViewPopup(popup, d);
    else if (QIV_MISC_ISIDINMENU(popup, IDM_GAMMA))
        InitImagePopup(popup, d);
}

void ShowMenuHelp(WORD id, WORD flags, HMENU menu)
{
    // Windows reports a closed menu with these flags and a null menu. Only this case lets the
    // marching selection run again.
    if (flags == 0xFFFF && !menu) {
        ShowStatusText(IDS_READY);
        fPauseMarching = FALSE;
        return;
    }
    // For a popup, id is no command id, so it can't choose a help text.
    if (flags & MF_POPUP) {
        ShowStatusText(IDS_SELECTCOMMAND);
        fPauseMarching = TRUE;
        return;
    }
    fPauseMarching = TRUE;
    // The system menu leaves the status text unchanged, but the marching is already paused.
    if (flags & MF_SYSMENU)
        return;
    // All recent files share one help text, and so do all window entries, since their ids vary
    // with what is open.
    WORD text = id;
    if (id >= IDM_RECENT_FIRST && id <= IDM_RECENT_LAST)
        text = IDM_RECENT_FIRST;
    else if (id >= IDM_WINDOWCHILD && id <= IDM_WINDOWCHILD_LAST)
        text = IDM_WINDOWCHILD;
    else if (ShowsOtherText(id, flags))
        text = id + 1;
    ShowStatusText(text);
}
