// Header writer and parser. All fields of the file are big-endian.
#include "markers.h"

#include "exif_resolution.h"
#include "marker_codes.h"
#include "messages.h"

#include <algorithm>
#include <cstring>

namespace jpeg {

namespace {

// Writes the start of a JPEG file and the markers around its scans, and parses the headers of a
// file up to its first SOS marker. The writer puts out each segment with its length worked out
// beforehand, because the output goes strictly forward through the FileBuffer. The parser is one
// HeaderParser object per call: Run walks from marker to marker, hands frame, Huffman and
// quantisation segments to its helpers and collects the results in the caller's Frame. The flag
// frameSeen_ ties them together, since a scan needs an earlier frame and one Huffman check depends
// on the frame's method. Failures are reported through Services and returned as false.
constexpr int kDcClass = 0, kAcClass = 1;
// The longest text that a comment segment carries.
constexpr std::size_t kComTextLimit = 127;

// The parts go out in file order: the class and id byte, the counts of codes per length, then the
// symbols. The first failed Put stops the rest.
bool PutTable(FileBuffer& out, BYTE classId, const HuffmanSpec& shape)
{
    return out.Put(classId) && out.Put(shape.bits) && out.Put(shape.values);
}

// The size of one table within a DHT segment, without marker or length field. A table of 12
// symbols takes 17 + 12 = 29 bytes.
long TableBytes(const HuffmanSpec& shape)
{
    return marker::kHuffmanHeadBytes + static_cast<long>(shape.values.size());
}

} // namespace

// Each step is joined to ok with a short-circuit, so nothing more is put after a failure and one
// result at the end covers the whole header. The method must be 1 to 3, as it indexes kSof below.
bool WriteJpegHeader(FileBuffer& out, const Frame& f, std::string_view comText, long& bandSummaryOffset)
{
    const bool three = f.Components() == 3;
    bool ok = out.PutWord(marker::Word(marker::kSoi));
    // APP0: JFIF 1.0, dots per inch, two densities, no thumbnail.
    static constexpr BYTE kJfif[] = {'J', 'F', 'I', 'F', 0, 1, 0, 1};
    // 2 for the length field, 8 for kJfif, 4 for the two densities and 2 for the zero thumbnail
    // sizes: 16 bytes.
    constexpr int kApp0Bytes = marker::kLengthBytes + sizeof kJfif + 2 * sizeof(WORD) + 2;
    ok = ok && out.PutWord(marker::Word(marker::kApp0)) && out.PutWord(kApp0Bytes) && out.Put(kJfif) &&
         out.PutWord(f.xDensity) && out.PutWord(f.yDensity) && out.Put(0) && out.Put(0);
    // COM: the three bytes of the band summary, then the text that starts with the product word.
    constexpr int kSummaryBytes = 3;
    // Longer text is cut, so the COM length is at most 2 + 3 + 127 = 132.
    const auto text = comText.substr(0, kComTextLimit);
    ok = ok && out.PutWord(marker::Word(marker::kCom)) &&
         out.PutWord(static_cast<WORD>(marker::kLengthBytes + kSummaryBytes + text.size()));
    // This must come after the COM length and before the three zero bytes that hold the summary's
    // place. SOI takes 2 bytes, APP0 18 and the COM marker with its length 4, so a file begun at
    // offset 0 gives 24.
    bandSummaryOffset = static_cast<long>(out.Total());
    ok = ok && out.Put(0) && out.Put(0) && out.Put(0) &&
         out.Put(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size()));
    // A frame with any other count than three is written as one component.
    const int components = three ? 3 : 1;
    if (f.method != kLossless) {
        // Table 0 for luminance, 1 for chrominance, 8-bit values.
        ok = ok && out.PutWord(marker::Word(marker::kDqt)) &&
             out.PutWord(static_cast<WORD>(marker::kLengthBytes + (three ? 2 : 1) * marker::kQuantTableBytes)) &&
             out.Put(0) && out.Put(f.quant[0]);
        if (three)
            ok = ok && out.Put(1) && out.Put(f.quant[1]);
    }
    // The length is 4, the same value that the parser demands of a DRI segment. An interval of 0
    // is written like any other and means no restarts.
    ok = ok && out.PutWord(marker::Word(marker::kDri)) && out.PutWord(marker::kLengthBytes + 2) &&
         out.PutWord(f.restartInterval);
    // By method: sequential, progressive, lossless; 8-bit samples.
    static constexpr BYTE kSof[] = {0, marker::kSof0, marker::kSof2, marker::kSof3};
    // The length is 8 + 3 * 3 = 17 for three components and 8 + 3 = 11 for one.
    ok = ok && out.PutWord(marker::Word(kSof[f.method])) &&
         out.PutWord(static_cast<WORD>(marker::kFrameHeadBytes + components * marker::kFrameComponentBytes)) &&
         out.Put(8) && out.PutWord(f.height) && out.PutWord(f.width) && out.Put(static_cast<BYTE>(components));
    // Components 1, 2, 3 (Y, Cb, Cr); the chrominance at one sample a block, on table 1.
    if (three)
        ok = ok && out.Put(1) && out.Put(marker::Nibbles(f.h, f.v)) && out.Put(0) && out.Put(2) &&
             out.Put(marker::Nibbles(1, 1)) && out.Put(1) && out.Put(3) && out.Put(marker::Nibbles(1, 1)) && out.Put(1);
    else
        ok = ok && out.Put(1) && out.Put(marker::Nibbles(1, 1)) && out.Put(0);
    // A progressive file gets its own AC tables; sequential and lossless files share the other
    // pair.
    const HuffmanSpec& lumaAc = f.method == kProgressive ? kProgressiveLumaAc : kLumaAc;
    const HuffmanSpec& chromaAc = f.method == kProgressive ? kProgressiveChromaAc : kChromaAc;
    // All tables go into one DHT segment, so its length must be summed before the marker is
    // written. The tables counted here must be the ones put out below, or a reader loses its
    // place.
    long length = marker::kLengthBytes + TableBytes(kLumaDc) + TableBytes(lumaAc);
    if (three)
        length += TableBytes(kChromaDc) + TableBytes(chromaAc);
    ok = ok && out.PutWord(marker::Word(marker::kDht)) && out.PutWord(static_cast<WORD>(length)) &&
         PutTable(out, marker::Nibbles(kDcClass, 0), kLumaDc) && PutTable(out, marker::Nibbles(kAcClass, 0), lumaAc);
    if (three)
        ok = ok && PutTable(out, marker::Nibbles(kDcClass, 1), kChromaDc) &&
             PutTable(out, marker::Nibbles(kAcClass, 1), chromaAc);
    return ok;
}

