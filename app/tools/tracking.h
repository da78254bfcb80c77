// The one tracking context of the tools and the floating-object trackers: what is being tracked, on which
// pane of which document, and the shared machinery: coordinates, cursor confinement, auto-scroll, previews and
// the status text of a dragged shape.
#pragma once

#include <windows.h>

#include "render.h"
#include "tools.h"

inline constexpr int TRK_IDLE = 0;
inline constexpr int TRK_DRAG = 1;
inline constexpr int TRK_PLACED = 2;
inline constexpr int TRK_HANDLE = 3;

struct TRACKING {
    int state = TRK_IDLE;
    WORD kind = SHAPE_NONE;
    bool outline = false;    // outline preview (R2_NOT) instead of the shape's own pixels
    bool fixed = false;      // a fixed-size box
    bool fromCenter = false; //
    bool selection = false;  // a selection shape (else a drawing tool)
    POINT anchor{};          // where the button went down, or the grab point of a placed box
    POINT grab{};            // the grab offset inside a placed box
    int fixedWidth = 0, fixedHeight = 0;
    RECT box{}; // left, top, right, bottom: inclusive image coordinates (a line: its two end points)
    POINT lastClient{-32768, -32768};
    HWND doc{};
    HWND mainPane{};
    HWND otherPane{};
    int zoomMain = 1, zoomOther = 1;
    bool otherHidden = true;
    RECT paneScreen{};
    RECT clip{};
    bool clipped = false;
    SIZE screen{};
    HCURSOR trackCursor{};
    HCURSOR replaced{};
    bool ineffective = false; // the last hover found that a click there does nothing
};
extern TRACKING trk;

// A pane's client point as an image point, and back (for drawing), by the pane's zoom code and the view's
// scroll position.
POINT ClientToImage(HWND doc, int zoom, POINT client);
POINT ImageToClient(HWND doc, int zoom, POINT image);
int PaneZoom(HWND pane);
// The point of a mouse message, in the client coordinates of the pane it is taken for.
POINT MessagePoint(LPARAM lParam);

// The client point of a tracked mouse move into c; false when the mouse is still where the last move left it,
// which is ignored even when the view scrolled meanwhile.
bool TakeNewClientPoint(LPARAM lParam, POINT& c);
// The image point of a tracked mouse move into p; false when the mouse is still where the last move left it, or
// when the move scrolled the view toward it instead.
bool TakeNewImagePoint(LPARAM lParam, POINT& p);

// Tracking starts on the pane that got the message (the document's first visible pane for the document).
void StartTracking(HWND doc, HWND pane);
// Tracking of a pasted image or a transformed piece starts on the pane that shows it best: the first pane at 2:1
// and more, or at 1:1 while the second is not enlarged; else the visible one.
void SetUpFloatTracker(HWND doc);
// Confines the cursor for the view's scroll bars; EndTracking frees it and the capture.
void ClipTrackCursor();
void EndTracking();
// Scrolls the view when the point lies outside the main pane; true when it scrolled (drawing is then skipped).
bool AutoScrollView(POINT client);
// The context of WM_VIEWPAINTED's paint record (0 when the record is missing).
HDC PaintedDC(LPARAM lParam);
// A drag or placement in progress is cancelled by cancel when its document is deactivated (WM_MDIACTIVATE with
// wParam 0). The message goes on to others: 0.
DWORD CancelOnDeactivation(WPARAM wParam, void (*cancel)());
// WM_VIEWPAINTED during a tool's tracking: draw (with the pane's DC and zoom code) puts the preview back over
// what a pane just painted, and a selection shape also gets its outline back. 1 when it drew.
DWORD RedrawToolPreview(HWND pane, WPARAM wParam, LPARAM lParam, void (*draw)(HDC dc, int zoom));
// The current tool's tracking cursor: shown while tracking, the replaced cursor comes back at the end.
void ShowTrackCursor();
// The cursor a tracker shows away from its box or handles: the tracking cursor, or the tool's own for the tools
// that have none.
HCURSOR TrackingCursor();
void RestoreTrackCursor();

// The box of the tracking context normalised for drawing: a line keeps its end points; box kinds get GDI's
// exclusive edges. False for a shape of no size.
bool NormalisedBox(RECT& out);
// The status text of a dragged shape.
void ShowShapeStatus();
// The preview of the tracked box shape on a pane (drawn or erased: it is XOR); the finish on the main pane.
void DrawTrackPreview(HDC dc, int zoom);
void UpdateTrackPreview();
void FinishTrackedShape();
// The XOR outline of a box shape in pane coordinates.
void DrawOutline(HDC dc, int zoom, WORD kind, const RECT& box);

// After a selection shape: the floating piece follows the combined selection, or the document hears whether
// the selection is empty.
void AfterSelectionShape();
// The selection engine, for the tracked document.
DWORD SelectionProc(HWND pane, WORD code, WPARAM wParam, LPARAM lParam);

// The colour-range searches of the magic wand and the fill tool from the image point (x, y) of the document:
// the run list (the caller owns it), or 0 when nothing matched, the search was stopped or memory failed. The
// wand searches a floating piece's image when the point lies in its selection, else the whole document; the fill
// keeps to the selection, and finds nothing for a point outside it.
HGLOBAL WandColorSearch(HWND hwndDoc, int x, int y, BOOL contiguous, BYTE tolRed, BYTE tolGreen, BYTE tolBlue);
HGLOBAL FillColorSearch(HWND hwndDoc, int x, int y, BOOL contiguous, BYTE tolRed, BYTE tolGreen, BYTE tolBlue);

// The trackers. Each returns nonzero when it consumed the message.
DWORD RubberBandTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD FixedBoxTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD PolyTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD CurveTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD MoveFrameTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD HandToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD StrokeTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD ProbeToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD FillToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD WandToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD PasteTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD TransformTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD ToolCommonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD ToolKeyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The document of the message window (the window itself or its parent pane's document).
HWND TrackedDocument();
// Mouse buttons and keys other than the left button held with a press (MK_RBUTTON, MK_SHIFT, MK_CONTROL,
// MK_MBUTTON): such a press starts nothing.
constexpr bool OtherKeysHeld(WPARAM wParam)
{
    return (wParam & 0x1E) != 0;
}
