// The window classes that stand for the editor's document window and its image panes in tests: each keeps the
// extra bytes that the suite's modules read and write there, and the document answers through a procedure of
// the test's own.
#pragma once

#include "docwindow.h"

#include <windows.h>

namespace testdoc {

// The image pane class: its extra bytes and nothing else.
inline constexpr const char* kPaneClass = "testPane";

// Registers the document class `name` with `proc` and `background`, and the pane class, each the first time it is
// asked for. False when either cannot be registered, or when `name` was registered before with another procedure.
inline bool RegisterDocumentClasses(LPCSTR name, WNDPROC proc = DefWindowProc, HBRUSH background = HBRUSH{})
{
    const auto once = [](LPCSTR className, WNDPROC classProc, int extra, HBRUSH brush) {
        WNDCLASS wc{};
        if (GetClassInfo(HINSTANCE{}, className, &wc))
            return wc.lpfnWndProc == classProc;
        wc.lpfnWndProc = classProc;
        wc.cbWndExtra = extra;
        wc.hbrBackground = brush;
        wc.lpszClassName = className;
        return RegisterClass(&wc) != 0;
    };
    return once(name, proc, DOC_EXTRABYTES, background) && once(kPaneClass, DefWindowProc, PANE_EXTRABYTES, HBRUSH{});
}

} // namespace testdoc