// For ns = 3 and first = 1 the length is 6 + 2 * 3 = 12 and the ids are 1, 2, 3. For a scan of
// component 2 alone, ns = 1 and first = 2 give length 8 and selector 0x11. The approximation byte
// is written as 0.
bool WriteScanHeader(FileBuffer& out, BYTE ss, BYTE se, BYTE ns, BYTE first)
{
    bool ok = out.PutWord(marker::Word(marker::kSos)) &&
              out.PutWord(static_cast<WORD>(marker::kScanHeadBytes + marker::kScanComponentBytes * ns)) && out.Put(ns);
    // Luminance codes with DC and AC tables 0, chrominance with tables 1.
    for (BYTE i = 0; i < ns; ++i) {
        const BYTE id = static_cast<BYTE>(first + i);
        ok = ok && out.Put(id) && out.Put(id == 1 ? marker::Nibbles(0, 0) : marker::Nibbles(1, 1));
    }
    return ok && out.Put(ss) && out.Put(se) && out.Put(0);
}

// The first four bytes are asked for quietly, so a missing SOS gives no message; the caller's
// quiet flag applies to the rest of the segment.
bool LoadScanHeader(FileBuffer& in, long& length, bool quiet)
{
    if (!in.EnsureInput(4, true) || !AtMarker(in, marker::kSos))
        return false;
    length = in.Peek(2) << 8 | in.Peek(3);
    // The length counts its own two bytes but not the marker's two. Length 12 therefore needs 14
    // loaded bytes.
    return in.EnsureInput(2 + length, quiet);
}

