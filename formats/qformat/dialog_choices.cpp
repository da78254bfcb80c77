// The choices of QFORMAT's Open and Save As dialogs.
#include "dialog_choices.h"

#include "qformat.h"
#include "qformat_ids.h"

#include <cctype>

namespace formats {

using namespace qformat;

// The number is a count from the front of DialogType: 2 means TIFF and TARGA, 4 leaves out the
// last, GIF. Reordering that enum changes what is offered.
int OfferedTypes(int kind)
{
    switch (kind) {
    case IMGKIND_BW:
    case IMGKIND_INDEX4:
    case IMGKIND_INDEX16:
    case IMGKIND_INDEX256: return 5;
    case IMGKIND_GRAY16:
    case IMGKIND_GRAY256: return 2;
    default: return 4;
    }
}

std::string InitialPattern(const std::string& title)
{
    std::string name = title.substr(0, 127);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The blank is cut before the dots are counted, so "Photo.GIF (v1.2)" still gives "*.gif". A
    // name with two dots, such as "a.b.gif", falls back to "*.tif".
    if (const auto blank = name.find(' '); blank != std::string::npos)
        name.resize(blank);
    const auto dot = name.find('.');
    if (dot != std::string::npos && name.find('.', dot + 1) == std::string::npos)
        return "*" + name.substr(dot);
    return "*.tif";
}

// A position in this list is the index ChosenFileType takes, so both must keep the same order.
std::vector<UINT> CompressionStrings(DialogType type, int kind)
{
    switch (type) {
    case DialogType::Tiff:
        return kind == IMGKIND_BW ? std::vector<UINT>{IDS_TIFF_NONE, IDS_TIFF_LZW, IDS_TIFF_CCITT, IDS_TIFF_RLE}
                                  : std::vector<UINT>{IDS_TIFF_NONE, IDS_TIFF_LZW};
    case DialogType::Targa: return {IDS_TGA_NONE, IDS_TGA_RLE};
    case DialogType::Bmp: return {IDS_BMP_COMPRESSION};
    case DialogType::Pcx: return {IDS_PCX_COMPRESSION};
    default: return {IDS_GIF_COMPRESSION};
    }
}

WORD ChosenFileType(DialogType type, int compression)
{
    switch (type) {
    case DialogType::Tiff: {
        // In the order of the compression list.
        constexpr WORD codes[] = {FmtFileType(FMT_TIFF, FMTC_NONE), FmtFileType(FMT_TIFF, FMTC_LZW),
                                  FmtFileType(FMT_TIFF, FMTC_CCITT), FmtFileType(FMT_TIFF, FMTC_RLE)};
        // An index out of range, such as -1 for no selection, means no compression.
        return codes[compression >= 0 && compression < 4 ? compression : 0];
    }
    case DialogType::Targa: return FmtFileType(FMT_TGA, compression == 1 ? FMTC_TGARLE : FMTC_NONE);
    // From here on each type has a single compression, so the index is ignored.
    case DialogType::Bmp: return FmtFileType(FMT_BMP, FMTC_NONE);
    case DialogType::Pcx: return FmtFileType(FMT_PCX, FMTC_RLE);
    default: return FmtFileType(FMT_GIF, FMTC_LZW);
    }
}

// The pair ("TIFF", "*.tif") becomes TIFF, NUL, *.tif, NUL, NUL. The length includes the inner
// NULs, so code that stops at the first one sees only "TIFF".
std::string BuildFilter(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::string filter;
    for (const auto& [text, pattern] : pairs) {
        filter += text;
        filter += '\0';
        filter += pattern;
        filter += '\0';
    }
    filter += '\0';
    return filter;
}

} // namespace formats
