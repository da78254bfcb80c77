// The progressive process: spectral selection only, one band of one component per scan, each block row its own
// restart interval. After each band the user chooses to go on, to look at the image so far, or to stop. Files
// are read back into coefficient planes and reconstructed at EOI.
#include "processes.h"

#include "color.h"
#include "component_strips.h"
#include "dct.h"
#include "huffman.h"
#include "markers.h"
#include "messages.h"
#include "output_file.h"
#include "tables.h"

#include <algorithm>
#include <vector>

namespace jpeg {

namespace {

// Sample planes take slots 0 to 2 of the store and coefficient planes slots 3 to 5, so component c
// has its samples in slot c and its coefficients in slot 3 + c. The two ranges stay apart only
// while a frame has at most three components.
constexpr int kCoefficientSlot = 3;

// Total block rows of the frame's planes.
int BlockRows(const StripStore& store, int components)
{
    // Components can differ in height: sample planes of 64, 32 and 32 rows give 8 + 4 + 4 = 16
    // block rows. Progress is counted in these units, one step for each block row done.
    int rows = 0;
    for (int c = 0; c < components; ++c)
        rows += store.Rows(c) / 8;
    return rows;
}

// Walks every block row of the frame's sample and coefficient planes with both rows' strips locked, giving
// `visit` the component, the eight sample rows and the eight coefficient rows; progress and Escape after each.
template <class Visit>
int ForEachBlockRow(Services& s, StripStore& store, const Frame& f, WORD status, Visit visit)
{
    // Returns 1 when the walk is complete, 0 when a row or a release fails, and kCancelled after
    // Escape. Callers compare with 1, since kCancelled is a result of its own and not a success.
    s.Status(status);
    s.Report(Progress::EscHint, 0);
    s.Report(Progress::Range, BlockRows(store, f.Components()));
    int done = 0;
    for (int c = 0; c < f.Components(); ++c) {
        // One pair of row windows serves a whole component. Both planes are addressed by the same
        // row number, so the coefficients of block row `by` lie in rows 8 * by to 8 * by + 7, just
        // like its samples.
        PlaneRows samples(store, c), coefs(store, kCoefficientSlot + c);
        for (int by = 0; by < store.Rows(c) / 8; ++by) {
            std::array<BYTE*, 8> rows{};
            std::array<std::int16_t*, 8> coefRows{};
            for (int y = 0; y < 8; ++y) {
                rows[y] = samples.Row(8 * by + y);
                coefRows[y] = reinterpret_cast<std::int16_t*>(coefs.Row(8 * by + y));
                if (!rows[y] || !coefRows[y])
                    return 0;
            }
            // The visitor gets the samples first and the coefficients second, whichever of them it
            // writes. The block count comes from the sample plane's width.
            visit(c, store.Width(c) / 8, rows, coefRows);
            s.Report(Progress::Position, ++done);
            if (s.Escape())
                return kCancelled;
        }
        // The result of the release is checked here, so that a plane that can't be released makes
        // the walk fail instead of passing for complete.
        if (!samples.Release() || !coefs.Release())
            return 0;
    }
    return 1;
}

// Fills the coefficient planes from the sample planes: transform, quantise, store in natural order.
int TransformPlanes(Services& s, StripStore& store, const Frame& f)
{
    return ForEachBlockRow(s, store, f, msg::ProgressiveCompressing, [&](int c, int blocks, auto& in, auto& out) {
        // The mask keeps the table index within 0 to 3, whatever selector the frame holds.
        const auto& table = f.quant[f.component[c].quant & 3];
        Block block, zz;
        for (int bx = 0; bx < blocks; ++bx) {
            // Samples are shifted from 0..255 to -128..127 before the transform; ReconstructPlanes
            // adds the 128 back.
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    block[y * 8 + x] = static_cast<std::int16_t>(in[y][bx * 8 + x] - 128);
            ForwardDct(block);
            // kZigzag gives the zigzag position of a natural index. The block is put into zigzag
            // order for QuantizeBlock and then stored in natural order again: natural index 9, row
            // 1 and column 1 of the block, passes through zz[4].
            for (int k = 0; k < 64; ++k)
                zz[kZigzag[k]] = block[k];
            QuantizeBlock(zz, table);
            for (int k = 0; k < 64; ++k)
                out[k / 8][bx * 8 + k % 8] = zz[kZigzag[k]];
        }
    });
}

// Dequantises and inverse-transforms the coefficient planes into the sample planes, with the coefficients in
// `used` (zigzag positions) only.
int ReconstructPlanes(Services& s, StripStore& store, const Frame& f, const std::array<bool, 64>& used)
{
    // Here the first row set, the samples, is the output and the second, the coefficients, the
    // input: the reverse of TransformPlanes. The coefficients are only read, so the planes can be
    // reconstructed again later with more bands.
    return ForEachBlockRow(s, store, f, msg::ProgressiveIdct, [&](int c, int blocks, auto& out, auto& in) {
        const auto& table = f.quant[f.component[c].quant & 3];
        Block zz, block;
        for (int bx = 0; bx < blocks; ++bx) {
            for (int i = 0; i < 64; ++i) {
                // kNatural is the inverse of kZigzag: it leads from a zigzag position to the
                // natural index where the coefficient is stored. Positions not in `used` count as
                // zero, which shows the image as it looks without those bands.
                const int k = kNatural[i];
                zz[i] = used[i] ? in[k / 8][bx * 8 + k % 8] : std::int16_t{0};
            }
            DequantizeBlock(zz, table);
            for (int i = 0; i < 64; ++i)
                block[kNatural[i]] = zz[i];
            InverseDct(block);
            // The inverse transform can overshoot the sample range, so each value is clamped after
            // the level shift.
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    out[y][bx * 8 + x] = ClampSample(block[y * 8 + x] + 128);
        }
    });
}

std::array<bool, 64> AllBands()
{
    // Used for files being read, where a coefficient that no scan delivered simply keeps the value
    // its plane already had.
    std::array<bool, 64> all;
    all.fill(true);
    return all;
}

std::array<bool, 64> BandsUpTo(const BandTable& bands, int last)
{
    // With bands 0-0, 1-5 and 6-63, `last` = 1 marks positions 0 to 5. A band whose end lies
    // before its start marks nothing, as the inner loop doesn't run.
    std::array<bool, 64> used{};
    for (int j = 0; j <= last; ++j) {
        const int ss = BandStart(bands, j), se = BandEnd(bands, j);
        // After the first band, a 0-0 entry means an unused place in the table and not a second DC
        // band.
        if (j > 0 && ss + se == 0)
            continue;
        for (int k = ss; k <= se && k < 64; ++k)
            used[k] = true;
    }
    return used;
}

// Codes one band at a time from the coefficient planes. Band 0 must come first, because that call
// fills the planes; later calls only read them, which leaves the sample planes free to be
// overwritten for a view between bands.
class ProgressiveEncoder {
public:
    ProgressiveEncoder(Services& s, Frame& f, FileBuffer& out, StripStore& store)
        : s_(s), f_(f), out_(out), store_(store), enc_(out)
    {
        BuildEncoderTable(kLumaDc.bits, kLumaDc.values, lumaDc_);
        BuildEncoderTable(kProgressiveLumaAc.bits, kProgressiveLumaAc.values, lumaAc_);
        BuildEncoderTable(kChromaDc.bits, kChromaDc.values, chromaDc_);
        BuildEncoderTable(kProgressiveChromaAc.bits, kProgressiveChromaAc.values, chromaAc_);
        // Components 1 and 2 share the chrominance tables. The coder is handed the addresses of
        // members of this object, so the object must stay where it is while it is in use.
        enc_.SetTables(0, &lumaDc_, &lumaAc_);
        enc_.SetTables(1, &chromaDc_, &chromaAc_);
        enc_.SetTables(2, &chromaDc_, &chromaAc_);
    }
    int BandScans(int b);

private:
    Services& s_;
    Frame& f_;
    FileBuffer& out_;
    StripStore& store_;
    HuffmanEncoder enc_;
    EncoderTable lumaDc_, lumaAc_, chromaDc_, chromaAc_;
};

int ProgressiveEncoder::BandScans(int b)
{
    // The transform runs once, with the first band. Its failure or cancellation is passed on
    // unchanged, and it is the only source of a result other than 0 or 1.
    if (b == 0) {
        const int t = TransformPlanes(s_, store_, f_);
        if (t != 1)
            return t;
    }
    s_.Status(msg::ProgressiveCompressing);
    const int ss = BandStart(f_.bands, b), se = BandEnd(f_.bands, b);
    const int w = se - ss + 1;
    for (int c = 0; c < f_.Components(); ++c) {
        // Each component gets a scan of its own for the band, with component identifiers counted
        // from 1.
        if (!WriteScanHeader(out_, static_cast<BYTE>(ss), static_cast<BYTE>(se), 1, static_cast<BYTE>(c + 1)))
            return 0;
        const int blocksPerRow = store_.Width(kCoefficientSlot + c) / 8;
        const int blockRows = store_.Rows(kCoefficientSlot + c) / 8;
        // Holds one block row of the band, w coefficients for each block side by side. For band
        // 1-5, w is 5, and the fourth coefficient (i = 3) of block 2 goes to band[2 * 5 + 3] =
        // band[13].
        std::vector<std::int16_t> band(static_cast<size_t>(blocksPerRow) * w);
        PlaneRows coefs(store_, kCoefficientSlot + c);
        for (int by = 0; by < blockRows; ++by) {
            // Each block row is a restart interval, so the coder's state must start afresh here,
            // as the decoder's does when it passes the restart marker.
            enc_.ResetInterval();
            std::array<const std::int16_t*, 8> in{};
            for (int y = 0; y < 8; ++y)
                if (!(in[y] = reinterpret_cast<const std::int16_t*>(coefs.Row(8 * by + y))))
                    return 0;
            for (int bx = 0; bx < blocksPerRow; ++bx)
                for (int i = 0; i < w; ++i) {
                    // Gathers the band in zigzag order from the natural-order plane. For ss = 1
                    // and i = 3, zigzag position 4 is natural index 9, so block 2 reads in[1][17].
                    const int k = kNatural[ss + i];
                    band[static_cast<size_t>(bx) * w + i] = in[k / 8][bx * 8 + k % 8];
                }
            // The first argument is false for the 0-0 band alone, which is coded with the DC
            // table. Flush completes the row's bits before a marker is written behind them.
            if (!enc_.Band(!(ss == 0 && se == 0), c, band, blocksPerRow, w) || !enc_.Flush())
                return 0;
            // No restart marker follows the last row, since the next scan header or the end of the
            // image comes there.
            if (by + 1 < blockRows && !WriteRestartMarker(out_, by))
                return 0;
        }
        if (!coefs.Release())
            return 0;
    }
    return 1;
}

} // namespace

EncodeResult EncodeProgressive(Services& s, Frame& f, ImageAccess& image, std::string_view comText, BandDialog& dialog)
{
    StripStore store(s);
    if (!CreatePlanes(store, f, 0, 8))
        return {};
    // The image is split into the sample planes first, because BandScans(0) takes its input from
    // them.
    const int split = SplitImageToStrips(s, store, f, image, false);
    if (split != 1)
        return {split == 0xFF ? kCancelled : kFailed, 0};
    // Quantised coefficients are signed and can need more than eight bits, so their planes are 16
    // bits deep.
    if (!CreatePlanes(store, f, kCoefficientSlot, 16)) {
        s.Message(msg::TooWide);
        return {};
    }
    // The file is opened only after the split and both sets of planes have succeeded, so a
    // cancelled split never gets as far as the output.
    OutputFile file(s, f.file);
    if (!file)
        return {};
    FileBuffer out(s, *file, f.file);
    out.StartWriting();
    long summaryOffset = 0;
    // The header is written before the user has decided how many bands to code. summaryOffset
    // remembers where the band summary stands, so that it can be filled in at the end.
    if (!WriteJpegHeader(out, f, comText, summaryOffset))
        return {};
    ProgressiveEncoder enc(s, f, out, store);
    const int first = enc.BandScans(0);
    if (first != 1)
        return {first == 0xFF ? kCancelled : kFailed, 0};
    // The summary holds the lowest position coded, the highest, and the number of bands.
    f.bandSummary = {BandStart(f.bands, 0), BandEnd(f.bands, 0), 1};
    // `next` is the band to be coded next, and next - 1 is always the last one coded, which is why
    // the dialog and the view use next - 1.
    for (int next = 1; next < 16;) {
        if (!s.MemoryAvailable(kRoomForDialog)) {
            s.Message(msg::OutOfMemory);
            return {};
        }
        s.Status(msg::NextStep);
        const BandChoice choice = dialog.Ask(next - 1, out.Total());
        if (choice == BandChoice::Stop)
            break;
        if (choice == BandChoice::View) {
            // The view overwrites the sample planes, which coding no longer needs after band 0. If
            // reconstruction or joining fails, nothing is shown; either way the same question is
            // asked again.
            if (ReconstructPlanes(s, store, f, BandsUpTo(f.bands, next - 1)) == 1) {
                std::unique_ptr<ImageAccess> view;
                if (JoinStripsToImage(s, store, f, false, view) == 1)
                    dialog.View(*view);
            }
            continue;
        }
        // Passes over unused and reversed bands. With bands 0-0, 1-5, 6-63 and the rest 0-0,
        // choosing to go on after the third band runs `next` up to 16 and ends the coding as Stop
        // does.
        while (next < 16 && (BandEnd(f.bands, next) < BandStart(f.bands, next) ||
                             (BandStart(f.bands, next) == 0 && BandEnd(f.bands, next) == 0)))
            ++next;
        if (next >= 16)
            break;
        if (enc.BandScans(next) != 1)
            return {};
        // Bands needn't be in ascending order, hence the minimum and maximum. Coding 0-0, 1-5 and
        // 6-63 ends with {0, 63, 3}.
        f.bandSummary[0] = std::min(f.bandSummary[0], BandStart(f.bands, next));
        f.bandSummary[1] = std::max(f.bandSummary[1], BandEnd(f.bands, next));
        ++f.bandSummary[2];
        ++next;
    }
    store.FreeAll();
    if (!WriteEndOfImage(out))
        return {};
    // Goes back to the place in the header and writes the three summary values. This must follow
    // the end of the image, as the seek moves the file position away from the end.
    if (!file->Seek(summaryOffset) || file->Write(f.bandSummary) != 3) {
        s.Message(msg::WriteError, f.file.c_str());
        return {};
    }
    // Reached only when the data and the summary are both written; the error returns above leave
    // the file without Keep.
    file.Keep();
    return {kDone, out.Written()};
}

namespace {

// Reads scans in whatever order they come, scattering each band into its component's coefficient
// plane, and reconstructs once at the end of the image or where the data stops. Run drives the
// loop and Scan prepares the tables for each scan.
class ProgressiveDecoder {
public:
    ProgressiveDecoder(Services& s, Frame& f, FileBuffer& in, StripStore& store)
        : s_(s), f_(f), in_(in), store_(store), dec_(in)
    {
    }
    int Run();

private:
    int Fail() { return RefuseFile(s_, f_); }
    int Scan(int& component, int& ss, int& se);
    // The file ended before EOI: what was read is shown, once warned.
    int EndEarly()
    {
        s_.Message(msg::MarkWarning);
        return ReconstructPlanes(s_, store_, f_, AllBands());
    }
    // Scan's third result, beside 1 for ready and 0 for refused: the input ended inside a scan
    // header.
    static constexpr int kEnded = 2;

