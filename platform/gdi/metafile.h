// Recording drawing calls into metafiles.
#pragma once

#include "dc.h"
#include "export_guard.h"

#include <initializer_list>

namespace gdi {

struct MetafileRecorder {
    std::vector<WORD> words; // the records, after the header
    std::vector<WORD> slots; // object handle of each object slot the metafile created (0: free)
    DWORD maxRecord = 0;
    int saveDepth = 0; // SaveDC levels recorded and not restored
    std::string file;  // written when closed; empty for memory metafiles
};

// A parameter as a record holds it: its low 16 bits.
inline WORD Word(int v)
{
    return static_cast<WORD>(v);
}

// Appends a record with its parameters (in metafile order: last argument first).
void Record(HDC hdc, WORD function, std::span<const WORD> params);
inline void RecordSimple(HDC hdc, WORD function, std::initializer_list<WORD> params)
{
    Record(hdc, function, std::span<const WORD>(params.begin(), params.size()));
}
// A call that a metafile context records, as one record of these parameters, and any other context carries out:
// the recording gives `recorded`, an unknown context `failed`, and a known one what work(dc) gives.
template <class Result, class Work>
Result RecordOrDo(HDC hdc, WORD function, std::initializer_list<WORD> params, Result recorded, Result failed,
                  Work&& work)
{
    if (Recording(hdc)) {
        RecordSimple(hdc, function, params);
        return recorded;
    }
    DeviceContext* dc = LookupDC(hdc);
    return dc ? work(*dc) : failed;
}

// The same for a call at a library's edge that answers TRUE or FALSE: the recording gives TRUE, and an unknown
// context or running out of memory FALSE.
template <class Work>
BOOL GuardedRecordOrDo(HDC hdc, WORD function, std::initializer_list<WORD> params, Work&& work)
{
    return edge::Guarded([&] { return RecordOrDo<BOOL>(hdc, function, params, TRUE, FALSE, work); },
                         [] { return FALSE; });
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
