// The lossless process: every sample of the component planes is coded as its difference from the sample to
// its left (128 at the start of a row), with a restart after every row. Colour images are coded as R, G and B
// planes, one scan each.
#include "processes.h"

#include "component_strips.h"
#include "huffman.h"
#include "markers.h"
#include "messages.h"
#include "output_file.h"
#include "tables.h"

#include <algorithm>

namespace jpeg {

namespace {

int TotalStrips(const StripStore& store, int n)
{
    // Sets the progress range; encoder and decoder both advance by one per finished strip, so the
    // count ends exactly there.
    int strips = 0;
    for (int c = 0; c < n; ++c)
        strips += store.Strips(c);
    return strips;
}

} // namespace

EncodeResult EncodeLossless(Services& s, Frame& f, ImageAccess& image, std::string_view comText)
{
    StripStore store(s);
    if (!CreatePlanes(store, f, 0, 8)) {
        s.Message(msg::TooWide);
        return {};
    }
    const int split = SplitImageToStrips(s, store, f, image, true);
    // 0xFF is the split's code for a cancel; every other result but 1 is a failure.
    if (split != 1)
        return {split == 0xFF ? kCancelled : kFailed, 0};
    OutputFile file(s, f.file);
    if (!file)
        return {};
    FileBuffer out(s, *file, f.file);
    out.StartWriting();
    long summaryOffset = 0;
    if (!WriteJpegHeader(out, f, comText, summaryOffset))
        return {};
    const int n = f.Components();
    s.Status(msg::LosslessCompressing);
    s.Report(Progress::EscHint, 0);
    s.Report(Progress::Range, TotalStrips(store, n));
    EncoderTable lumaDc, chromaDc;
    BuildEncoderTable(kLumaDc.bits, kLumaDc.values, lumaDc);
    BuildEncoderTable(kChromaDc.bits, kChromaDc.values, chromaDc);
    HuffmanEncoder enc(out);
    // Plane 0 takes the luminance table and the others the chrominance one. The AC tables can be
    // null because Difference uses only the DC table.
    enc.SetTables(0, &lumaDc, nullptr);
    enc.SetTables(1, &chromaDc, nullptr);
    enc.SetTables(2, &chromaDc, nullptr);
    int done = 0;
    for (int c = 0; c < n; ++c) {
        // A scan of one component: length 8, then at index 5 the component id and at 6 the table
        // choice, both filled in below. The 1 at index 7 is the predictor, the sample to the left,
        // which ScanHeader insists on.
        static constexpr BYTE kScan[] = {marker::kMarker, marker::kSos, 0, 8, 1, 0, 0, 1, 0, 0};
        std::array<BYTE, 10> scan;
        std::copy(std::begin(kScan), std::end(kScan), scan.begin());
        scan[5] = static_cast<BYTE>(c + 1);
        // The DC table number sits in the high four bits, so 0x10 selects table 1.
        scan[6] = c == 0 ? 0x00 : 0x10;
        if (!out.Put(scan))
            return {};
        enc.ResetInterval();
        // Restart numbers begin at 0 again in every plane.
        int restart = 0;
        const int width = store.Width(c);
        for (int strip = 0; strip < store.Strips(c); ++strip) {
            if (s.Escape())
                return {kCancelled, 0};
            const BYTE* base = store.Lock(c, strip);
            if (!base) {
                s.Message(msg::LosslessEncodeLock);
                return {};
            }
            const int rows = store.RowsOf(c, strip);
            bool ok = true;
            for (int r = 0; r < rows && ok; ++r) {
                // Rows lie RowBytes apart, but only the first width samples of each are coded.
                const BYTE* row = base + static_cast<long>(r) * store.RowBytes(c);
                int prediction = 128;
                for (int x = 0; x < width && ok; ++x) {
                    // A row of 130, 131, 129 is coded as 2, 1, -2.
                    ok = enc.Difference(c, row[x] - prediction);
                    prediction = row[x];
                }
                // Pads the row to a whole byte, because a marker must start on a byte boundary.
                ok = ok && enc.Flush();
                // Only the very last row of the last plane goes without a marker; the last row of
                // an earlier plane still gets one before the next scan header. Run tests the same
                // condition, so the two must change together.
                const bool last = c == n - 1 && strip == store.Strips(c) - 1 && r == rows - 1;
                if (ok && !last) {
                    ok = WriteRestartMarker(out, restart);
                    restart = (restart + 1) & 7;
                }
            }
            // Unlocked before ok is tested, so a failed write does not leave the strip locked.
            store.Unlock(c, strip);
            if (!ok)
                return {};
            s.Report(Progress::Position, ++done);
        }
    }
    store.FreeAll();
    if (!WriteEndOfImage(out))
        return {};
    // Reached only when the end marker has been written; every failure or cancel returns before
    // it.
    file.Keep();
    return {kDone, out.Written()};
}

namespace {

class LosslessDecoder {
public:
    LosslessDecoder(Services& s, Frame& f, FileBuffer& in, StripStore& store)
        : s_(s), f_(f), in_(in), store_(store), dec_(in)
    {
    }
    int Run();

private:
    int Fail() { return RefuseFile(s_, f_); }
    int ScanHeader(int c);
    static constexpr int kEnded = 2; // the file ended before the planes were complete

