// The eraser and pen shapes: the 32 x 32 bitmap the painting tools stamp with, built from a kind and a size,
// and the dialog that picks them.
#include "library.h"
#include "tool_fields.h"
#include "tool_ids.h"

#include "qivmisc.h"

#include <algorithm>
#include <array>

using namespace dlg;

namespace {

// The shape kinds are not kept in the settings record; they start square at every load.
int g_eraserKind = SHAPEKIND_SQUARE;
int g_penKind = SHAPEKIND_SQUARE;

// The dialog's working copy. RunShape fills it before the dialog opens, the click and size
// handlers change it, and only OK copies it back, so Cancel leaves the kept kind and size alone.
struct ShapeWork {
    int kind = 0;
    int size = 16;
    bool pen = false;
};
ShapeWork g_shape;

constexpr POINT kPictureAt{25, 15};
constexpr SIZE kPictureSize{100, 67}; // the picture of the six shape buttons
// The cells are in dialog client coordinates and in the order of the kind numbers: OnClick stores
// the index of the cell hit as the kind, and OnPaint uses the kind as an index here. Reordering
// the cells therefore means changing the button pictures and the SHAPEKIND values with them.
constexpr std::array<RECT, 6> kCells = {
    {{25, 16, 58, 49}, {58, 16, 91, 49}, {91, 16, 124, 49}, {25, 49, 58, 82}, {58, 49, 91, 82}, {91, 49, 124, 82}}};
constexpr RECT kPreview{156, 15, 223, 82};

// Draws a shape centred on (cx, cy) with the selected pen and brush; size 1 is the single pixel.
void DrawShape(HDC dc, int kind, int size, int cx, int cy, COLORREF colour)
{
    if (size <= 1) {
        SetPixel(dc, cx, cy, colour);
        return;
    }
    // The half size is a whole number, so size 16 around 16 spans 8 to 24, and size 32 spans 0 to
    // 32, the whole bitmap. GDI leaves out the right and bottom edges of a box and the last point
    // of a line.
    const int h = size / 2;
    const int left = cx - h, top = cy - h, right = cx + h, bottom = cy + h;
    switch (kind) {
    case SHAPEKIND_ROUND: Ellipse(dc, left, top, right, bottom); break;
    case SHAPEKIND_SLASH:
        MoveTo(dc, right, top);
        LineTo(dc, left, bottom);
        break;
    case SHAPEKIND_VERTICAL:
        MoveTo(dc, cx, top);
        LineTo(dc, cx, bottom);
        break;
    case SHAPEKIND_HORIZONTAL:
        MoveTo(dc, left, cy);
        LineTo(dc, right, cy);
        break;
    case SHAPEKIND_BACKSLASH:
        MoveTo(dc, left, top);
        LineTo(dc, right, bottom);
        break;
    // The square, and any kind without a case of its own, ends up here.
    default: Rectangle(dc, left, top, right, bottom); break;
    }
}

void DrawShapeIn(HDC dc, int kind, int size, int cx, int cy, COLORREF colour)
{
    // Pen and brush share the colour, so the closed shapes come out solid. Both are selected out
    // again before they are deleted, because a GDI object must not be deleted while a DC holds it.
    const HPEN pen = CreatePen(PS_SOLID, 1, colour);
    const HBRUSH brush = CreateSolidBrush(colour);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    DrawShape(dc, kind, size, cx, cy, colour);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// Returns a white shape on black, owned by the caller, or a null handle when GDI cannot supply the
// bitmap or the DC.
HBITMAP BuildShapeBitmap(int kind, int size)
{
    const HDC screen = GetDC(HWND{});
    // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would be monochrome too.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, SHAPE_BITMAP_SIZE, SHAPE_BITMAP_SIZE);
    const HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(HWND{}, screen);
    if (!bitmap || !memory) {
        if (memory)
            DeleteDC(memory);
        if (bitmap)
            DeleteObject(bitmap);
        return HBITMAP{};
    }
    const HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, SHAPE_BITMAP_SIZE, SHAPE_BITMAP_SIZE, BLACKNESS);
    DrawShapeIn(memory, kind, size, SHAPE_BITMAP_SIZE / 2, SHAPE_BITMAP_SIZE / 2, RGB(255, 255, 255));
    // The bitmap has to leave this DC before it is handed over, since a bitmap can be selected
    // into only one DC at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
    return bitmap;
}

NumberField SizeField()
{
    // The field writes straight into g_shape.size. The offset of -1 makes sizes 1 to 32 spin
    // positions 0 to 31, and the last member has bad text replaced quietly instead of showing a
    // message.
    return {IDC_SHAPE_SIZE, IDC_SHAPE_SPIN, 1, 32, &g_shape.size, -1, false};
}

void BlitCell(HDC dc, HBITMAP picture, const RECT& cell)
{
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, picture);
    // The source corner is the cell's place relative to the picture: the cell at (58, 49) is
    // copied from (33, 34).
    BitBlt(dc, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, memory, cell.left - kPictureAt.x,
           cell.top - kPictureAt.y, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void OnPaint(HWND dialog)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    const HBITMAP normal = LoadBitmap(g_instance, "ShapeBitmap");
    const HBITMAP pressed = LoadBitmap(g_instance, "ShpPressBmp");
    if (normal) {
        BlitCell(dc, normal,
                 RECT{kPictureAt.x, kPictureAt.y, kPictureAt.x + kPictureSize.cx, kPictureAt.y + kPictureSize.cy});
        DeleteObject(normal);
    }
    if (pressed) {
        // Painted after the normal picture, so that the chosen button's pressed look covers its
        // normal one.
        BlitCell(dc, pressed, kCells[static_cast<std::size_t>(g_shape.kind)]);
        DeleteObject(pressed);
    }
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, kPreview.left, kPreview.top, kPreview.right, kPreview.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DrawShapeIn(dc, g_shape.kind, g_shape.size, (kPreview.left + kPreview.right) / 2,
                (kPreview.top + kPreview.bottom) / 2, RGB(0, 0, 0));
    EndPaint(dialog, &ps);
}

void OnClick(HWND dialog, LPARAM lParam)
{
    // The coordinates are signed 16-bit values; without the casts a negative one would turn into a
    // large positive number.
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    for (int kind = 0; kind < 6; ++kind)
        if (kind != g_shape.kind && PtInRect(&kCells[static_cast<std::size_t>(kind)], p)) {
            g_shape.kind = kind;
            InvalidateRect(dialog, nullptr, FALSE);
            return;
        }
}

// Shared by both tools; pen selects which kept kind and which settings byte are read and written.
// Without an owner no dialog appears, and the bitmap is built from the kept values.
BOOL RunShape(HWND owner, HBITMAP* lpBitmap, bool pen)
{
    int& kind = pen ? g_penKind : g_eraserKind;
    BYTE& size = pen ? Current().env.bPenSize : Current().env.bEraserSize;
    if (!owner) {
        if (lpBitmap)
            *lpBitmap = BuildShapeBitmap(kind, std::clamp<int>(size, 1, 32));
        return TRUE;
    }
    g_shape = ShapeWork{kind, std::clamp<int>(size, 1, 32), pen};
    const int result = DialogBox(g_instance, MAKEINTRESOURCE(IDD_SHAPESEL), owner, SHAPESELDLGPROC);
    // DialogBox gives -1 when the dialog could not be created; that is reported, while Cancel (0)
    // returns quietly.
    if (result == -1) {
        ReportNoDialog(pen ? IDS_PEN_TITLE : IDS_ERASER_TITLE);
        return FALSE;
    }
    if (result != 1)
        return FALSE;
    kind = g_shape.kind;
    size = static_cast<BYTE>(g_shape.size);
    if (lpBitmap)
        *lpBitmap = BuildShapeBitmap(kind, g_shape.size);
    return TRUE;
}

} // namespace

extern "C" BOOL SHAPESELDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        QIV_MISC_CENTERDIALOG(hDlg);
        SetWindowText(hDlg, LoadText(g_shape.pen ? IDS_PEN_TITLE : IDS_ERASER_TITLE).c_str());
        InitField(hDlg, SizeField());
        return TRUE;
    case WM_PAINT: OnPaint(hDlg); return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnClick(hDlg, lParam); return TRUE;
    case WM_COMMAND:
        // The size field gets the command first. By the time OK arrives the size is already in
        // g_shape, which is why OkCancel is given an empty action.
        if (FieldCommand(hDlg, SizeField(), static_cast<WORD>(wParam), HIWORD(lParam))) {
            const RECT preview = kPreview;
            InvalidateRect(hDlg, &preview, FALSE);
            return TRUE;
        }
        if (OkCancel(hDlg, wParam, [] {}))
            return TRUE;
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

extern "C" BOOL DLG_ERASERSHAPE(HWND owner, HBITMAP* lpBitmap)
{
    return RunShape(owner, lpBitmap, false);
}

extern "C" BOOL DLG_PENSHAPE(HWND owner, HBITMAP* lpBitmap)
{
    return RunShape(owner, lpBitmap, true);
}
