// Metafiles: what is recorded plays back to the same pixels as drawing directly, under MM_ANISOTROPIC scaling
// too, and the bits survive a trip through a global block and a file.
#include "canvas.h"

#include <win/kernel.h>

#include <gtest/gtest.h>

#include <cstring>

using gditest::Canvas;

namespace {

void DrawScene(HDC dc)
{
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
    HBRUSH brush = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 200));
    HPEN oldPen = SelectObject(dc, pen);
    HBRUSH oldBrush = SelectObject(dc, brush);
    SetBkColor(dc, RGB(240, 240, 0));
    Rectangle(dc, 4, 4, 40, 30);
    SelectObject(dc, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    Ellipse(dc, 30, 10, 70, 44);
    const POINT tri[3] = {{50, 2}, {78, 20}, {44, 30}};
    SetPolyFillMode(dc, WINDING);
    Polygon(dc, tri, 3);
    SelectObject(dc, oldPen);
    MoveTo(dc, 0, 47);
    LineTo(dc, 79, 33);
    SetTextColor(dc, RGB(0, 120, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 6, 32, "Meta", 4);
    PatBlt(dc, 60, 40, 10, 6, DSTINVERT);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// Curves, outlines, a fill and the clip changes, each with arguments that differ so a misplaced one shows.
void DrawCurvesAndClips(HDC dc)
{
    HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 160));
    HBRUSH brush = CreateSolidBrush(RGB(0, 180, 0));
    HPEN oldPen = SelectObject(dc, pen);
    HBRUSH oldBrush = SelectObject(dc, brush);
    Arc(dc, 2, 3, 30, 25, 28, 4, 3, 20);
    Chord(dc, 32, 2, 62, 22, 60, 18, 34, 5);
    Pie(dc, 50, 20, 78, 46, 52, 44, 77, 30);
    RoundRect(dc, 4, 26, 40, 45, 9, 5);
    const POINT zigzag[4] = {{1, 46}, {12, 30}, {25, 44}, {46, 24}};
    Polyline(dc, zigzag, 4);
    const POINT shapes[7] = {{64, 2}, {78, 2}, {71, 14}, {40, 30}, {48, 40}, {36, 42}, {38, 33}};
    const int counts[2] = {3, 4};
    PolyPolygon(dc, shapes, counts, 2);
    POINT previous{};
    MoveToEx(dc, 70, 40, &previous);
    LineTo(dc, 44, 47);
    // The fill stays within a black frame.
    SelectObject(dc, (HPEN)GetStockObject(BLACK_PEN));
    SelectObject(dc, (HBRUSH)GetStockObject(NULL_BRUSH));
    Rectangle(dc, 6, 28, 20, 40);
    SelectObject(dc, (HBRUSH)GetStockObject(GRAY_BRUSH));
    FloodFill(dc, 10, 33, RGB(0, 0, 0));
    IntersectClipRect(dc, 1, 2, 75, 44);
    ExcludeClipRect(dc, 20, 10, 27, 40);
    OffsetClipRgn(dc, 3, 1);
    PatBlt(dc, 0, 0, 80, 48, DSTINVERT);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// Records the scene into a memory metafile and checks that playing it on one white canvas draws what drawing the
// scene directly on another does. The recording is kept for further checks; null when it could not be made.
HMETAFILE PlayedAsDrawn(void (*scene)(HDC), Canvas& direct, Canvas& played)
{
    HDC record = CreateMetaFile(nullptr);
    if (!record)
        return {};
    EXPECT_EQ(GetDeviceCaps(record, TECHNOLOGY), DT_METAFILE);
    scene(record);
    const HMETAFILE recording = CloseMetaFile(record);
    direct.fill(RGB(255, 255, 255));
    played.fill(RGB(255, 255, 255));
    scene(direct.dc());
    EXPECT_GT(direct.countNot(RGB(255, 255, 255)), 0) << "the scene drew nothing";
    EXPECT_TRUE(PlayMetaFile(played.dc(), recording));
    EXPECT_EQ(played.pixels(), direct.pixels());
    return recording;
}

} // namespace

