// The wand's and the fill tool's search: acceptance tables from the seed's colour, a scan of all accepted
// pixels, or a 4-connected scan-line fill whose span stack grows with need.
#include "color_search.h"

#include "run_list.h"
#include "selection_masks.h"

#include "qivmms_guards.h"
#include "qivsel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Pixel states of a row: not accepted, accepted, accepted and already reached.
constexpr BYTE kRejected = 0;
constexpr BYTE kAccepted = 1;
constexpr BYTE kVisited = 2;

// Rows read per line lock.
constexpr int kLockRows = 32;

struct Tables {
    std::array<BYTE, 256> red{}, green{}, blue{}; // indexed images use red alone, by palette index
    bool all = false;
};

class Search {
public:
    explicit Search(const ColorSearch& s) : s_(s), selection_(s.hSel) {}

    HGLOBAL run()
    {
        if (IsFailure(QIV_MMS_GETIMGHEADER(s_.image, &h_)) || h_.wWidth == 0 || h_.wHeight == 0)
            return HGLOBAL{};
        if (s_.x < 0 || s_.y < 0 || s_.x >= h_.wWidth || s_.y >= h_.wHeight)
            return HGLOBAL{};
        if (IsFailure(QIV_MMS_GETCOLTAB(s_.image, 0, 256, colours_)))
            return HGLOBAL{};
        rows_.resize(h_.wHeight);
        if (!BuildAcceptTables())
            return HGLOBAL{};
        const bool done = s_.contiguous ? fill() : scanAll();
        if (!done || failed_)
            return HGLOBAL{};
        return runs_.finish();
    }

private:
    // The seed's colour gives each channel's accepted range.
    bool BuildAcceptTables()
    {
        BYTE seed[3];
        if (h_.wStoreBits == 24) {
            mms::LockedLines line(s_.image, h_, s_.y, 1, mms::Access::Read);
            if (!line || line.empty())
                return false;
            std::memcpy(seed, line[0].data() + 3 * static_cast<std::size_t>(s_.x), 3);
        } else {
            mms::LockedLines line(s_.image, h_, s_.y, 1, mms::Access::Read);
            if (!line || line.empty())
                return false;
            const BYTE* p = line[0].data();
            const int index = h_.wStoreBits == 1 ? (p[s_.x >> 3] >> (7 - (s_.x & 7))) & 1 : p[s_.x];
            seed[0] = colours_[index].rgbRed;
            seed[1] = colours_[index].rgbGreen;
            seed[2] = colours_[index].rgbBlue;
        }
        int lo[3], hi[3];
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::max(0, seed[c] - s_.tolerance[c]);
            hi[c] = std::min(255, seed[c] + s_.tolerance[c]);
        }
        t_.all = true;
        if (h_.wStoreBits == 24) {
            for (int i = 0; i < 256; ++i) {
                t_.red[i] = i >= lo[0] && i <= hi[0];
                t_.green[i] = i >= lo[1] && i <= hi[1];
                t_.blue[i] = i >= lo[2] && i <= hi[2];
                t_.all = t_.all && t_.red[i] && t_.green[i] && t_.blue[i];
            }
        } else {
            // By palette index: an entry is accepted when all three of its channels lie in their ranges.
            const int entries = h_.wStoreBits == 1 ? 2 : 256;
            for (int i = 0; i < entries; ++i) {
                const RGBQUAD& q = colours_[i];
                t_.red[i] = q.rgbRed >= lo[0] && q.rgbRed <= hi[0] && q.rgbGreen >= lo[1] && q.rgbGreen <= hi[1] &&
                            q.rgbBlue >= lo[2] && q.rgbBlue <= hi[2];
                t_.all = t_.all && t_.red[i];
            }
        }
        return true;
    }

    // The states of row y, computed with the rows around it when first asked for; nullptr on failure.
    BYTE* acceptRow(int y)
    {
        if (!rows_[y].empty())
            return rows_[y].data();
        const int first = y / kLockRows * kLockRows;
        mms::LockedLines lines(s_.image, h_, first, kLockRows, mms::Access::Read);
        if (!lines || lines.empty()) {
            failed_ = true;
            return nullptr;
        }
        const std::size_t w = h_.wWidth;
        for (int i = 0; i < lines.size(); ++i) {
            std::vector<BYTE>& out = rows_[first + i];
            if (!out.empty())
                continue;
            out.resize(w);
            const BYTE* p = lines[i].data();
            if (h_.wStoreBits == 24) {
                for (std::size_t x = 0; x < w; ++x)
                    out[x] = t_.red[p[3 * x]] & t_.green[p[3 * x + 1]] & t_.blue[p[3 * x + 2]];
            } else if (h_.wStoreBits == 8) {
                for (std::size_t x = 0; x < w; ++x)
                    out[x] = t_.red[p[x]];
            } else {
                for (std::size_t x = 0; x < w; ++x)
                    out[x] = t_.red[(p[x >> 3] >> (7 - (x & 7))) & 1];
            }
            if (s_.hSel)
                restrict(first + i, out);
        }
        return rows_[y].data();
    }

    // Clears the pixels of row y whose selection mask byte is 0. A selected row whose mask cannot be read fails
    // the search (the block store has said why), and no later row asks again.
    void restrict(int y, std::vector<BYTE>& out)
    {
        SELROW row{};
        const int w = h_.wWidth;
        const SelectionRows::Row got = failed_ ? SelectionRows::Row::Unreadable : selection_.Get(y + s_.selDy, row);
        if (got != SelectionRows::Row::Found) {
            failed_ = failed_ || got == SelectionRows::Row::Unreadable;
            std::fill(out.begin(), out.end(), kRejected);
            return;
        }
        for (int x = 0; x < w; ++x) {
            const int m = x + s_.selDx - row.x;
            if (m < 0 || m >= row.cx || !(row.lpMask[m] & 0x80))
                out[x] = kRejected;
        }
    }

    void AddSearchRun(int x, int y, int cx)
    {
        runs_.add(x + s_.runDx, y + s_.runDy, cx);
        if ((runs_.size() & 255) == 0 && !report(static_cast<int>(stack_.size())))
            stopped_ = true;
    }

    bool report(int counter) { return !s_.progress || s_.progress(counter); }

    bool scanAll()
    {
        const int w = h_.wWidth, h = h_.wHeight;
        if (t_.all && !s_.hSel) {
            for (int y = 0; y < h; ++y)
                runs_.add(s_.runDx, y + s_.runDy, w);
            return true;
        }
        for (int y = 0; y < h; ++y) {
            const BYTE* row = acceptRow(y);
            if (!row)
                return false;
            for (int x = 0; x < w;) {
                if (!row[x]) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < w && row[end])
                    ++end;
                AddSearchRun(x, y, end - x);
                x = end;
            }
            if (stopped_ || ((y & 63) == 0 && !report(h - y)))
                return false;
            // Rows done are not needed again.
            std::vector<BYTE>().swap(rows_[y]);
        }
        return true;
    }

    struct Span {
        int x, row, length, direction; // direction -1: continue on the row above, +1: below
    };

    // Marks a stretch reached, stacks it and reports it as a run.
    void push(BYTE* row, int x, int y, int length, int direction, bool both)
    {
        std::memset(row + x, kVisited, static_cast<std::size_t>(length));
        if (both) {
            stack_.push_back({x, y, length, -1});
            stack_.push_back({x, y, length, +1});
        } else {
            stack_.push_back({x, y, length, direction});
        }
        AddSearchRun(x, y, length);
    }

    bool fill()
    {
        const int w = h_.wWidth, h = h_.wHeight;
        BYTE* seedRow = acceptRow(s_.y);
        if (!seedRow || seedRow[s_.x] != kAccepted)
            return seedRow != nullptr;
        int left = s_.x, right = s_.x + 1;
        while (left > 0 && seedRow[left - 1] == kAccepted)
            --left;
        while (right < w && seedRow[right] == kAccepted)
            ++right;
        push(seedRow, left, s_.y, right - left, 0, true);
        if (!report(static_cast<int>(stack_.size())))
            return false;
        long steps = 0;
        while (!stack_.empty()) {
            if (stopped_ || failed_)
                return false;
            const Span span = stack_.back();
            stack_.pop_back();
            const int t = span.row + span.direction;
            if (t < 0 || t >= h)
                continue;
            BYTE* row = acceptRow(t);
            if (!row)
                return false;
            const int end = span.x + span.length;
            // Left overhang: the stretch that continues left of the span.
            if (row[span.x] == kAccepted) {
                int l = span.x;
                while (l > 0 && row[l - 1] == kAccepted)
                    --l;
                if (l < span.x)
                    push(row, l, t, span.x - l, 0, true);
            }
            // Inside the span's columns, and the right overhang beyond its end.
            for (int x = span.x; x < end;) {
                if (row[x] != kAccepted) {
                    ++x;
                    continue;
                }
                int e = x;
                while (e < end && row[e] == kAccepted)
                    ++e;
                if (e == end) {
                    int r = e;
                    while (r < w && row[r] == kAccepted)
                        ++r;
                    if (r > e)
                        push(row, e, t, r - e, 0, true);
                }
                push(row, x, t, e - x, span.direction, false);
                x = e;
            }
            if ((++steps & 1023) == 0 && !report(static_cast<int>(stack_.size())))
                return false;
        }
        return !stopped_;
    }

    const ColorSearch& s_;
    const SelectionRows selection_;
    IMGHEADER h_{};
    RGBQUAD colours_[256]{};
    Tables t_;
    std::vector<std::vector<BYTE>> rows_;
    std::vector<Span> stack_;
    RunListBuilder runs_;
    bool failed_ = false;
    bool stopped_ = false;
};

} // namespace

HGLOBAL SearchColorRange(const ColorSearch& search)
{
    return Search(search).run();
}
