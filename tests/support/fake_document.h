// A stand-in for the editor's document window in tests of the image operations: it holds an image, a real
// selection of the selection engine and an optional floating piece, and answers the document messages that
// the operations send, keeping one undo record as the editor does. Counters tell what was asked of it.
#pragma once

#include "document_classes.h"
#include "docwindow.h"
#include "qivmms_guards.h"
#include "qivsel.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <vector>

namespace testdoc {

// Pairs real windows with an object that answers the document messages sent to them. The image,
// selection and view handles live in the window's extra bytes, where the suite's modules find
// them, while the floating piece and the undo record are members. WindowProc looks the object up
// by window handle and passes the message to Handle, which counts the request and acts on it. At
// most one undo record exists at a time, either a whole image, a rectangle or a colour table: each
// new one first drops the last, and Undo uses it up.
class FakeDocument {
public:
    // Takes the image over.
    explicit FakeDocument(MHANDLE image)
    {
        EXPECT_TRUE(RegisterDocumentClasses("fakeDocument", WindowProc));
        hwnd_ = CreateWindow("fakeDocument", "Document", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, HWND{},
                             HMENU{}, HINSTANCE{}, nullptr);
        pane_ =
            CreateWindow(kPaneClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, hwnd_, HMENU{}, HINSTANCE{}, nullptr);
        // The object is entered only once its windows exist; messages sent during their creation
        // find no entry and go to DefWindowProc.
        Documents()[hwnd_.value()] = this;
        view_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DOCVIEWINFO));
        SetWindowWord(hwnd_, DOCWW_VIEW, view_.value());
        // The view's image size comes from the image's own header, so the two agree from the
        // start.
        IMGHEADER h{};
        QIV_MMS_GETIMGHEADER(image, &h);
        auto* view = static_cast<DOCVIEWINFO*>(GlobalLock(view_));
        view->nZoom = 1;
        view->cxImage = h.wWidth;
        view->cyImage = h.wHeight;
        GlobalUnlock(view_);
        SetWindowWord(pane_, PANEWW_ZOOM, 1);
        SetWindowLong(hwnd_, DOCWL_IMAGE, static_cast<LONG>(image));
        // The engine is given only window handles, so the image and the view must already be in
        // the extra bytes when it is created.
        Proc(SELM_CREATE);
        Proc(WM_MDIACTIVATE, 1);
        SetFocus(hwnd_);
    }
    ~FakeDocument()
    {
        // The engine is shut down while the window still exists and its messages still reach
        // Handle. Once the entry is erased, those that DestroyWindow sends go to DefWindowProc.
        Proc(SELM_DESTROY);
        Documents().erase(hwnd_.value());
        DestroyWindow(hwnd_);
        GlobalFree(view_);
        Free(image());
        if (floating_)
            Free(piece_.hImage);
        Free(undoImage_);
        Free(undoRectImage_);
    }
    // A copy would free the same images twice, and the map would still point to the first object.
    FakeDocument(const FakeDocument&) = delete;
    FakeDocument& operator=(const FakeDocument&) = delete;

    HWND hwnd() const { return hwnd_; }
    // Read from the window each time rather than kept in a member, so a handle that a module
    // writes there is seen at once.
    MHANDLE image() const { return static_cast<MHANDLE>(GetWindowLong(hwnd_, DOCWL_IMAGE)); }
    MHANDLE selection() const { return static_cast<MHANDLE>(GetWindowLong(hwnd_, DOCWL_SELECTION)); }

    void SelectRect(RECT rc)
    {
        // The mode is set before the shape ends, so the shape starts a new selection whatever mode
        // was set before.
        Proc(SELM_SETMODE, 0, MAKELPARAM(SEL_MODE_NEW, 0));
        Proc(SELM_ENDSHAPE, SEL_SHAPE_RECT | SEL_SHAPE_QUIET, reinterpret_cast<LPARAM>(&rc));
    }
    // A selection of any shape: mask bytes of a mask image placed at (x, y); the engine takes the image.
    void SelectMask(int x, int y, MHANDLE mask)
    {
        SELMASKSHAPE shape{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), mask};
        Proc(SELM_SETMODE, 0, MAKELPARAM(SEL_MODE_NEW, 0));
        Proc(SELM_ENDSHAPE, SEL_SHAPE_MASK | SEL_SHAPE_QUIET, reinterpret_cast<LPARAM>(&shape));
    }
    // A floating piece at (x, y); the document takes the image.
    void Float(MHANDLE piece, int x, int y)
    {
        IMGHEADER h{};
        QIV_MMS_GETIMGHEADER(piece, &h);
        piece_ = FLOATSEL{};
        piece_.hImage = piece;
        piece_.x = static_cast<std::int16_t>(x);
        piece_.y = static_cast<std::int16_t>(y);
        piece_.cx = static_cast<std::int16_t>(h.wWidth);
        piece_.cy = static_cast<std::int16_t>(h.wHeight);
        piece_.wOpacity = 100;
        floating_ = true;
    }
    MHANDLE piece() const { return floating_ ? piece_.hImage : 0; }

    // What was asked of the document.
    int saveUndo = 0, replace = 0, replaceKeep = 0, cancel = 0, invalidate = 0, colorTables = 0, newPalette = 0;
    WORD lastLabel = 0;
    // Each kind of record has its own mark: a valid handle for the two images, a flag for the
    // colour table.
    bool HasUndo() const { return mms::IsHandle(undoImage_) || mms::IsHandle(undoRectImage_) || tableSaved_; }

    // Undo: puts back what the last record holds (the editor's Undo and DCM_CANCEL alike).
    void Undo()
    {
        // A rectangle is copied back into the present image, which keeps its handle, and the saved
        // part is then freed.
        if (mms::IsHandle(undoRectImage_)) {
            CopyInto(image(), undoRect_.left, undoRect_.top, undoRectImage_);
            Free(undoRectImage_);
        } else if (mms::IsHandle(undoImage_)) {
            // The saved image goes back to the floating piece or to the document according to what
            // is there now, so floating_ must be as it was when the image was replaced.
            if (floating_) {
                Free(piece_.hImage);
                piece_.hImage = undoImage_;
            } else {
                Free(image());
                SetWindowLong(hwnd_, DOCWL_IMAGE, static_cast<LONG>(undoImage_));
            }
            // Ownership has moved to the piece or the window; the handle is only cleared, since
            // freeing it would destroy the image just put back.
            undoImage_ = 0;
        } else if (tableSaved_) {
            IMGINFOEXT info{};
            // The whole record is read first, so that writing it back changes the colours alone.
            QIV_MMS_GETIMGINFOEXT(image(), &info);
            std::copy(std::begin(savedTable_), std::end(savedTable_), info.colors);
            QIV_MMS_SETIMGINFOEXT(image(), &info);
            tableSaved_ = false;
        }
    }

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case DCM_GETFLOAT:
            if (!floating_)
                return 0;
            // A null lParam asks only whether a piece floats; otherwise the caller gets a copy of
            // the record, and the image stays the document's.
            if (lParam)
                *reinterpret_cast<FLOATSEL*>(lParam) = piece_;
            return 1;
        case DCM_SAVEUNDO: {
            ++saveUndo;
            lastLabel = wParam;
            // The earlier record goes before the copy is made, so when the copy fails, the answer
            // is 0 and there is nothing to undo.
            DropUndo();
            undoRect_ = *reinterpret_cast<const RECT*>(lParam);
            undoRectImage_ = QIV_MMS_DUPIMG(image(), &undoRect_);
            return mms::IsHandle(undoRectImage_) ? 1 : 0;
        }
        case DCM_REPLACEIMAGE:
        case DCM_REPLACEIMAGE_KEEP: {
            const MHANDLE next = static_cast<MHANDLE>(lParam);
            // slot names the variable that holds the outgoing image. The document's own image is
            // in the window's extra bytes, not in a variable, so held_ takes its handle for the
            // moment.
            MHANDLE& slot = floating_ ? piece_.hImage : held_;
            if (!floating_)
                held_ = image();
            if (message == DCM_REPLACEIMAGE) {
                ++replace;
                lastLabel = wParam;
                // This must come before the next line: done after it, DropUndo would free the
                // image just saved.
                DropUndo();
                undoImage_ = slot;
            } else {
                ++replaceKeep;
                // The earlier undo record stays, and since nothing keeps the outgoing image, it is
                // freed here.
                Free(slot);
            }
            if (floating_)
                piece_.hImage = next;
            else
                SetWindowLong(hwnd_, DOCWL_IMAGE, static_cast<LONG>(next));
            return 1;
        }
        case DCM_CANCEL:
            ++cancel;
            Undo();
            return 1;
        case DCM_INVALIDATE: ++invalidate; return 1;
        case DCM_SAVECOLORTABLE: {
            ++colorTables;
            lastLabel = wParam;
            DropUndo();
            IMGINFOEXT info{};
            QIV_MMS_GETIMGINFOEXT(image(), &info);
            std::copy(std::begin(info.colors), std::end(info.colors), savedTable_);
            tableSaved_ = true;
            return 1;
        }
        case DCM_NEWPALETTE: ++newPalette; return 1;
        default: return DefWindowProc(hwnd_, message, wParam, lParam);
        }
    }

    // Free clears each handle, so dropping an empty record or dropping twice does nothing.
    void DropUndo()
    {
        Free(undoImage_);
        Free(undoRectImage_);
        tableSaved_ = false;
    }

    // Copies `part` row by row with its top left corner at (x, y). Both images must have the same
    // pixel size in whole bytes, and the part must lie inside the target. At 24 bits bpp is 3, so
    // x 10 starts 30 bytes into the line.
    static void CopyInto(MHANDLE target, int x, int y, MHANDLE part)
    {
        IMGHEADER h{};
        QIV_MMS_GETIMGHEADER(part, &h);
        const int bpp = h.wStoreBits / 8;
        for (int r = 0; r < h.wHeight; ++r) {
            const mms::LockedLines from(part, r, 1, mms::Access::Read);
            const mms::LockedLines to(target, y + r, 1, mms::Access::Write);
            std::copy_n(from[0].data(), std::size_t(h.wWidth) * bpp, to[0].data() + std::size_t(x) * bpp);
        }
    }
    static void Free(MHANDLE& image)
    {
        if (mms::IsHandle(image))
            QIV_MMS_FREEIMG(image);
        image = 0;
    }
    // Takes a handle that is no variable, such as the result of image(), which the overload above
    // cannot bind to.
    static void Free(MHANDLE&& image)
    {
        MHANDLE h = image;
        Free(h);
    }

    DWORD Proc(WORD code, WORD wParam = 0, LPARAM lParam = 0)
    {
        return QIV_SEL_QIVSELECTIONPROC(hwnd_, pane_, code, wParam, lParam);
    }

    static std::map<WORD, FakeDocument*>& Documents()
    {
        static std::map<WORD, FakeDocument*> documents;
        return documents;
    }
    static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        const auto found = Documents().find(hwnd.value());
        if (found == Documents().end())
            return DefWindowProc(hwnd, message, wParam, lParam);
        return found->second->Handle(message, wParam, lParam);
    }
    HWND hwnd_{};
    HWND pane_{};
    HGLOBAL view_{};
    FLOATSEL piece_{};
    bool floating_ = false;
    MHANDLE held_ = 0;
    MHANDLE undoImage_ = 0;
    MHANDLE undoRectImage_ = 0;
    RECT undoRect_{};
    RGBQUAD savedTable_[256]{};
    bool tableSaved_ = false;
};

} // namespace testdoc
