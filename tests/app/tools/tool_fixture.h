// A document window for the tools' tests: an image, the view record the selection engine reads, a selection
// object driven through the engine's procedure, and images compared with naive models pixel by pixel.
#pragma once

#include "docwindow.h"
#include "qivmms.h"
#include "qivsel.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tooltest {

// A pixel of the nominal form: the index (1 and 8 bits) or 0x00RRGGBB (24 bits).
using Pixels = std::vector<DWORD>;

// A new image of the stored depth 1, 8 or 24 (4 gives a 4-bit image stored at 8), filled by f(x, y) in the
// nominal form above; with fileBacked the image memory manager keeps it in a temporary file.
MHANDLE MakeImage(int bits, int width, int height, const std::function<DWORD(int, int)>& f);
Pixels Read(MHANDLE image);
int Width(MHANDLE image);
int Height(MHANDLE image);

// Forces the image memory manager to keep images in temporary files while it lives.
class FileBacked {
public:
    FileBacked();
    ~FileBacked();
};

// What the test documents were asked: undo saves (refused while refuseUndo is set), cancels, repaints, and what
// the tools showed in the status bar.
struct DocumentLog {
    std::vector<RECT> undoRects;
    std::vector<WORD> undoLabels;
    bool refuseUndo = false;
    int cancels = 0;
    int repaints = 0;
    std::string status;
    std::vector<long> progress; // the progress meter: 0 opened, positions, -1 closed
    int swatchRedraws[2]{};
};
DocumentLog& Log();

class Document {
public:
    Document(int width, int height);
    ~Document();
    HWND hwnd() const { return doc_; }
    HWND pane() const { return pane_; }
    MHANDLE selection() const;
    // The document's image (DOCWL_IMAGE); the test keeps owning it.
    void setImage(MHANDLE image);
    MHANDLE image() const;
    // Moves the selection outline by (dx, dy) as a drag of Move Frame does.
    void moveSelection(int dx, int dy);
    // Replaces the selection by (or combines in) a rectangle, right and bottom exclusive.
    void selectRect(RECT r, WORD mode = SEL_MODE_NEW);
    // Replaces the selection by the pixels for which inside(x, y) holds, as runs.
    void selectWhere(const std::function<bool(int, int)>& inside, WORD mode = SEL_MODE_NEW);
    void selectNone();
    bool selected(int x, int y) const;

private:
    HWND doc_{};
    HWND pane_{};
    HGLOBAL view_{};
    int width_, height_;
};

// A span list block as the selection engine takes it, from runs {x, y, cx}.
HGLOBAL MakeSpanList(const std::vector<SELSPAN>& runs);

} // namespace tooltest
