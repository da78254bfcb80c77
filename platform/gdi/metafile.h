// Recording drawing calls into metafiles.
#pragma once

#include "dc.h"

#include <initializer_list>

namespace gdi {

struct MetafileRecorder {
    std::vector<WORD> words; // the records, after the header
    std::vector<WORD> slots; // object handle of each object slot the metafile created (0: free)
    DWORD maxRecord = 0;
    int saveDepth = 0; // SaveDC levels recorded and not restored
    std::string file;  // written when closed; empty for memory metafiles
};

// Appends a record with its parameters (in metafile order: last argument first).
void Record(HDC hdc, WORD function, std::span<const WORD> params);
inline void RecordSimple(HDC hdc, WORD function, std::initializer_list<WORD> params)
{
    Record(hdc, function, std::span<const WORD>(params.begin(), params.size()));
}
// Records the creation of an object the metafile does not know yet, then its selection.
bool RecordSelect(HDC hdc, HGDIOBJ object);
bool RecordSelectPalette(HDC hdc, HPALETTE palette);
void RecordPoints(HDC hdc, WORD function, std::span<const POINT> points);
void RecordPolyPolygon(HDC hdc, std::span<const POINT> points, std::span<const int> counts);
void RecordText(HDC hdc, int x, int y, LPCSTR text, int count);
void RecordExtText(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx);
bool RecordBlit(HDC hdc, int x, int y, int w, int h, HDC source, int xs, int ys, int ws, int hs, DWORD rop,
                bool stretch);
int RecordSetDIBitsToDevice(HDC hdc, int x, int y, int w, int h, int xs, int ys, UINT start, UINT lines,
                            const void* bits, const BITMAPINFO* info, UINT colorUse);
int RecordStretchDIBits(HDC hdc, int x, int y, int w, int h, int xs, int ys, int ws, int hs, const void* bits,
                        const BITMAPINFO* info, UINT colorUse, DWORD rop);
// A deleted object leaves the object tables of the metafiles being recorded.
void ForgetObjectInRecorders(HGDIOBJ object);

} // namespace gdi