// The number is taken modulo 8, so callers can pass a running count: n = 9 gives 0xD1.
bool WriteRestartMarker(FileBuffer& out, int n)
{
    return out.Put(marker::kMarker) && out.Put(static_cast<BYTE>(marker::kRst0 + (n & 7)));
}

bool WriteEndOfImage(FileBuffer& out)
{
    // WriteOut runs only once the marker is in the buffer.
    return out.PutWord(marker::Word(marker::kEoi)) && out.WriteOut();
}

namespace {

// Bytes of an Exif segment that are loaded: its first directory and the values it points to lie near the start,
// while a thumbnail may fill the rest of the segment.
constexpr long kExifWindow = 4096;
// "Exif" is followed by two zero bytes, then by the TIFF structure.
constexpr long kExifTiffOffset = 10;

// Holds references to the caller's objects, so it must not outlive the call that makes it. All
// offsets in its methods count from the current marker: 0 and 1 are the marker, 2 and 3 the
// length, and the content starts at 4.
class HeaderParser {
public:
    HeaderParser(FileBuffer& in, Frame& f, Services& s) : in_(in), f_(f), s_(s) {}

    bool Run(bool infoOnly);

private:
    // The result is false in every case, which lets a caller report and leave in one return
    // statement.
    bool Fail(WORD id, bool withPath = false)
    {
        s_.Message(id, withPath ? f_.file.c_str() : nullptr);
        return false;
    }
    // Both bytes must have been loaded by an earlier EnsureInput.
    WORD Word(long i) const { return static_cast<WORD>(in_.Peek(i) << 8 | in_.Peek(i + 1)); }
    // Here length is the end of the loaded part counted from the marker, not the segment's length
    // field. A word that would run past it counts as no match, so the comparison stays within
    // loaded bytes.
    bool StartsWith(long at, long length, std::string_view word, bool zero) const
    {
        const long need = static_cast<long>(word.size()) + (zero ? 1 : 0);
        if (at + need > length)
            return false;
        if (std::memcmp(in_.Here() + at, word.data(), word.size()) != 0)
            return false;
        return !zero || in_.Peek(at + static_cast<long>(word.size())) == 0;
    }
    bool Frame(BYTE code, long length, bool& done, bool infoOnly);
    bool Huffman(long length);
    bool Quant(long length);

