// The dialog library's strings: the caption and messages of its message box, list entries, titles and labels
// that the dialogs load, and the file-type table of the file pickers.
#include <windows.h>

#include "color_ids.h"
#include "dlgids.h"
#include "library.h"
#include "tool_ids.h"

namespace {

using namespace dlg;

// Holds the texts that the dialogs look up by id, from messages and captions to list entries and
// file patterns. Many entries are runs, a base id plus an index, so the position in a run carries
// meaning: kind 6 is IDS_IMAGEKIND0 + 6, "RGB 24-bit", and reordering a run would attach texts to
// the wrong numbers. Each MSG_ entry begins with three capitals that are stored with the text but
// are not part of its sentence; keep them when rewording. Placeholders must keep their number and
// order too: MSG_NAMEDFLOATRANGE takes three texts and closes the bracket itself.
constexpr win::StringResource kStrings[] = {
    {IDS_CAPTION, "Tessellan Plus"},
    {MSG_NOTEXIST, "HOA'%s' doesn't not exist."},
    {MSG_NOTIN, "HOA'%s'is not in %s"},
    {MSG_REPLACE, "QYA'%s' has existed, replace it ?"},
    {MSG_INTRANGE, "EOAIllegal input, it must be an integer within range %s."},
    {MSG_POSITIVEINT, "EOAIllegal input, it must be a positive integer."},
    {MSG_WORDRANGE, "EOAIllegal input, it must be an integer within range [1..65535]."},
    {MSG_PERCENTRANGE, "EOAIllegal input, it must be an integer within range [0..100]."},
    {MSG_FLOATRANGE, "EOAIllegal input, it must be a positive floating point within range %s."},
    {MSG_FILTERRANGE, "EOAIllegal input, it must be an integer within range [-999..999]."},
    {MSG_SHORTRANGE, "EOAIllegal input, it must be an integer within range [-32767..32767]."},
    {IDS_SAMPLE_LETTERS, "Aa"},
    {MSG_NAMEDFLOATRANGE, "EOAIllegal input, %s must be a positive floating point within range %s%s]."},
    {MSG_NOMEMORY, "HOSInsufficient memory."},
    {MSG_TOOMANYPRINTERS, "EOAToo many printers installed.\tList truncated."},
    {MSG_NOPRINTER, "EOANo printer installed."},
    {MSG_NODRIVER, "EOACannot find printer driver."},
    {MSG_BADDRIVER, "EOAInvalid printer driver."},
    {MSG_CANNOTPRINT, "IOACan not print."},
    {MSG_ILLEGALVALUES, "EOAYou have input the illegal values, please check it again !!"},
    {MSG_NODIALOG, "EOAThe %s could not be opened."},

    // New Image lists.
    {IDS_NEW_ADJUST0, "change Pixels while dpi fixed"},
    {IDS_NEW_ADJUST0 + 1, "change Cm/Inch while dpi fixed"},
    {IDS_NEW_ADJUST0 + 2, "change Cm/Inch while Pixels fixed"},
    {IDS_NEW_ADJUST0 + 3, "change dpi while Pixels fixed"},
    {IDS_NEW_ADJUST0 + 4, "change dpi while Cm/Inch fixed"},
    {IDS_NEW_ADJUST0 + 5, "change Pixels while Cm/Inch fixed"},
    {IDS_UNIT_CM, "Cm"},
    {IDS_UNIT_CM + 1, "Inch"},
    // Image kinds, by kind number from 250.
    {IDS_IMAGEKIND0, "Black & White"},
    {IDS_IMAGEKIND0 + 1, "Indexed 4-color"},
    {IDS_IMAGEKIND0 + 2, "Indexed 16-color"},
    {IDS_IMAGEKIND0 + 3, "Grayscale 16-level"},
    {IDS_IMAGEKIND0 + 4, "Indexed 256-color"},
    {IDS_IMAGEKIND0 + 5, "Grayscale 256-level"},
    {IDS_IMAGEKIND0 + 6, "RGB 24-bit"},
    {IDS_IMAGEKIND0 + 7, "RGB 12-bit"},
    {IDS_IMAGEKIND0 + 8, "RGB 15-bit"},
    {IDS_IMAGEKIND0 + 9, "RGB 16-bit"},
    {IDS_IMAGEKIND0 + 10, "RGB 18-bit"},
    {IDS_IMAGEKIND0 + 11, "RGB 32-bit"},
    {IDS_UNITLABEL_CM, "Cm / 2.54"},
    {IDS_UNITLABEL_CM + 1, "Inch"},

    {IDS_CHOOSECOLOR, "CHOOSECOLOR"},
    {IDS_PALFILTER, "Palette File Format (*.pal)"},
    {IDS_PALPATTERN, "*.pal"},
    {IDS_FILLKIND0, "Color Palette"},
    {IDS_FILLKIND0 + 1, "Pattern (Aligned to Image)"},
    {IDS_FILLKIND0 + 2, "Pattern (Aligned to Selection)"},

    // Colour selection.
    {IDS_CS_RGBLABEL0, "Red :"},
    {IDS_CS_RGBLABEL0 + 1, "Green :"},
    {IDS_CS_RGBLABEL0 + 2, "Blue :"},
    {IDS_CS_HSVLABEL0, "Hue :"},
    {IDS_CS_HSVLABEL0 + 1, "Saturation :"},
    {IDS_CS_HSVLABEL0 + 2, "Value :"},
    {IDS_PALETTE_TITLE, "%d-Color Palette"},
    {IDS_SELECTIONFILL, "Selection Fill"},
    {IDS_YES, "Yes"},
    {IDS_PRINT_ON, " on "},
    {IDS_PRINT_WIDTH, "Width"},
    {IDS_PRINT_HEIGHT, "Height"},
    {IDS_TRANSPARENCY, "Transparency Control Dialog"},

    // Tool option dialogs.
    {IDS_ERASER_TITLE, "Eraser Selection"},
    {IDS_PEN_TITLE, "Pen Selection"},
    {IDS_RECT_TITLE, "Rectangle Selection Option"},
    {IDS_WIDTH_LABEL, "Width:"},
    {IDS_HEIGHT_LABEL, "Height:"},
    {IDS_SQUARE_TITLE, "Square Selection Option"},
    {IDS_SIDE_LABEL, "Width/Height:"},
    {IDS_CIRCLE_TITLE, "Circle Selection Option"},
    {IDS_DIAMETER_LABEL, "Diameter:"},
    {IDS_FREESEL_TITLE, "Free Hand Selection Option"},
    {IDS_MAGICFILL_TITLE, "Magic Fill Option"},
    {IDS_LINE_TITLE, "Draw Line Option"},
    {IDS_CURVE_TITLE, "Draw Bezier Curve Option"},
    {IDS_TEXT_NAME, "Text Edit"},
    {IDS_DRAWRECT_TITLE, "Draw Rectangle Option"},
    {IDS_DRAWSQUARE_TITLE, "Draw Square Option"},
    {IDS_DRAWCIRCLE_TITLE, "Draw Circle Option"},
    {IDS_DRAWELLIPSE_TITLE, "Draw Ellipse Option"},

    // Open dialog.
    {IDS_OPTION, "&Option..."},
    {IDS_INFO, "&Info..."},
    {IDS_PCDRES0, "128 x 192 (Base / 16)"},
    {IDS_PCDRES0 + 1, "256 x 384 (Base / 4)"},
    {IDS_PCDRES0 + 2, "512 x 768 (Base)"},
    {IDS_PCDRES0 + 3, "1024 x 1536 (Base x 4)"},
    {IDS_PCDRES0 + 4, "2048 x 3072 (Base x 16)"},

    // The file types: descriptions from 1000, patterns from 1050.
    {IDS_FILETYPE0, "TIFF File (*.tif)"},
    {IDS_FILETYPE0 + 1, "TARGA File (*.tga)"},
    {IDS_FILETYPE0 + 2, "Bitmap File (*.bmp)"},
    {IDS_FILETYPE0 + 3, "PCX File (*.pcx)"},
    {IDS_FILETYPE0 + 4, "GIF File (*.gif)"},
    {IDS_FILETYPE0 + 5, "JPEG File (*.jif;*.jpg)"},
    {IDS_FILETYPE0 + 6, "Clipboard (*.clp)"},
    {IDS_FILETYPE0 + 7, "Cursor (*.cur)"},
    {IDS_FILETYPE0 + 8, "Icon (*.ico)"},
    {IDS_FILETYPE0 + 9, "Ventura IMG (*.img)"},
    {IDS_FILETYPE0 + 10, "MacPaint (*.mac)"},
    {IDS_FILETYPE0 + 11, "MSP File (*.msp)"},
    {IDS_FILETYPE0 + 12, "Photo CD (*.pcd)"},
    {IDS_FILETYPE0 + 13, "Sun RAS (*.ras)"},
    {IDS_FILETYPE0 + 14, "All files available"},
    {IDS_FILEPATTERN0, "*.tif"},
    {IDS_FILEPATTERN0 + 1, "*.tga"},
    {IDS_FILEPATTERN0 + 2, "*.bmp"},
    {IDS_FILEPATTERN0 + 3, "*.pcx"},
    {IDS_FILEPATTERN0 + 4, "*.gif"},
    {IDS_FILEPATTERN0 + 5, "*.jif;*.jpg"},
    {IDS_FILEPATTERN0 + 6, "*.clp"},
    {IDS_FILEPATTERN0 + 7, "*.cur"},
    {IDS_FILEPATTERN0 + 8, "*.ico"},
    {IDS_FILEPATTERN0 + 9, "*.img"},
    {IDS_FILEPATTERN0 + 10, "*.mac"},
    {IDS_FILEPATTERN0 + 11, "*.msp"},
    {IDS_FILEPATTERN0 + 12, "*.pcd"},
    {IDS_FILEPATTERN0 + 13, "*.ras"},
    {IDS_FILEPATTERN0 + 14,
     "*.tif;*.tga;*.bmp;*.pcx;*.gif;*.jif;*.jpg;*.clp;*.cur;*.ico;*.img;*.mac;*.msp;*.pcd;*.ras"},

    // Compressions.
    {IDS_COMP_NONE, "Non-Compressed"},
    {IDS_COMP_RLE, "Run-Length Encoding"},
    {IDS_COMP_LZW, "LZW Compressed"},
    {IDS_COMP_JPEG, "JPEG Sequential DCT"},
    {IDS_TIFF_NONE, "Non-Compressed"},
    {IDS_TIFF_LZW, "LZW Compressed"},
    {IDS_TIFF_CCITT, "CCITT Compressed"},
    {IDS_TIFF_RLE, "Run-Length Encoding"},
    {IDS_TGA_NONE, "Non-Compressed"},
    {IDS_TGA_RLE, "Run-Length Encoding"},
};

} // namespace

// The whole table is registered at once, so an id may occur only once across all its groups. File
// types and patterns pair up by index: IDS_FILETYPE0 + 5 describes JPEG and IDS_FILEPATTERN0 + 5
// holds "*.jif;*.jpg". A new type needs an entry in both runs and its pattern added to the joined
// list at index 14. With bases 1000 and 1050, a description at index 50 would run into the first
// pattern. Equal texts, such as the "Non-Compressed" entries, have separate ids and must be
// changed one by one.
PICTORIX_RESOURCES(win::Strings(kStrings));
