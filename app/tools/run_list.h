// Run lists: the pixels of a wand search, a fill or a rasterised selection outline as runs {x, y, cx} in
// blocks of at most 2730, in the span-list form that the selection engine takes over (SELSPANLIST). The list
// grows with need; it is never cut short.
#pragma once

#include <windows.h>

#include "qivmms.h"
#include "qivsel.h"

#include <functional>
#include <vector>

class RunListBuilder {
public:
    RunListBuilder() = default;
    RunListBuilder(const RunListBuilder&) = delete;
    RunListBuilder& operator=(const RunListBuilder&) = delete;

    void add(int x, int y, int cx);
    std::size_t size() const { return runs_.size(); }
    // The list as a global block (SELSPANLIST with its span blocks; the caller owns it), or 0 when there are
    // no runs or memory fails (then nothing is held).
    HGLOBAL finish();

private:
    std::vector<SELSPAN> runs_;
};

// Frees a list and its span blocks; a 0 handle is ignored.
void FreeRunList(HGLOBAL list);
// Calls f(x, y, cx) for every run of the list in order; false when the list cannot be read.
bool ForEachRun(HGLOBAL list, const std::function<void(int, int, int)>& f);
// The list's bounds (right and bottom exclusive) and its number of runs.
bool RunListBounds(HGLOBAL list, RECT* bounds, long* runs);

// Sets the cx pixels from x of every run's line y - dy (x - dx) of image to colour (composition's colour value
// by stored depth). After each block of runs, blockDone (when given) hears how many runs are done. 0, or the
// failure result of a line lock.
DWORD PaintRuns(MHANDLE image, HGLOBAL list, int dx, int dy, DWORD colour,
                const std::function<void(long)>& blockDone = {});
