// The readers and writers of QFORMAT1's formats on byte streams and images in stored form. Failures carry the
// library's result (a common message id in a failure result, or -1) and the id of the text to show, if any.
#pragma once

#include <algorithm>
#include <string>

#include "../common/byte_reader.h"
#include "../common/byte_writer.h"
#include "../common/raster.h"
#include "qformat1.h"

namespace formats {

// Texts of QFORMAT1's string table.
namespace text1 {
inline constexpr WORD kOpenFailed = 911;
inline constexpr WORD kBadClipboardId = 912;
inline constexpr WORD kBadFileData = 913;
inline constexpr WORD kLoadFailed = 914;
inline constexpr WORD kError = 915;
inline constexpr WORD kWriteFailed = 917;
inline constexpr WORD kClipboardViewer = 918;
inline constexpr WORD kLoading = 921;
inline constexpr WORD kLoadFile = 922;
inline constexpr WORD kSaving = 923;
inline constexpr WORD kSaveFile = 924;
inline constexpr WORD kMacPaint = 931;
inline constexpr WORD kWindows = 932;
inline constexpr WORD kReadFailure = 933;
inline constexpr WORD kBadCursorId = 934;
inline constexpr WORD kOutOfMemory = 935;
inline constexpr WORD kBadIconId = 936;
inline constexpr WORD kFormat = 941;
inline constexpr WORD kReadInfoError = 942;
inline constexpr WORD kBadData = 944;
inline constexpr WORD kAllocError = 945;
inline constexpr WORD kBadSunId = 946;
inline constexpr WORD kLockFailed = 952;
inline constexpr WORD kBadMacHeader = 953;
inline constexpr WORD kInvalidFormat = 954;
inline constexpr WORD kInvalidRange = 955;
inline constexpr WORD kStretchFailed = 956;
inline constexpr WORD kOutOfRange = 957;
inline constexpr WORD kSystemPaletteCaption = 961;
inline constexpr WORD kNoDc = 962;
inline constexpr WORD kNoPalette = 963;
inline constexpr WORD kSaveIcon = 966;
inline constexpr WORD kInvalidColors = 967;
inline constexpr WORD kCannotReadImage = 971;
} // namespace text1

// Clipboard files: an id and an entry count, then entries of a format (CF_*), a length, an offset and a name,
// each entry kEntryBytes long.
namespace clipfile {
inline constexpr WORD kFileId = 0xC350;
inline constexpr std::size_t kHeadBytes = 4, kNameBytes = 79, kEntryBytes = 2 + 4 + 4 + kNameBytes;
constexpr std::uint64_t EntryAt(WORD index)
{
    return kHeadBytes + std::uint64_t{index} * kEntryBytes;
}
} // namespace clipfile

// Sun raster files start with this word, big-endian; read as big-endian, a little-endian file's gives the other.
inline constexpr DWORD kSunMagic = 0x59A66A95, kSunMagicSwapped = 0x956AA659;

// GEM IMG headers: big-endian words, by index. The size of a pixel is given in microns, with 25500 of them to the
// inch (the format's own figure), so that dots per inch and microns convert alike both ways.
namespace gem {
inline constexpr int kHeaderWords = 1, kPlanes = 2, kPatternLength = 3, kPixelWidth = 4, kPixelHeight = 5,
                     kLineWidth = 6, kLines = 7, kWords = 9;
constexpr WORD ResolutionOf(WORD dpiOrMicrons)
{
    return dpiOrMicrons == 0 ? WORD{0} : static_cast<WORD>(25500 / dpiOrMicrons);
}
} // namespace gem

// MacPaint files: an optional 128-byte MacBinary header, whose file type field at byte 65 reads "PNTG" (its
// creator field after it "MPNT"), then the 512-byte MacPaint header that starts with the version word 2.
namespace macpaint {
inline constexpr std::size_t kMacBinaryBytes = 128, kTypeField = 65, kHeaderBytes = 512;
inline constexpr char kTypeAndCreator[] = "PNTGMPNT";
inline bool IsMacBinary(const BYTE* head)
{
    return std::equal(kTypeAndCreator, kTypeAndCreator + 4, head + kTypeField);
}
inline bool IsPaintHeader(const BYTE* head)
{
    return head[0] == 0 && head[1] == 0 && head[2] == 0 && head[3] == 2;
}
} // namespace macpaint

struct Outcome1 {
    DWORD result = 0; // 0, a failure result, or -1
    WORD text = 0;    // the message to show, 0 for none
};

constexpr DWORD Fail1(WORD id)
{
    return MAKELONG(id, 0x8000);
}

// Content detection: FMT_MSP ... FMT_CUR, or -1.
int DetectFormat1(Reader& in);

// What the screen offers the icon and cursor readers and the icon writer.
struct ScreenTraits {
    int iconWidth = 32;
    int iconHeight = 32;
    int cursorWidth = 32;
    int cursorHeight = 32;
    int colors = 16; // the screen's number of colours
};

// What a reader found beside the pixels, for file information.
struct Found1 {
    int kind = 0;
    BYTE planes = 1;
};

Outcome1 LoadSunRaster(Reader& in, ImageSink& sink, Progress& progress);
Outcome1 LoadGemImg(Reader& in, ImageSink& sink, Progress& progress);
Outcome1 LoadMsp(Reader& in, ImageSink& sink, Progress& progress);
Outcome1 LoadMacPaint(Reader& in, ImageSink& sink, Progress& progress);
// Reads the clipboard file's device-independent bitmap entry. `hasBitmap` tells whether it has one; without it
// the library goes on with the device-dependent bitmap, which needs the screen.
Outcome1 LoadClipboardFile(Reader& in, ImageSink& sink, Progress& progress);
Outcome1 LoadIconFile(Reader& in, ImageSink& sink, Progress& progress, const ScreenTraits& screen, bool cursor,
                      Found1* found = nullptr);

// Whether a writer holds an image of this depth; others are refused before anything is written.
bool SunCanWrite(const ImageShape& shape);
bool GemCanWrite(const ImageShape& shape);
bool MspCanWrite(const ImageShape& shape);
bool MacPaintCanWrite(const ImageShape& shape);
bool ClipboardCanWrite(const ImageShape& shape);
bool IconCanWrite(const ImageShape& shape);

Outcome1 SaveSunRaster(ImageSource& image, Writer& out, Progress& progress, WORD option);
Outcome1 SaveGemImg(ImageSource& image, Writer& out, Progress& progress);
Outcome1 SaveMsp(ImageSource& image, Writer& out, Progress& progress);
Outcome1 SaveMacPaint(ImageSource& image, Writer& out, Progress& progress);
Outcome1 SaveClipboardFile(ImageSource& image, Writer& out, Progress& progress);
Outcome1 SaveIconFile(ImageSource& image, Writer& out, Progress& progress, const ScreenTraits& screen);

// A packed DIB (40-byte header, colour table, bits bottom-up) of an image, and an image from one.
std::vector<BYTE> ImageToDib(ImageSource& image, Result& failure);
// Reads a packed DIB of 1, 4, 8 or 24 bits from `in` (at most `length` bytes); false for anything else.
bool DibToImage(Reader& in, std::uint64_t length, ImageSink& sink, WORD fileType, Result& failure);

} // namespace formats