TEST(Metafile, CurvesFillsAndClipsPlayBackAsDrawn)
{
    Canvas direct(80, 48, 24), played(80, 48, 24);
    const HMETAFILE mf = PlayedAsDrawn(DrawCurvesAndClips, direct, played);
    ASSERT_TRUE(mf);
    DeleteMetaFile(mf);
}

TEST(Metafile, PlaybackEqualsDirectDrawing)
{
    Canvas direct(80, 48, 24), played(80, 48, 24);
    const HMETAFILE mf = PlayedAsDrawn(DrawScene, direct, played);
    ASSERT_TRUE(mf);
    // The context keeps its own objects after playback.
    EXPECT_EQ(SelectObject(played.dc(), (HPEN)GetStockObject(BLACK_PEN)), (HPEN)GetStockObject(BLACK_PEN));

    // Through a global block and back.
    HGLOBAL bits = GetMetaFileBits(mf);
    ASSERT_TRUE(bits);
    METAHEADER head{};
    std::memcpy(&head, GlobalLock(bits), sizeof head);
    GlobalUnlock(bits);
    EXPECT_EQ(head.mtHeaderSize, 9);
    EXPECT_EQ(head.mtVersion, 0x300);
    EXPECT_EQ(static_cast<DWORD>(GlobalSize(bits)) >= head.mtSize * 2, true);
    HMETAFILE again = SetMetaFileBits(bits);
    ASSERT_TRUE(again);
    // Playing changes the context's attributes as the recording did, so a fresh context plays it again.
    Canvas fresh(80, 48, 24);
    fresh.fill(RGB(255, 255, 255));
    PlayMetaFile(fresh.dc(), again);
    EXPECT_EQ(fresh.pixels(), direct.pixels());
    DeleteMetaFile(again);
}

// Saved levels in a recording are restored relative to where playback starts: the player's own levels stay.
TEST(Metafile, RestoringInsideARecordingKeepsThePlayersLevels)
{
    HDC record = CreateMetaFile(nullptr);
    const int level = SaveDC(record);
    SetBkColor(record, RGB(1, 1, 1));
    RestoreDC(record, level);
    HMETAFILE mf = CloseMetaFile(record);
    Canvas c(2, 2, 24);
    const int mine = SaveDC(c.dc());
    SetBkColor(c.dc(), RGB(9, 9, 9));
    PlayMetaFile(c.dc(), mf);
    EXPECT_EQ(GetBkColor(c.dc()), RGB(9, 9, 9));
    EXPECT_TRUE(RestoreDC(c.dc(), mine));
    DeleteMetaFile(mf);
}

// The viewer's mapping: window extents in metafile units, viewport extents in pixels. A picture recorded in
// units of a half pixel plays at half its coordinates.
TEST(Metafile, AnisotropicMappingScalesPlayback)
{
    HDC record = CreateMetaFile(nullptr);
    SelectObject(record, (HPEN)GetStockObject(NULL_PEN));
    SelectObject(record, (HBRUSH)GetStockObject(BLACK_BRUSH));
    Rectangle(record, 20, 10, 81, 41);
    HMETAFILE mf = CloseMetaFile(record);

    Canvas c(60, 40, 8);
    c.fill(255);
    const int saved = SaveDC(c.dc());
    SetMapMode(c.dc(), MM_ANISOTROPIC);
    SetWindowOrg(c.dc(), 0, 0);
    SetWindowExt(c.dc(), 200, 100);
    SetViewportExt(c.dc(), 100, 50);
    SetViewportOrg(c.dc(), 5, 5);
    PlayMetaFile(c.dc(), mf);
    RestoreDC(c.dc(), saved);
    POINT probe{7, 9};
    LPtoDP(c.dc(), &probe, 1);
    EXPECT_EQ(probe, (POINT{7, 9})) << "the saved mapping comes back";
    // (20, 10)-(80, 40) in units is (10, 5)-(40, 20) in pixels, moved by the viewport origin.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool inside = x >= 15 && x < 45 && y >= 10 && y < 25;
            ASSERT_EQ(c.at(x, y) == 0, inside) << x << "," << y;
        }
    DeleteMetaFile(mf);
}

