// The sequential DCT process: one interleaved scan, coded one MCU row at a time straight from the image's
// lines, with a restart marker after every MCU row but the last.
#include "processes.h"

#include "color.h"
#include "dct.h"
#include "huffman.h"
#include "markers.h"
#include "messages.h"
#include "output_file.h"
#include "tables.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace jpeg {

namespace {

// Holds a range of image lines locked for its own lifetime. Row counts from the first locked line,
// not from the top of the image, and Changed decides whether the unlock is told of altered lines.
class LockedRows {
public:
    LockedRows(ImageAccess& image, int top, int count) : image_(image), locked_(image.Lock(top, count)) {}
    // A destructor can't report a failed unlock, so code that has written to the rows must call
    // Release itself and check it. On early returns this merely frees the lock.
    ~LockedRows() { Release(); }
    explicit operator bool() const { return locked_; }
    BYTE* Row(int i) const { return image_.Row(i); }
    void Changed() { changed_ = true; }
    // False when changed rows could not be written back.
    bool Release()
    {
        const bool ok = !locked_ || image_.Unlock(changed_);
        // Clearing the flag makes a second Release do nothing and return true, so the destructor
        // may follow an explicit call.
        locked_ = false;
        return ok;
    }

private:
    ImageAccess& image_;
    bool locked_;
    bool changed_ = false;
};

} // namespace

