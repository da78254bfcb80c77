// QFORMAT1's string table: its plain message texts, captions, progress texts and software names.
#include <windows.h>

#include "../../formats/qformat1/codecs1.h"

namespace {

using namespace formats::text1;

// The table pairs each message id from formats::text1 with its English text, and the closing
// statement hands the whole table to the program's resources. Code that shows a message therefore
// names an id, and a wording can change here without touching that code. None of the texts holds a
// format placeholder, so they can be shown as they stand; adding a percent sequence would require
// the code using that id to supply arguments.
constexpr win::StringResource kStrings[] = {
    {kOpenFailed, "Open file unsuccessfully..."},
    {kBadClipboardId, "Invalid clipboard file identifier..."},
    {kBadFileData, "Bad File Data..."},
    {kLoadFailed, "Load file unsuccessfully..."},
    {kError, "Error"},
    {kWriteFailed, "Write unsuccessfully !"},
    {kClipboardViewer, "Clipboard Viewer"},
    {kLoading, "Loading image, Esc to abort"},
    {kLoadFile, "Load File"},
    {kSaving, "Saving image..., Esc to abort"},
    {kSaveFile, "Save File"},
    {kMacPaint, "Mac Paint"},
    {kWindows, "Microsoft Windows"},
    {kReadFailure, "Read failure !"},
    {kBadCursorId, "Invalid Cursor file identifier"},
    {kOutOfMemory, "Out of Memory"},
    {kBadIconId, "Invalid Icon file identifier"},
    {kFormat, "FORMAT"},
    {kReadInfoError, "Read file information error"},
    {kBadData, "Incorrect data format"},
    {kAllocError, "Errors on memory allocation"},
    {kBadSunId, "Invalid Sun Raster file identifier"},
    {kLockFailed, "Memory lock unsuccessfully"},
    {kBadMacHeader, "Invalid MacPaint file header..."},
    {kInvalidFormat, "Invalid format !"},
    {kInvalidRange, "Invalid range !"},
    {kStretchFailed, "Stretch failure !"},
    {kOutOfRange, "Out of range !"},
    {kSystemPaletteCaption, "Get System Palette Failure !"},
    {kNoDc, "Error on Get DC"},
    {kNoPalette, "Create Palette Fail"},
    {kSaveIcon, "Save Icon"},
    {kInvalidColors, "Invalid colors !"},
    {kCannotReadImage, "Can't read image data block !"},
};

} // namespace

// kStrings has internal linkage, so this registration is the one way its texts leave the file.
PICTORIX_RESOURCES(win::Strings(kStrings));