    Services& s_;
    Frame& f_;
    FileBuffer& in_;
    StripStore& store_;
    // Reads from the same buffer as in_: ScanHeader moves the buffer over the headers, and this
    // takes the coded data between them.
    HuffmanDecoder dec_;
    // Members because SetTables keeps only pointers; the tables have to outlive the header that
    // defines them.
    std::array<DecoderTable, 3> dc_;
};

int LosslessDecoder::ScanHeader(int c)
{
    long length = 0;
    if (!LoadScanHeader(in_, length))
        return Fail();
    const int ns = in_.Peek(4);
    // Our own colour files may name all three components in each plane's scan header.
    if (length != 6 + 2 * ns || !(ns == 1 || (ns == 3 && f_.suiteMark && f_.Components() == 3)))
        return Fail();
    // Both offsets move with the component list: 7 and 9 for one component, 11 and 13 for three.
    // Only the left-hand predictor without a point transform is read.
    const int predictor = in_.Peek(5 + 2 * ns), pt = in_.Peek(7 + 2 * ns) & 15;
    if (predictor != 1 || pt != 0)
        return Fail();
    // A scan that names one component is matched by its id; one that names three is taken to carry
    // plane c.
    int index = ns == 1 ? -1 : c;
    const int id = in_.Peek(5);
    for (int k = 0; k < f_.Components() && ns == 1; ++k)
        if (f_.component[k].id == id)
            index = k;
    // Planes must come in component order, since Run fills them in that order.
    if (index != c)
        return Fail();
    // A single-component scan has its table choice in entry 0, whichever plane it carries.
    const int td = in_.Peek(6 + 2 * (index < ns ? index : 0)) >> 4;
    // Four bits can give up to 15, so the range is tested before td is used as an index.
    if (td > 3 || !f_.dc[td].defined || !BuildDecoderTable(f_.dc[td].bits, f_.dc[td].values, dc_[c])) {
        s_.Message(msg::HuffmanTables);
        return 0;
    }
    dec_.SetTables(c, &dc_[c], nullptr);
    // Skips the two marker bytes and the segment, leaving the buffer on the first coded byte.
    in_.Advance(2 + length);
    return 1;
}

int LosslessDecoder::Run()
{
    const int n = f_.Components();
    s_.Status(msg::LosslessDecompressing);
    s_.Report(Progress::EscHint, 0);
    s_.Report(Progress::Range, TotalStrips(store_, n));
    int done = 0;
    for (int c = 0; c < n; ++c) {
        if (ScanHeader(c) != 1)
            return 0;
        // Comes after the header is skipped, as the decoder may have stopped at that header's
        // marker and must start afresh behind it.
        dec_.Reset();
        const int width = store_.Width(c);
        for (int strip = 0; strip < store_.Strips(c); ++strip) {
            // Asked before the strip is locked, so a cancel has nothing to unlock.
            if (s_.Escape())
                return kCancelled;
            BYTE* base = store_.Lock(c, strip);
            if (!base) {
                s_.Message(msg::LosslessDecodeLock);
                return 0;
            }
            const int rows = store_.RowsOf(c, strip);
            int result = 1;
            for (int r = 0; r < rows && result == 1; ++r) {
                BYTE* row = base + static_cast<long>(r) * store_.RowBytes(c);
                int prediction = 128;
                for (int x = 0; x < width; ++x) {
                    int diff = 0;
                    if (!dec_.Difference(c, diff)) {
                        // A file that ends early leaves the rest of the planes as they were made, at 0.
                        result = dec_.Ended() ? kEnded : Fail();
                        std::fill(row + x, row + width, BYTE{0});
                        break;
                    }
                    // Works modulo 256, which keeps the sample in a byte whatever the file holds:
                    // 250 plus 10 gives 4.
                    prediction = (prediction + diff) & 0xFF;
                    row[x] = static_cast<BYTE>(prediction);
                }
                const bool last = c == n - 1 && strip == store_.Strips(c) - 1 && r == rows - 1;
                if (result != 1 || last)
                    break;
                // Each row is one restart interval; any other layout is not ours.
                if (!in_.EnsureInput(2, true))
                    result = kEnded;
                else if (!AtRestart(in_))
                    result = Fail();
                else {
                    // The last coded byte of a row holds some of its bits and so has been loaded,
                    // and Fill never passes a marker; that is why the buffer stands right on the
                    // marker here.
                    in_.Advance(2);
                    dec_.Reset();
                }
            }
            // A failed unlock overrides every other result, including an early end of the file.
            if (!store_.Unlock(c, strip))
                result = 0;
            // An early end counts as success after a warning, so the rows decoded so far still
            // become an image.
            if (result == kEnded) {
                s_.Message(msg::MarkWarning);
                return 1;
            }
            if (result != 1)
                return result;
            s_.Report(Progress::Position, ++done);
        }
    }
    return 1;
}

} // namespace

int DecodeLossless(Services& s, Frame& f, FileBuffer& in, std::unique_ptr<ImageAccess>& image)
{
    if (f.precision != 8)
        return RefuseFile(s, f);
    // The padded planes are what the encoder codes; every factor is 1.
    f.h = f.v = f.hcb = f.vcb = f.hcr = f.vcr = 1;
    // From here each failure in this function resets image, so that the caller does not receive an
    // unfilled one.
    image = s.CreateImage({f.width, f.height, f.Components() == 3 ? 24 : 8, f.xDensity, f.yDensity});
    if (!image)
        return 0;
    StripStore store(s);
    if (!CreatePlanes(store, f, 0, 8)) {
        image.reset();
        s.Message(msg::TooWide);
        return 0;
    }
    const int r = LosslessDecoder(s, f, in, store).Run();
    if (r != 1) {
        image.reset();
        return r;
    }
    return JoinStripsToImage(s, store, f, !f.yccLossless, image);
}

} // namespace jpeg