EncodeResult EncodeSequential(Services& s, Frame& f, ImageAccess& image, std::string_view comText)
{
    OutputFile file(s, f.file);
    if (!file)
        return {};
    FileBuffer out(s, *file, f.file);
    out.StartWriting();
    long summaryOffset = 0;
    const bool color = f.Components() == 3;
    // A single component is coded one block at a time, so its MCU is 8 x 8 whatever sampling
    // factors the frame holds.
    const int H = color ? f.h : 1, V = color ? f.v : 1;
    const int mcuW = 8 * H, mcuH = 8 * V;
    const int width = f.width, height = f.height;
    // A colour image of 100 x 50 with H = V = 2 has MCUs of 16 x 16: 3 full rows and 2 lines left
    // over make 4 MCU rows, and (100 + 15) / 16 = 7 columns.
    const int fullRows = height / mcuH, remRows = height % mcuH;
    const int mcuRows = fullRows + (remRows ? 1 : 0);
    const int mcuCols = (width + mcuW - 1) / mcuW;

    if (!WriteJpegHeader(out, f, comText, summaryOffset))
        return {};
    s.Status(msg::SequentialCompressing);
    s.Report(Progress::EscHint, 0);
    s.Report(Progress::Range, fullRows);
    // The scan covers the full spectrum, positions 0 to 63, with component identifiers counted
    // from 1.
    if (!WriteScanHeader(out, 0, 63, color ? 3 : 1, 1))
        return {};
    EncoderTable lumaDc, lumaAc, chromaDc, chromaAc;
    BuildEncoderTable(kLumaDc.bits, kLumaDc.values, lumaDc);
    BuildEncoderTable(kLumaAc.bits, kLumaAc.values, lumaAc);
    BuildEncoderTable(kChromaDc.bits, kChromaDc.values, chromaDc);
    BuildEncoderTable(kChromaAc.bits, kChromaAc.values, chromaAc);
    HuffmanEncoder enc(out);
    enc.SetTables(0, &lumaDc, &lumaAc);
    enc.SetTables(1, &chromaDc, &chromaAc);
    enc.SetTables(2, &chromaDc, &chromaAc);

    // One MCU of pixels, padded by repeating the last column and line.
    const std::size_t bpp = color ? 3 : 1;
    std::vector<BYTE> mcu(static_cast<size_t>(mcuW) * mcuH * bpp);
    Block samples, coef, zz;
    // Table 0 serves the luminance and table 1 both chrominance components.
    const Quantizer luma(f.quant[0]), chroma(f.quant[1]);
    for (int i = 0; i < mcuRows; ++i) {
        if (s.Escape())
            return {kCancelled, 0};
        // Each MCU row is a restart interval, so the coder's state starts afresh here to match the
        // reset the decoder makes at the marker.
        enc.ResetInterval();
        const int lines = i < fullRows ? mcuH : remRows;
        // Only the lines that exist are locked; in the 50-line example the last row locks 2 lines,
        // not 16.
        LockedRows rows(image, i * mcuH, lines);
        if (!rows)
            return {};
        for (int j = 0; j < mcuCols; ++j) {
            const int x0 = j * mcuW;
            for (int r = 0; r < mcuH; ++r) {
                const BYTE* src = rows.Row(std::min(r, lines - 1));
                BYTE* dst = &mcu[static_cast<size_t>(r) * mcuW * bpp];
                // An MCU wholly inside the image is copied a line at a time. At the right edge
                // each column is clamped: at width 100 the last MCU starts at 96, and its columns
                // 4 to 15 repeat pixel 99.
                if (x0 + mcuW <= width) {
                    std::copy_n(src + static_cast<size_t>(x0) * bpp, mcuW * bpp, dst);
                } else {
                    for (int c = 0; c < mcuW; ++c) {
                        const int x = std::min(x0 + c, width - 1);
                        std::copy_n(src + static_cast<size_t>(x) * bpp, bpp, dst + static_cast<size_t>(c) * bpp);
                    }
                }
            }
            if (!color) {
                for (int k = 0; k < 64; ++k)
                    samples[k] = static_cast<std::int16_t>(mcu[k] - 128);
                // ForwardDct works in place, so it is given a copy of the samples.
                coef = samples;
                ForwardDct(coef);
                QuantizeToZigzag(luma, coef, zz);
                if (!enc.BlockDcAc(0, zz))
                    return {};
                continue;
            }
            // The order within an MCU is fixed: the luminance blocks from left to right and top to
            // bottom, then one Cb and one Cr block. The decoder walks its units in the same order.
            for (int by = 0; by < V; ++by) {
                for (int bx = 0; bx < H; ++bx) {
                    for (int y = 0; y < 8; ++y) {
                        // Finds the block inside the MCU. For H = V = 2, the block at bx = 1, by =
                        // 1 starts at byte (8 * 16 + 8) * 3 = 408.
                        const BYTE* p =
                            &mcu[(static_cast<size_t>(by * 8 + y) * mcuW + static_cast<size_t>(bx) * 8) * 3];
                        for (int x = 0; x < 8; ++x, p += 3)
                            coef[y * 8 + x] = static_cast<std::int16_t>(RgbToYcc(p[0], p[1], p[2]).y - 128);
                    }
                    ForwardDct(coef);
                    QuantizeToZigzag(luma, coef, zz);
                    if (!enc.BlockDcAc(0, zz))
                        return {};
                }
            }
            Block cb, cr;
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const BYTE* p = &mcu[(static_cast<size_t>(y) * V * mcuW + static_cast<size_t>(x) * H) * 3];
                    const Ycc c = RgbToYcc(p[0], p[1], p[2]);
                    cb[y * 8 + x] = static_cast<std::int16_t>(c.cb - 128);
                    cr[y * 8 + x] = static_cast<std::int16_t>(c.cr - 128);
                }
            }
            ForwardDct(cb);
            QuantizeToZigzag(chroma, cb, zz);
            if (!enc.BlockDcAc(1, zz))
                return {};
            ForwardDct(cr);
            QuantizeToZigzag(chroma, cr, zz);
            if (!enc.BlockDcAc(2, zz))
                return {};
        }
        // The row's last bits must be written out before the marker that follows them.
        if (!enc.Flush())
            return {};
        if (i + 1 < mcuRows && !WriteRestartMarker(out, i))
            return {};
        s.Report(Progress::Position, i + 1);
    }
    // One step beyond the reported range, which ends the progress display.
    s.Report(Progress::Position, fullRows + 1);
    if (!WriteEndOfImage(out))
        return {};
    // Reached only after the end of the image has been written; the earlier returns, cancellation
    // included, leave the file without Keep.
    file.Keep();
    return {kDone, out.Written()};
}

namespace {

// One component of a sequential scan, with its tables and its block buffer of one MCU.
struct ScanComponent {
    // Place of the component in the frame, which can differ from its place in the scan. Decoding
    // goes by scan order, colour conversion by frame order.
    int frameIndex = 0;
    int h = 1, v = 1;
    // Points into the frame, which must outlive the decoder.
    const std::array<BYTE, 64>* quant = nullptr;
    DecoderTable dc, ac;
    std::vector<BYTE> samples; // 8h x 8v
    // Both maps lead from a pixel of the MCU to a sample of this component, which takes care of
    // components sampled more coarsely than others.
    std::vector<int> xmap;     // MCU column -> sample column
    std::vector<int> ymap;
};

// Reads the scan header, then decodes MCU by MCU into the components' small buffers and converts
// each MCU into the locked image lines. Once ended_ is set no more input is decoded, and the rest
// of the image is filled with mid-level samples.
class SequentialDecoder {
public:
    SequentialDecoder(Services& s, Frame& f, FileBuffer& in) : s_(s), f_(f), in_(in), dec_(in) {}
    int Run(std::unique_ptr<ImageAccess>& image);

private:
    bool Refuse(WORD id)
    {
        // The file name is passed along for NotJif only.
        s_.Message(id, id == msg::NotJif ? f_.file.c_str() : nullptr);
        return false;
    }
    bool ReadScanHeader();
    void DecodeUnit(ScanComponent& c, int bx, int by);
    // After each block (one component) or MCU but the image's last: false ends the image.
    bool RestartCheck();
    void Warn()
    {
        if (!warned_)
            s_.Message(msg::MarkWarning);
        warned_ = true;
    }