    FileBuffer& in_;
    // The type needs its namespace here because the method Frame hides its name within the class.
    jpeg::Frame& f_;
    Services& s_;
    // Set after a frame header has passed all its checks. SOS is refused without it.
    bool frameSeen_ = false;
    // Keeps a file with several 16-bit quantisation tables from showing the same message for each.
    bool precisionShown_ = false;
    bool jfifDensity_ = false; // a JFIF density wins over the Exif resolution, whichever comes first
};

bool HeaderParser::Run(bool infoOnly)
{
    // The path and the band table are copied out first, because the reset of the frame would wipe
    // them.
    const std::string path = f_.file;
    const BandTable bands = f_.bands;
    f_ = jpeg::Frame{};
    f_.file = path;
    f_.bands = bands; // the band table is the library's, not the file's
    f_.fileBytes = static_cast<DWORD>(in_.FileLength());

    if (!in_.EnsureInput(2, true) || !AtMarker(in_, marker::kSoi))
        return Fail(msg::InvalidFile);
    in_.Advance(2);
    for (;;) {
        // Four bytes cover the marker and its length, so a file that ends earlier fails here.
        if (!in_.EnsureInput(4, true) || in_.Peek(0) != marker::kMarker)
            return Fail(msg::InvalidFile);
        const BYTE code = in_.Peek(1);
        // The position stays on SOS, where LoadScanHeader expects it.
        if (code == marker::kSos) {
            if (!frameSeen_)
                return Fail(msg::InvalidFile);
            return true;
        }
        // Markers without a segment, and a second start of image, have no place among the headers.
        if (code == marker::kEoi || code == marker::kMarker || code == marker::kStuffed || marker::IsRestart(code) ||
            code == marker::kSoi || code == marker::kTem)
            return Fail(msg::InvalidFile);
        const long length = Word(2);
        // The length field counts itself, so a smaller value cannot be right.
        if (length < 2)
            return Fail(msg::InvalidFile);
        // Segments that are read are loaded whole; others are stepped over, however long.
        const bool read = marker::IsFrame(code) || code == marker::kDht || code == marker::kDqt ||
                          code == marker::kDri || code == marker::kApp0 || code == marker::kApp1 ||
                          code == marker::kApp15 || code == marker::kCom;
        if (read) {
            // Text and application segments need just their beginning, so no more than that is
            // asked for. Frame and table segments are parsed to their end.
            long wanted = length;
            if (code == marker::kCom || code == marker::kApp0 || code == marker::kApp15)
                wanted = std::min(length, 64L);
            else if (code == marker::kApp1)
                wanted = std::min(length, kExifWindow);
            if (!in_.EnsureInput(2 + wanted, true))
                return Fail(msg::InvalidFile);
        }
        switch (code) {
        case marker::kSof0:
        case marker::kSof1:
        case marker::kSof2:
        case marker::kSof3:
        case marker::kSof9:
        case marker::kSof10:
        case marker::kSof11: {
            bool done = false;
            if (!Frame(code, length, done, infoOnly))
                return false;
            // With infoOnly the loop ends before the skip, so the position is still on the frame
            // marker and tables after it stay unread.
            if (done)
                return true;
            break;
        }
        case marker::kDht:
            if (!Huffman(length))
                return false;
            break;
        case marker::kDqt:
            if (!Quant(length))
                return false;
            break;
        case marker::kDri:
            if (length != 4)
                return Fail(msg::InvalidFile);
            f_.restartInterval = Word(4);
            break;
        case marker::kApp0:
            // Length 14 puts the last density byte at offset 15, the last one of the 16 bytes that
            // are then certain to be loaded.
            if (StartsWith(4, 2 + std::min(length, 64L), "JFIF", true) && length >= 14) {
                const BYTE units = in_.Peek(11);
                const WORD x = Word(12), y = Word(14);
                // Dots per centimetre are converted to dots per inch; without units there is no density.
                if (units == 1)
                    f_.xDensity = x, f_.yDensity = y;
                else if (units == 2)
                    f_.xDensity = static_cast<WORD>((x * 254 + 50) / 100),
                    f_.yDensity = static_cast<WORD>((y * 254 + 50) / 100);
                // 118 dots per centimetre became (118 * 254 + 50) / 100 = 300 above. Units of 0
                // leave the flag clear, so an Exif resolution can still count.
                jfifDensity_ = jfifDensity_ || units == 1 || units == 2;
            }
            break;
        case marker::kApp1: {
            const long loaded = 2 + std::min(length, kExifWindow);
            // The content must reach past offset 10, or there would be no TIFF data to pass on.
            if (!jfifDensity_ && StartsWith(4, loaded, "Exif", true) && loaded > kExifTiffOffset) {
                const Resolution r = ExifResolution(
                    std::span(in_.Here() + kExifTiffOffset, static_cast<size_t>(loaded - kExifTiffOffset)));
                // A zero x means no usable resolution, and the densities keep what they had.
                if (r.x)
                    f_.xDensity = r.x, f_.yDensity = r.y;
            }
            break;
        }
        case marker::kApp15:
            if (StartsWith(4, 2 + std::min(length, 64L), kProductWord, true))
                f_.suiteMark = f_.yccLossless = true;
            break;
        case marker::kCom:
            // Length 5 is the smallest that holds the three summary bytes at offsets 4 to 6; the
            // text follows at 7.
            if (length >= 5 && StartsWith(7, 2 + std::min(length, 64L), kProductWord, false)) {
                // Read as signed, bytes of 128 and above become negative and fail the range test.
                const auto start = static_cast<signed char>(in_.Peek(4));
                const auto end = static_cast<signed char>(in_.Peek(5));
                const auto count = static_cast<signed char>(in_.Peek(6));
                // Start and end must be coefficient positions 0 to 63 in order, with a count of at
                // most 16. A summary outside this is cleared, yet the file still counts as the
                // suite's own.
                if (start < 0 || end < 0 || count < 0 || end < start || start >= 64 || end >= 64 || count > 16)
                    f_.bandSummary = {};
                else
                    f_.bandSummary = {static_cast<BYTE>(start), static_cast<BYTE>(end), static_cast<BYTE>(count)};
                f_.suiteMark = true;
            }
            break;
        default: break;
        }
        // Every segment that did not end the parse is passed here by its full length, however
        // little of it was loaded. A frame type that is not handled, such as 0xC5, is skipped too,
        // and the file then fails at SOS for want of a frame.
        if (!in_.Skip(2 + length))
            return Fail(msg::InvalidFile);
    }
}

bool HeaderParser::Frame(BYTE code, long length, bool& done, bool infoOnly)
{
    // The marker's low four bits: 0 baseline, 1 extended, 2 progressive, 3 lossless; 8 more with arithmetic coding.
    constexpr BYTE kArithmetic = 8;
    // 0xCA gives kind 10: arithmetic coding, and process 10 % 8 = 2, progressive.
    const BYTE kind = code & 0x0F;
    f_.entropy = kind >= kArithmetic ? JPEGENTROPY_ARITH : JPEGENTROPY_HUFFMAN;
    const BYTE process = kind % kArithmetic;
    // Baseline and extended share one method; 2 and 3 serve as method values unchanged.
    f_.method = process <= 1 ? kSequential : process;
    f_.precision = in_.Peek(4);
    if (code == marker::kSof0 && f_.precision != 8)
        return Fail(msg::BaselinePrecision);
    if (length < 8)
        return Fail(msg::InvalidFile);
    f_.height = Word(5);
    f_.width = Word(7);
    const int n = in_.Peek(9);
    if (n != 1 && n != 3)
        return Fail(msg::NotGrayOrTrueColor, true);
    // Three components need 8 + 3 * 3 = 17 bytes, so the loop below stays within the segment.
    if (length < 8 + 3 * n || f_.width == 0 || f_.height == 0)
        return Fail(msg::InvalidFile);
    f_.components = n;
    for (int i = 0; i < n; ++i) {
        FrameComponent& c = f_.component[i];
        c.id = in_.Peek(10 + 3 * i);
        // The byte 0x21 means two samples across and one down.
        c.h = in_.Peek(11 + 3 * i) >> 4;
        c.v = in_.Peek(11 + 3 * i) & 15;
        c.quant = in_.Peek(12 + 3 * i);
        // The table number is limited to 3 because there are four quantisation tables.
        if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.quant > 3)
            return Fail(msg::InvalidFile);
    }
    if (n == 1) {
        f_.color = JPEGCOLOR_GRAY;
        f_.rawBytes = static_cast<DWORD>(f_.width) * f_.height;
        f_.h = f_.component[0].h, f_.v = f_.component[0].v;
    } else {
        f_.color = JPEGCOLOR_RGB;
        f_.rawBytes = static_cast<DWORD>(f_.width) * f_.height * 3;
        f_.h = f_.component[0].h, f_.v = f_.component[0].v;
        f_.hcb = f_.component[1].h, f_.vcb = f_.component[1].v;
        f_.hcr = f_.component[2].h, f_.vcr = f_.component[2].v;
    }
    // Uncompressed size over file size: 640 by 480 in colour is 921600 bytes, which in a file of
    // 92160 bytes gives 10. An unknown file size gives 0 rather than a division by zero.
    f_.ratio = f_.fileBytes ? static_cast<float>(f_.rawBytes) / static_cast<float>(f_.fileBytes) : 0.0f;
    frameSeen_ = true;
    done = infoOnly;
    return true;
}

