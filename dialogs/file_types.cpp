// The file-type table of the pickers and the drawing of stored thumbnails.
#include "file_types.h"

#include "dlgids.h"
#include "library.h"

namespace dlg {

// The index is not checked against the table; type 2 loads string 1002, and TypePattern loads
// 1052.
std::string TypeDescription(int type, int maxLength)
{
    return LoadText(static_cast<WORD>(IDS_FILETYPE0 + type), maxLength);
}

std::string TypePattern(int type, int maxLength)
{
    return LoadText(static_cast<WORD>(IDS_FILEPATTERN0 + type), maxLength);
}

std::string BuildFilter(std::span<const int> types)
{
    std::string filter;
    for (int type : types) {
        const std::string description = TypeDescription(type);
        const std::string pattern = TypePattern(type);
        // An empty piece would put two zeros together, which a file dialog reads as the end of the
        // list, so the whole filter is given up.
        if (description.empty() || pattern.empty())
            return {};
        filter += description;
        filter += '\0';
        filter += pattern;
        filter += '\0';
    }
    // The result contains zeros, so use its data and size; strlen would stop after the first
    // description.
    filter += '\0';
    return filter;
}

void DrawThumbnail(HDC dc, HGLOBAL header, HGLOBAL bits, int x, int y)
{
    if (!header || !bits)
        return;
    auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(header));
    auto* pixels = static_cast<char*>(GlobalLock(bits));
    if (info && pixels)
        DrawDib(dc, info, pixels, x, y);
    // Each handle is unlocked only if its own lock succeeded, so one failed lock does not leave
    // the other block locked.
    if (info)
        GlobalUnlock(header);
    if (pixels)
        GlobalUnlock(bits);
}

void FreeThumbnail(HGLOBAL& header, HGLOBAL& bits)
{
    if (header)
        GlobalFree(header);
    if (bits)
        GlobalFree(bits);
    header = HGLOBAL{};
    bits = HGLOBAL{};
}

} // namespace dlg