    Services& s_;
    Frame& f_;
    FileBuffer& in_;
    HuffmanDecoder dec_;
    std::vector<ScanComponent> comps_;
    int hmax_ = 1, vmax_ = 1;
    int count_ = 0;
    bool ended_ = false;
    bool warned_ = false;
    bool restartShown_ = false;
};

bool SequentialDecoder::ReadScanHeader()
{
    long length = 0;
    if (!LoadScanHeader(in_, length))
        return Refuse(msg::InvalidFile);
    const int ns = in_.Peek(4);
    // The header must have exactly the length its component count calls for: three components give
    // 6 + 2 * 3 = 12.
    if (length != 6 + 2 * ns || ns < 1)
        return Refuse(msg::InvalidFile);
    // A frame of three components must come in one interleaved scan.
    if (ns != f_.components)
        return Refuse(msg::NotJif);
    // These three bytes follow the component pairs. With three components they are at offsets 11,
    // 12 and 13, and the 14 bytes of the whole segment are skipped at the end.
    const int ss = in_.Peek(5 + 2 * ns), se = in_.Peek(6 + 2 * ns), ahal = in_.Peek(7 + 2 * ns);
    if (ss != 0 || se != 63 || ahal != 0)
        return Refuse(msg::NotJif);
    const bool zeroBased = in_.Peek(5) == 0;
    comps_.resize(ns);
    for (int i = 0; i < ns; ++i) {
        int id = in_.Peek(5 + 2 * i);
        const int sel = in_.Peek(6 + 2 * i);
        int index = -1;
        for (int k = 0; k < f_.components; ++k)
            if (f_.component[k].id == id)
                index = k;
        if (index < 0 && zeroBased) {
            id += 1;
            for (int k = 0; k < f_.components; ++k)
                if (f_.component[k].id == id)
                    index = k;
        }
        if (index < 0)
            index = i; // components named otherwise keep their order
        ScanComponent& c = comps_[i];
        c.frameIndex = index;
        const FrameComponent& fc = f_.component[index];
        // A scan of a single component isn't interleaved: its MCU is one block, whatever sampling
        // factors the frame states.
        c.h = f_.components == 1 ? 1 : fc.h;
        c.v = f_.components == 1 ? 1 : fc.v;
        const int td = sel >> 4, ta = sel & 15;
        // The range test comes first, so the tables are never indexed with a selector above 3.
        if (td > 3 || ta > 3 || !f_.dc[td].defined || !f_.ac[ta].defined)
            return Refuse(msg::HuffmanTables);
        if (!BuildDecoderTable(f_.dc[td].bits, f_.dc[td].values, c.dc) ||
            !BuildDecoderTable(f_.ac[ta].bits, f_.ac[ta].values, c.ac))
            return Refuse(msg::HuffmanTables);
        if (!f_.quantDefined[fc.quant])
            return Refuse(msg::InvalidFile);
        c.quant = &f_.quant[fc.quant];
    }
    // No two scan components may stand for the same frame component. Run finds them through their
    // frame index, and a duplicate would leave another entry empty.
    for (int i = 0; i < ns; ++i) {
        for (int k = i + 1; k < ns; ++k)
            if (comps_[i].frameIndex == comps_[k].frameIndex)
                return Refuse(msg::NotJif);
    }
    in_.Advance(2 + length);
    return true;
}

// Decodes one 8 x 8 block into its place in the component's MCU buffer, where a line is 8h samples
// wide. With h = 2, the block at bx = 1, by = 1 starts at sample 8 * 16 + 8 = 136.
void SequentialDecoder::DecodeUnit(ScanComponent& c, int bx, int by)
{
    Block zz, block;
    const std::size_t pitch = 8 * static_cast<std::size_t>(c.h);
    BYTE* out = &c.samples[static_cast<size_t>(by) * 8 * pitch + static_cast<size_t>(bx) * 8];
    // The decoder's component number is worked out from the address, so `c` must be an element of
    // comps_.
    if (ended_ || !dec_.BlockDcAc(static_cast<int>(&c - comps_.data()), zz)) {
        // After the end of the data or a corrupt code the block becomes mid-level grey, 128. Other
        // failures go on with the coefficients in zz.
        if (ended_ || dec_.Corrupt()) {
            for (std::size_t y = 0; y < 8; ++y)
                std::fill_n(out + y * pitch, 8, BYTE{128});
            return;
        }
    }
    // Coefficients after the last decoded position are not read from zz; they count as zero below.
    const int last = dec_.LastPosition();
    if (last == 0) {
        // A block of DC alone is flat.
        const BYTE v = ClampSample(InverseDcOnly(static_cast<std::int16_t>(zz[0] * (*c.quant)[0])) + 128);
        for (std::size_t y = 0; y < 8; ++y)
            std::memset(out + y * pitch, v, 8);
        return;
    }
    static constexpr Block kZero{};
    std::memcpy(block.data(), kZero.data(), sizeof block); // eight wide stores, where a fill is a string store
    // Dequantises and reorders in one pass. Both zz and the quantisation table are in zigzag
    // order, while the inverse transform wants natural order.
    for (int i = 0; i <= last; ++i)
        block[kNatural[i]] = static_cast<std::int16_t>(zz[i] * (*c.quant)[i]);
    InverseDct(block);
    std::array<BYTE, 64> samples;
    for (int i = 0; i < 64; ++i)
        samples[i] = ClampSample(block[i] + 128);
    for (std::size_t y = 0; y < 8; ++y)
        std::memcpy(out + y * pitch, &samples[y * 8], 8);
}

bool SequentialDecoder::RestartCheck()
{
    // An interval of 0 means that the file has no restart markers.
    if (f_.restartInterval == 0 || ended_)
        return true;
    // Counts units since the last check: with an interval of 7, the marker is looked for after
    // every seventh call.
    if (++count_ < f_.restartInterval)
        return true;
    count_ = 0;
    if (!in_.EnsureInput(2, true)) {
        // Run doesn't look at the return value; it is ended_ that makes DecodeUnit stop reading
        // and fill the remaining blocks.
        ended_ = true;
        Warn();
        return false;
    }
    if (AtRestart(in_)) {
        in_.Advance(2);
        dec_.Reset();
        return true;
    }
    // Any other marker, the end of the image among them, ends the data early.
    if (in_.Peek(0) == marker::kMarker && in_.Peek(1) != marker::kStuffed) {
        ended_ = true;
        Warn();
        return false;
    }
    // Neither a restart marker nor another marker is there. The message appears once for the
    // image, and decoding goes on without a reset.
    if (!restartShown_)
        s_.Message(msg::RestartError);
    restartShown_ = true;
    return true;
}

int SequentialDecoder::Run(std::unique_ptr<ImageAccess>& result)
{
    if (f_.precision != 8)
        return Refuse(msg::BaselinePrecision), kFailed;
    if (!ReadScanHeader())
        return kFailed;
    const int n = static_cast<int>(comps_.size());
    hmax_ = vmax_ = 1;
    for (const auto& c : comps_)
        hmax_ = std::max(hmax_, c.h), vmax_ = std::max(vmax_, c.v);
    const int mcuW = 8 * hmax_, mcuH = 8 * vmax_;
    const int width = f_.width, height = f_.height;
    // Both counts round up, so partly covered MCUs at the right and bottom edges are decoded in
    // full and cut off when they are copied out.
    const int mcuCols = (width + mcuW - 1) / mcuW, mcuRows = (height + mcuH - 1) / mcuH;
    for (auto& c : comps_) {
        c.samples.assign(static_cast<size_t>(64) * c.h * c.v, 128);
        c.xmap.resize(mcuW);
        c.ymap.resize(mcuH);
        // With h = 1 and a largest factor of 2, columns 0 to 15 map to 0, 0, 1, 1 and so on up to
        // 7, 7; a component with the largest factor maps to itself.
        for (int x = 0; x < mcuW; ++x)
            c.xmap[x] = x * c.h / hmax_;
        for (int y = 0; y < mcuH; ++y)
            c.ymap[y] = y * c.v / vmax_;
    }
    // The decoder is handed addresses inside comps_, so the vector must not be resized after this.
    for (int i = 0; i < n; ++i)
        dec_.SetTables(i, &comps_[i].dc, &comps_[i].ac);

    // The image stays local until the decoding is complete. A cancelled or failed run leaves the
    // caller's pointer untouched.
    auto image = s_.CreateImage({width, height, n == 3 ? 24 : 8, f_.xDensity, f_.yDensity});
    if (!image)
        return kFailed;
    dec_.Reset();
    s_.Status(msg::SequentialDecompressing);
    s_.Report(Progress::EscHint, 0);
    s_.Report(Progress::Range, mcuRows);
    // The component of frame position k in scan order.
    std::array<const ScanComponent*, 3> byFrame{};
    for (const auto& c : comps_)
        byFrame[c.frameIndex] = &c;

    for (int row = 0; row < mcuRows; ++row) {
        if (s_.Escape())
            return kCancelled;
        const int top = row * mcuH;
        const int lines = std::min(mcuH, height - top);
        LockedRows rows(*image, top, lines);
        if (!rows) {
            s_.Message(msg::GlobalAlloc);
            return kFailed;
        }
        // Set before anything is written, so that the rows count as changed however the iteration
        // is left.
        rows.Changed();
        for (int col = 0; col < mcuCols; ++col) {
            for (auto& c : comps_) {
                for (int by = 0; by < c.v; ++by)
                    for (int bx = 0; bx < c.h; ++bx) {
                        DecodeUnit(c, bx, by);
                        // No check follows the image's last unit, since the end of the image
                        // stands there and not a restart marker. With one component the unit is a
                        // block, with three it is the whole MCU.
                        if (n == 1 && !(row + 1 == mcuRows && col + 1 == mcuCols && bx + 1 == c.h))
                            RestartCheck();
                    }
            }
            if (n == 3 && !(row + 1 == mcuRows && col + 1 == mcuCols))
                RestartCheck();
            const int x0 = col * mcuW;
            const int cols = std::min(mcuW, width - x0);
            if (n == 1) {
                const ScanComponent& c = comps_[0];
                // The component buffer is 8 samples wide, and `cols` drops the padding beyond the
                // right edge.
                for (int y = 0; y < lines; ++y)
                    std::copy_n(&c.samples[static_cast<size_t>(y) * 8], cols, rows.Row(y) + x0);
                continue;
            }
            const ScanComponent &cy = *byFrame[0], &cb = *byFrame[1], &cr = *byFrame[2];
            if (cy.h == hmax_ && cy.v == vmax_ && cb.h == 1 && cb.v == 1 && cr.h == 1 && cr.v == 1 &&
                (hmax_ == 1 || hmax_ == 2)) {
                // The usual layout: chrominance at one sample for each hmax x vmax pixels.
                ChromaLine offsets;
                for (int y = 0; y < lines; ++y) {
                    if (y % vmax_ == 0)
                        OffsetsOfLine(&cb.samples[static_cast<size_t>(y / vmax_) * 8],
                                      &cr.samples[static_cast<size_t>(y / vmax_) * 8], offsets);
                    SharedChromaRow(&cy.samples[static_cast<size_t>(y) * mcuW], offsets, hmax_, cols,
                                    rows.Row(y) + static_cast<size_t>(x0) * 3);
                }
                continue;
            }
            // Other layouts go pixel by pixel through the maps, each pixel taking the nearest
            // sample at or before it, without interpolation.
            for (int y = 0; y < lines; ++y) {
                const BYTE* ry = &cy.samples[static_cast<size_t>(cy.ymap[y]) * 8 * cy.h];
                const BYTE* rb = &cb.samples[static_cast<size_t>(cb.ymap[y]) * 8 * cb.h];
                const BYTE* rr = &cr.samples[static_cast<size_t>(cr.ymap[y]) * 8 * cr.h];
                BYTE* dst = rows.Row(y) + static_cast<size_t>(x0) * 3;
                for (int x = 0; x < cols; ++x, dst += 3)
                    YccToRgb(ry[cy.xmap[x]], rb[cb.xmap[x]], rr[cr.xmap[x]], dst);
            }
        }
        // Called explicitly because the destructor would lose a failure to write the lines back.
        if (!rows.Release())
            return kFailed;
        s_.Report(Progress::Position, row + 1);
    }
    // A position beyond the range ends the progress display.
    s_.Report(Progress::Position, mcuRows + 1);
    if (!ended_) {
        // Data that doesn't end cleanly with EOI brings a warning, but the image is still
        // returned. When ended_ is set the warning has already been given.
        if (dec_.Corrupt() || dec_.Ended() || !in_.EnsureInput(2, true) || !AtMarker(in_, marker::kEoi))
            Warn();
    }
    result = std::move(image);
    return kDone;
}

} // namespace

int DecodeSequential(Services& services, Frame& frame, FileBuffer& in, std::unique_ptr<ImageAccess>& image)
{
    // A new decoder for each call starts with the end and warning flags cleared.
    return SequentialDecoder(services, frame, in).Run(image);
}

} // namespace jpeg