    Services& s_;
    Frame& f_;
    FileBuffer& in_;
    StripStore& store_;
    HuffmanDecoder dec_;
    std::array<DecoderTable, 3> dc_, ac_;
};

// Reads a scan header at the position: 1, or 0 with the message shown.
int ProgressiveDecoder::Scan(int& component, int& ss, int& se)
{
    long length = 0;
    // A header that can't be loaded has two causes. If an SOS marker is there but its full length
    // is not, the file was cut off and what came before can still be shown; otherwise the file is
    // refused.
    if (!LoadScanHeader(in_, length, true))
        return in_.EnsureInput(4, true) && AtMarker(in_, marker::kSos) && !in_.EnsureInput(2 + length, true) ? kEnded
                                                                                                             : Fail();
    // One component gives a header length of 6 + 2 * 1 = 8.
    if (in_.Peek(4) != 1 || length != 8)
        return Fail();
    const int id = in_.Peek(5), sel = in_.Peek(6);
    component = -1;
    for (int c = 0; c < f_.Components(); ++c)
        if (f_.component[c].id == id)
            component = c;
    ss = in_.Peek(7);
    se = in_.Peek(8);
    // The last header byte holds the successive approximation bits. It must be zero, as spectral
    // selection is the only progression handled here.
    if (component < 0 || ss > se || se > 63 || in_.Peek(9) != 0)
        return Fail();
    const int td = sel >> 4, ta = sel & 15;
    const bool dcBand = ss == 0 && se == 0;
    // The masks keep both indices in range while the slot is chosen; selectors above 3 are
    // rejected just below, before the slot is used.
    const HuffmanSlot& slot = dcBand ? f_.dc[td & 3] : f_.ac[ta & 3];
    if (td > 3 || ta > 3 || !slot.defined) {
        s_.Message(msg::HuffmanTables);
        return 0;
    }
    // Tables are kept per component and rebuilt for each scan, so a file may use other Huffman
    // tables for a later band of the same component.
    DecoderTable& t = dcBand ? dc_[component] : ac_[component];
    if (!BuildDecoderTable(slot.bits, slot.values, t)) {
        s_.Message(msg::HuffmanTables);
        return 0;
    }
    dec_.SetTables(component, &dc_[component], &ac_[component]);
    in_.Advance(2 + length);
    return 1;
}

int ProgressiveDecoder::Run()
{
    s_.Status(msg::ProgressiveDecoding);
    s_.Report(Progress::EscHint, 0);
    const int totalRows = BlockRows(store_, f_.Components());
    // The number of bands times the block rows of a frame is the number of steps: 5 bands of 24
    // rows make 120. Without a band count in the file no range is reported.
    if (f_.bandSummary[2])
        s_.Report(Progress::Range, static_cast<long>(f_.bandSummary[2]) * totalRows);
    int done = 0;
    for (;;) {
        int c = 0, ss = 0, se = 0;
        const int scan = Scan(c, ss, se);
        if (scan == kEnded)
            return EndEarly();
        if (scan != 1)
            return 0;
        dec_.Reset();
        const int slot = kCoefficientSlot + c;
        const int blocksPerRow = store_.Width(slot) / 8, blockRows = store_.Rows(slot) / 8;
        const int w = se - ss + 1;
        std::vector<std::int16_t> band(static_cast<size_t>(blocksPerRow) * w);
        PlaneRows coefs(store_, slot);
        int sinceRestart = 0;
        bool nextScan = false;
        for (int by = 0; by < blockRows && !nextScan; ++by) {
            if (s_.Escape())
                return kCancelled;
            // The result isn't judged until the row has been stored, so that blocks decoded before
            // an error still reach the image.
            const bool ok = dec_.Band(!(ss == 0 && se == 0), c, band, blocksPerRow, w);
            std::array<std::int16_t*, 8> out{};
            for (int y = 0; y < 8; ++y)
                if (!(out[y] = reinterpret_cast<std::int16_t*>(coefs.Row(8 * by + y))))
                    return 0;
            for (int bx = 0; bx < blocksPerRow; ++bx)
                for (int i = 0; i < w; ++i) {
                    const int k = kNatural[ss + i];
                    out[k / 8][bx * 8 + k % 8] = band[static_cast<size_t>(bx) * w + i];
                }
            s_.Report(Progress::Position, ++done);
            ++sinceRestart;
            if (!ok && (dec_.Corrupt() || dec_.Ended())) {
                // The coefficient rows are released first, because the reconstruction goes through
                // the same planes with row windows of its own.
                coefs.Release();
                return EndEarly();
            }
            if (!in_.EnsureInput(2, true)) {
                coefs.Release();
                return EndEarly();
            }
            bool marker = false;
            // Takes any run of restart markers. Each one resets the decoder and the count of rows
            // since the last marker.
            while (AtRestart(in_)) {
                in_.Advance(2);
                dec_.Reset();
                marker = true;
                sinceRestart = 0;
                if (!in_.EnsureInput(2, true)) {
                    coefs.Release();
                    return EndEarly();
                }
            }
            // A new scan header ends this scan even if block rows are still to come; their
            // coefficients stay as they are.
            if (AtMarker(in_, marker::kSos)) {
                nextScan = true;
            } else if (AtMarker(in_, marker::kEoi)) {
                if (!coefs.Release())
                    return 0;
                // The end of the image can come after any block row. The reconstruction then uses
                // whatever the planes hold.
                return ReconstructPlanes(s_, store_, f_, AllBands());
            } else if (!marker &&
                       ((in_.Peek(0) == marker::kMarker && in_.Peek(1) != marker::kStuffed) ||
                        (f_.restartInterval && static_cast<long>(sinceRestart) * blocksPerRow == f_.restartInterval))) {
                // Another marker after a row, or a restart interval that ends without its restart marker.
                return Fail();
            }
        }
        if (!coefs.Release())
            return 0;
        if (!nextScan) {
            if (!in_.EnsureInput(2, true))
                return EndEarly();
            if (AtMarker(in_, marker::kEoi))
                return ReconstructPlanes(s_, store_, f_, AllBands());
            if (!AtMarker(in_, marker::kSos))
                return Fail();
        }
    }
}

} // namespace

int DecodeProgressive(Services& s, Frame& f, FileBuffer& in, std::unique_ptr<ImageAccess>& image)
{
    // Only files that carry the suite's mark and have 8-bit samples are accepted by this process.
    if (!f.suiteMark || f.precision != 8)
        return RefuseFile(s, f);
    image = s.CreateImage({f.width, f.height, f.Components() == 3 ? 24 : 8, f.xDensity, f.yDensity});
    if (!image)
        return 0;
    StripStore store(s);
    if (!CreatePlanes(store, f, 0, 8) || !CreatePlanes(store, f, kCoefficientSlot, 16)) {
        image.reset();
        s.Message(msg::TooWide);
        return 0;
    }
    // The image is filled only after the decoder has returned 1, since until then everything is in
    // the planes. Any other result drops the empty image and goes back to the caller.
    const int r = ProgressiveDecoder(s, f, in, store).Run();
    if (r != 1) {
        image.reset();
        return r;
    }
    return JoinStripsToImage(s, store, f, false, image);
}

} // namespace jpeg