bool HeaderParser::Huffman(long length)
{
    long at = 4;
    long left = length - 2;
    // One segment can carry several tables. Up to two leftover bytes at the end are tolerated.
    while (left > 2) {
        if (left < 17)
            return Fail(msg::HuffmanTables);
        const BYTE classId = in_.Peek(at);
        // The byte 0x11 is AC table 1.
        const int id = classId & 15, cls = classId >> 4;
        if (id > 3 || cls > 1)
            return Fail(msg::HuffmanTables);
        // This limit to tables 0 and 1 applies when the frame header came first; before it the
        // method is not yet known.
        if (frameSeen_ && f_.method == kSequential && f_.entropy == JPEGENTROPY_HUFFMAN && id > 1)
            return Fail(msg::HuffmanTables);
        HuffmanSlot& slot = cls == 0 ? f_.dc[id] : f_.ac[id];
        int sum = 0;
        for (int i = 0; i < 16; ++i)
            sum += slot.bits[i] = in_.Peek(at + 1 + i);
        // The symbols must number at most 256 and lie within the segment. This has to be tested
        // before they are copied.
        if (sum > 256 || 17 + sum > left)
            return Fail(msg::HuffmanTables);
        // A later table with the same class and id replaces the earlier one, with no old symbols
        // left behind.
        slot.values = {};
        for (int i = 0; i < sum; ++i)
            slot.values[i] = in_.Peek(at + 17 + i);
        slot.defined = true;
        at += 17 + sum;
        left -= 17 + sum;
    }
    return true;
}

