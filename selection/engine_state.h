// The engine's state between calls: one set for the library (the combine mode, the shape and move in
// progress, the panes of the last operation), and per document whether its outline is on screen and which of
// the two dot patterns it shows.
#pragma once

#include "qivsel.h"

#include <windows.h>

namespace sel {

// State bits (the outline's own bit is kept per document).
inline constexpr BYTE STATE_OFFSCREEN = 1; // the outline is not on screen
inline constexpr BYTE STATE_PAINTING = 2;  // a repaint of a pane is being handled
inline constexpr BYTE STATE_SHAPE = 4;     // a selection shape is being drawn
inline constexpr BYTE STATE_MOVE = 8;      // a move is in progress

struct Pane {
    HWND hwnd{};
    int zoom = 1;
};

// The panes recorded for a drawing: the operation's pane and the document's other one.
struct Panes {
    Pane main;
    Pane other;
    bool otherHidden = true;
};

struct DocumentOutline {
    bool offScreen = false;
    bool phase = false; // which pattern the next show draws
};

struct EngineState {
    WORD mode = SEL_MODE_NEW;
    WORD shapeIndex = 3;
    WORD failed = 0;
    BYTE bits = 0; // STATE_PAINTING, STATE_SHAPE, STATE_MOVE
    HWND justCreated{};
    POINT dragStart{};
    POINT dragLast{};
    Panes panes;
    // Marks of the drawing pass in progress.
    bool erasing = false;
    bool showing = false;
    bool timer = false;
};

EngineState& Engine();
// The outline state of a document (made on first use); Forget drops it when the document goes.
DocumentOutline& DocOutline(HWND document);
void Forget(HWND document);

// The document's view: scroll position, image size and zoom.
struct View {
    int scrollX = 0, scrollY = 0;
    int width = 0, height = 0;
    int zoom = 1;
};
bool ReadView(HWND document, View& view);

// The document's first child when visible, else that child's next sibling when visible, else none.
HWND VisiblePane(HWND document);
// Records hwndPane (or the visible pane) and the document's other pane with their zoom codes.
void RecordPanes(HWND document, HWND pane);
// Pane client coordinates to image coordinates, limited to the image.
POINT ClientToImage(const View& view, int zoom, POINT p);
RECT ClientToImage(const View& view, int zoom, const RECT& r);
int PaneZoom(HWND pane);

} // namespace sel
