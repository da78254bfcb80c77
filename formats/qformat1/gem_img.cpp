// GEM/Ventura IMG bit images of 1 or 4 planes: scan lines of run tokens with vertical replication.
#include <vector>

#include "../common/pixels.h"
#include "../common/row_batch.h"
#include "codecs1.h"
#include "qivmisc.h"

namespace formats {
namespace {

// Reads and writes run-coded scan lines whose planes follow one another within each line.
// LoadGemImg checks the header, creates the image, and for each line takes an optional replication
// prefix before DecodeLine expands the tokens; bytes decoded past a line's end travel in spill to
// the next call. SaveGemImg works in batches of 20 lines, turning each into file planes, merging
// equal neighbours into one replicated line and encoding plane by plane. Both directions share
// this palette, where index 0 is white and 15 is black, since the files carry no colours of their
// own here.
constexpr ColorEntry kGemPalette[16] = {
    Rgb(255, 255, 255), Rgb(128, 128, 128), Rgb(0, 0, 255),     Rgb(0, 0, 128), Rgb(0, 255, 0),   Rgb(0, 128, 0),
    Rgb(0, 255, 255),   Rgb(0, 128, 128),   Rgb(255, 0, 0),     Rgb(128, 0, 0), Rgb(255, 0, 255), Rgb(128, 0, 128),
    Rgb(255, 255, 0),   Rgb(128, 128, 0),   Rgb(192, 192, 192), Rgb(0, 0, 0),
};

constexpr Outcome1 kBadData{0xFFFFFFFF, text1::kBadData};

// Decodes tokens until `line` holds `length` bytes (bytes beyond it go to `spill`, the start of the next line).
bool DecodeLine(Reader& in, int patternLength, std::vector<BYTE>& line, std::size_t length, std::vector<BYTE>& spill,
                bool& bad)
{
    // The line begins with what the previous one left over. If that already fills length, no token
    // is read.
    line.assign(spill.begin(), spill.end());
    spill.clear();
    // Eight bytes are enough because LoadGemImg refuses pattern lengths above 5.
    std::array<BYTE, 8> pattern{};
    while (line.size() < length) {
        // Data ending inside a line leaves bad unset, so the caller reports a read failure and not
        // bad data.
        if (!in || in.AtEnd())
            return false;
        const BYTE t = in.U8();
        if (t == 0x00) {
            const BYTE n = in.U8();
            if (n == 0) {
                bad = true; // a replication inside a line
                return false;
            }
            // With a pattern length of 2, the bytes 00 03 AA BB give AA BB three times, 6 bytes in
            // all.
            in.Read({pattern.data(), static_cast<std::size_t>(patternLength)});
            for (int k = 0; k < n; ++k)
                line.insert(line.end(), pattern.begin(), pattern.begin() + patternLength);
        } else if (t == 0x80) {
            const BYTE n = in.U8();
            for (int k = 0; k < n; ++k)
                line.push_back(in.U8());
        } else if (t < 0x80) {
            // The token is itself the count: 0x05 gives five zero bytes.
            line.insert(line.end(), t, BYTE{0x00});
        } else {
            // The low seven bits are the count: 0x83 gives three 0xFF bytes. 0x80 was taken above,
            // so the count is at least 1.
            line.insert(line.end(), t - 0x80u, BYTE{0xFF});
        }
    }
    // The last token may have run off the end of the input while filling the line, which the loop
    // condition does not notice.
    if (!in)
        return false;
    // A run may cross the line end: with 8 of 10 bytes filled, a token of 5 zeros puts 2 here and
    // 3 into spill.
    spill.assign(line.begin() + static_cast<std::ptrdiff_t>(length), line.end());
    line.resize(length);
    return true;
}

} // namespace

Outcome1 LoadGemImg(Reader& in, ImageSink& sink, Progress& progress)
{
    // Nine words are read even when the header has eight; the seek below then returns to the true
    // start of the data.
    std::array<WORD, gem::kWords> h{};
    for (WORD& w : h)
        w = in.U16be();
    if (!in)
        return {0xFFFFFFFF, text1::kReadFailure};
    const int planes = h[gem::kPlanes];
    const int patternLength = h[gem::kPatternLength];
    if ((planes != 1 && planes != 4) || patternLength > 5 || (h[gem::kHeaderWords] != 8 && h[gem::kHeaderWords] != 9))
        return kBadData;
    ImageShape shape;
    shape.width = h[gem::kLineWidth];
    shape.height = h[gem::kLines];
    shape.xDpi = gem::ResolutionOf(h[gem::kPixelWidth]);
    shape.yDpi = gem::ResolutionOf(h[gem::kPixelHeight]);
    shape.bitsPixel = static_cast<WORD>(planes);
    shape.fileType = FMT_IMG;
    shape.colorsUsed = shape.colorsImportant = planes == 1 ? 2 : 16;
    // Colour 0 keeps its default and colour 1 becomes white, which is why file bits are inverted
    // when rows are stored.
    if (planes == 1)
        shape.colors[1] = Rgb(255, 255, 255);
    else
        std::copy(std::begin(kGemPalette), std::end(kGemPalette), shape.colors.begin());
    if (!IsStorable(shape.width, shape.height, shape.bitsPixel))
        return kBadData;
    // The header length counts 16-bit words, so 8 words put the data at byte 16.
    in.Seek(2 * std::uint64_t{h[1]});
    if (const Result r = sink.Create(shape); r != kOk)
        return {r};

    const std::size_t planeBytes = PackedRowBytes(shape.width, 1);
    const std::size_t lineBytes = planeBytes * planes;
    RowBatch batch(sink, shape);
    std::vector<BYTE> line, spill;
    progress.Range(shape.height);
    DWORD y = 0;
    while (y < shape.height) {
        int copies = 1;
        // A vertical replication: 0x00 0x00 0xFF n before the line.
        if (spill.empty() && in.Remaining() >= 4) {
            // Remembered so that the two bytes can be given back if they turn out to be an
            // ordinary token.
            const std::uint64_t at = in.Tell();
            const BYTE a = in.U8(), b = in.U8();
            if (a == 0 && b == 0) {
                if (in.U8() != 0xFF) {
                    return kBadData;
                }
                copies = std::max<int>(1, in.U8()); // a count of 0 still gives the line once
            } else {
                in.Seek(at);
            }
        }
        bool bad = false;
        if (!DecodeLine(in, patternLength, line, lineBytes, spill, bad))
            return bad ? kBadData : Outcome1{0xFFFFFFFF, text1::kReadFailure};
        // The height bounds the copies: a count of 5 with 2 lines left stores 2.
        for (int c = 0; c < copies && y < shape.height; ++c, ++y) {
            BYTE* out = batch.Next();
            if (planes == 1) {
                for (std::size_t i = 0; i < planeBytes; ++i)
                    out[i] = static_cast<BYTE>(~line[i]); // a 1 in the file is black, colour 0
            } else {
                for (DWORD x = 0; x < shape.width; ++x) {
                    BYTE v = 0;
                    // Plane 0 supplies the highest bit: plane bits 1, 0, 1, 1 make index 11.
                    for (int p = 0; p < 4; ++p)
                        v = static_cast<BYTE>(v << 1 | ((line[p * planeBytes + x / 8] >> (7 - x % 8)) & 1));
                    out[x] = v;
                }
            }
            if (const Result r = batch.Commit(); r != kOk)
                return {r};
            if (!progress.Step(y + 1))
                return {Fail1(ERR_USERABORT)};
        }
    }
    return {};
}

bool GemCanWrite(const ImageShape& shape)
{
    return shape.bitsPixel == 1 || shape.bitsPixel == 4;
}

Outcome1 SaveGemImg(ImageSource& image, Writer& out, Progress& progress)
{
    const ImageShape& shape = image.Shape();
    if (!GemCanWrite(shape))
        return {0, text1::kCannotReadImage};
    const int planes = shape.bitsPixel;
    // Version 1, nine header words, one-byte patterns; the ninth word is 1.
    const std::array<WORD, gem::kWords> header = {1,
                                                  gem::kWords,
                                                  static_cast<WORD>(planes),
                                                  1,
                                                  gem::ResolutionOf(shape.xDpi),
                                                  gem::ResolutionOf(shape.yDpi),
                                                  static_cast<WORD>(shape.width),
                                                  static_cast<WORD>(shape.height),
                                                  1};
    for (WORD w : header)
        out.U16be(w);
    // 4-bit colours go to the nearest of the fixed palette, the lowest index winning a tie.
    std::array<BYTE, 16> map{};
    // The distances are measured on NominalColors, so scanLine passes pixels through NominalIndex
    // before looking them up in map.
    const ColorTable table = NominalColors(shape);
    for (int i = 0; i < 16; ++i) {
        // Larger than any possible distance (3 * 255 * 255 = 195075), so k = 0 is accepted first
        // and map[i] is always set.
        double best = 1e20;
        for (int k = 0; k < 16; ++k) {
            const double db = table[i].blue - kGemPalette[k].blue, dg = table[i].green - kGemPalette[k].green,
                         dr = table[i].red - kGemPalette[k].red;
            const double d = db * db + dg * dg + dr * dr;
            if (d < best) {
                best = d;
                map[i] = static_cast<BYTE>(k);
            }
        }
    }
    // Set bits mean black in the file. Unless LightColorZero holds for the image, its stored bits
    // have the opposite sense and are flipped.
    const bool invert = planes == 1 && !LightColorZero(shape);
    const std::size_t planeBytes = PackedRowBytes(shape.width, 1);
    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    std::vector<BYTE> line(pitch);
    std::vector<std::vector<BYTE>> batch;
    progress.Range(shape.height);
    const auto scanLine = [&](std::vector<BYTE>& s) {
        s.assign(planeBytes * planes, 0);
        if (planes == 1) {
            for (std::size_t i = 0; i < planeBytes; ++i)
                s[i] = invert ? static_cast<BYTE>(~line[i]) : line[i];
            // Inversion also turns the unused bits behind the last pixel to 1; they must be
            // cleared again before lines are compared and coded.
            ClearTail({s.data(), planeBytes}, shape.width);
        } else {
            for (DWORD x = 0; x < shape.width; ++x) {
                const BYTE v = map[NominalIndex(shape, line[x]) & 15];
                // The reverse of the loader's bit order: index 10 is binary 1010 and sets the
                // pixel's bit in planes 0 and 2.
                for (int p = 0; p < 4; ++p)
                    if ((v >> (3 - p)) & 1)
                        s[p * planeBytes + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
            }
        }
    };
    // Each pass tries every kind of token in turn, any of which may code nothing.
    const auto encode = [&](const BYTE* b, std::size_t n) {
        // The three bytes 12 34 34 show the passes: the literal 80 01 12, then the pattern 00 01
        // 34, and at last 80 01 34 for the byte left over.
        std::size_t i = 0;
        while (i < n) {
            // A string of bytes each unlike the next, not taking the line's last byte.
            std::size_t k = 0;
            // Stops before an equal pair, leaving it to the run tokens, and at 254 so that the
            // count fits a byte.
            while (i + k + 1 < n && b[i + k] != b[i + k + 1] && k < 254)
                ++k;
            if (k > 0) {
                out.U8(0x80);
                out.U8(static_cast<BYTE>(k));
                out.Bytes({b + i, k});
                i += k;
            }
            // Runs of 0x00, then of 0xFF, each coded in one byte.
            for (const BYTE fill : {BYTE{0x00}, BYTE{0xFF}}) {
                std::size_t run = 0;
                // 127 is the most either token can carry: zeros must stay below 0x80, and 0x80 +
                // 127 is 0xFF.
                while (i + run < n && b[i + run] == fill && run < 127)
                    ++run;
                if (run > 0)
                    out.U8(static_cast<BYTE>(fill == 0 ? run : 0x80 + run));
                i += run;
            }
            // Equal neighbours as a one-byte pattern; the run's last byte begins the next pass.
            std::size_t pairs = 0;
            while (i + pairs + 1 < n && b[i + pairs] == b[i + pairs + 1] && pairs < 254)
                ++pairs;
            // A count of 0 must not be written here, as 00 00 is how a replication prefix begins.
            if (pairs > 0) {
                out.U8(0x00);
                out.U8(static_cast<BYTE>(pairs));
                out.U8(b[i]);
                i += pairs;
            }
            // The scans above compare with a following byte, so a single last byte other than 0x00
            // or 0xFF needs its own literal.
            if (i + 1 == n) {
                out.U8(0x80);
                out.U8(0x01);
                out.U8(b[i]);
                ++i;
            }
        }
    };
    for (DWORD top = 0; top < shape.height; top += 20) {
        // The last batch may be shorter: 50 lines go as 20, 20 and 10. Equal lines in different
        // batches are not merged.
        const DWORD rows = std::min<DWORD>(20, shape.height - top);
        batch.assign(rows, {});
        for (DWORD r = 0; r < rows; ++r) {
            if (image.ReadRows(top + r, 1, line.data(), pitch) != kOk)
                return {0, text1::kCannotReadImage};
            scanLine(batch[r]);
        }
        for (DWORD r = 0; r < rows;) {
            DWORD same = 1;
            while (r + same < rows && batch[r + same] == batch[r])
                ++same;
            if (same > 1) {
                out.U8(0);
                out.U8(0);
                out.U8(0xFF);
                out.U8(static_cast<BYTE>(same));
            }
            // Each plane is encoded to its exact end, so no run crosses into the next line and the
            // prefix above can again be found at a line start.
            for (int p = 0; p < planes; ++p)
                encode(batch[r].data() + p * planeBytes, planeBytes);
            r += same;
        }
        if (!out)
            return {0, text1::kWriteFailed};
        if (!progress.Step(top + rows))
            return {0, 0};
    }
    // Braced initialisers are evaluated left to right, so the flush happens before out is tested
    // and its failure picks the message.
    return {out.Flush() ? 1u : 0u, out ? WORD{0} : text1::kWriteFailed};
}

} // namespace formats