bool HeaderParser::Quant(long length)
{
    long at = 4;
    long left = length - 2;
    while (left > 0) {
        const BYTE pqtq = in_.Peek(at);
        const int pq = pqtq >> 4, tq = pqtq & 15;
        if (tq > 3)
            return Fail(msg::QuantNumber);
        // A 16-bit table is accepted after this message; a precision above 1 ends the parse just
        // below.
        if (pq != 0 && !precisionShown_) {
            s_.Message(msg::QuantPrecision);
            precisionShown_ = true;
        }
        if (pq > 1)
            return false;
        const long size = pq == 0 ? 64 : 128;
        // Tested before the values are read, so a short segment cannot lead the loop past its end.
        if (1 + size > left)
            return Fail(msg::InvalidFile);
        for (int i = 0; i < 64; ++i) {
            const int v = pq == 0 ? in_.Peek(at + 1 + i) : Word(at + 1 + 2 * static_cast<long>(i));
            // Values are kept in one byte, so a 16-bit value of 300 becomes 255.
            f_.quant[tq][i] = static_cast<BYTE>(v < 255 ? v : 255);
        }
        f_.quantDefined[tq] = true;
        // An 8-bit table moves on by 65 bytes: a segment of length 67 starts with 65 left and ends
        // after one table.
        at += 1 + size;
        left -= 1 + size;
    }
    return true;
}

} // namespace

bool ParseJpegHeader(FileBuffer& in, Frame& frame, Services& services, bool infoOnly)
{
    // A fresh parser for each call starts with all its flags clear.
    return HeaderParser(in, frame, services).Run(infoOnly);
}

} // namespace jpeg