TEST(Metafile, FilesOnDisk)
{
    HDC record = CreateMetaFile("C:\\PICTURE.WMF");
    ASSERT_TRUE(record);
    DrawScene(record);
    HMETAFILE mf = CloseMetaFile(record);
    ASSERT_TRUE(mf);
    HMETAFILE loaded = GetMetaFile("C:\\PICTURE.WMF");
    ASSERT_TRUE(loaded);
    Canvas a(80, 48, 8), b(80, 48, 8);
    PlayMetaFile(a.dc(), mf);
    PlayMetaFile(b.dc(), loaded);
    EXPECT_EQ(a.pixels(), b.pixels());
    EXPECT_GT(a.countNot(0), 100);
    EXPECT_FALSE(GetMetaFile("C:\\NO-SUCH.WMF"));
    DeleteMetaFile(mf);
    DeleteMetaFile(loaded);
    EXPECT_FALSE(DeleteMetaFile(loaded));
}

// Records that claim more than the metafile holds end the playback without reading beyond it.
TEST(Metafile, DamagedBitsAreHarmless)
{
    HDC record = CreateMetaFile(nullptr);
    Rectangle(record, 0, 0, 10, 10);
    HMETAFILE mf = CloseMetaFile(record);
    HGLOBAL bits = GetMetaFileBits(mf);
    BYTE* p = static_cast<BYTE*>(GlobalLock(bits));
    // The first record's size becomes huge.
    p[sizeof(METAHEADER)] = 0xFF;
    p[sizeof(METAHEADER) + 1] = 0xFF;
    p[sizeof(METAHEADER) + 2] = 0xFF;
    GlobalUnlock(bits);
    HMETAFILE damaged = SetMetaFileBits(bits);
    ASSERT_TRUE(damaged);
    Canvas c(10, 10, 8);
    c.fill(7);
    PlayMetaFile(c.dc(), damaged);
    EXPECT_EQ(c.countNot(7), 0);
    DeleteMetaFile(damaged);
}

// A picture record whose DIB claims more rows than the record holds is skipped, not read beyond.
TEST(Metafile, PictureRecordsAreCheckedAgainstTheirSize)
{
    std::vector<WORD> words(9, 0);
    BITMAPINFOHEADER dib{sizeof dib, 1000, 1000, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const WORD params[11] = {LOWORD(SRCCOPY), HIWORD(SRCCOPY), DIB_RGB_COLORS, 1000, 1000, 0, 0, 10, 10, 0, 0};
    const DWORD size = 3 + 11 + sizeof dib / 2;
    words.push_back(LOWORD(size));
    words.push_back(HIWORD(size));
    words.push_back(META_STRETCHDIB);
    words.insert(words.end(), params, params + 11);
    const WORD* d = reinterpret_cast<const WORD*>(&dib);
    words.insert(words.end(), d, d + sizeof dib / 2);
    words.insert(words.end(), {3, 0, 0});
    METAHEADER head{1, 9, 0x300, static_cast<DWORD>(words.size()), 0, size, 0};
    std::memcpy(words.data(), &head, sizeof head);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(words.size() * 2));
    std::memcpy(GlobalLock(block), words.data(), words.size() * 2);
    GlobalUnlock(block);
    HMETAFILE mf = SetMetaFileBits(block);
    ASSERT_TRUE(mf);
    Canvas c(10, 10, 24);
    c.fill(RGB(1, 2, 3));
    EXPECT_TRUE(PlayMetaFile(c.dc(), mf));
    EXPECT_EQ(c.countNot(RGB(1, 2, 3)), 0);
    DeleteMetaFile(mf);
}
