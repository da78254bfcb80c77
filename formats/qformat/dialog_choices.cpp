// The choices of QFORMAT's Open and Save As dialogs.
#include "dialog_choices.h"

#include <cctype>

namespace formats {

int OfferedTypes(int kind)
{
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 4: return 5;
    case 3:
    case 5: return 2;
    default: return 4;
    }
}

std::string InitialPattern(const std::string& title)
{
    std::string name = title.substr(0, 127);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (const auto blank = name.find(' '); blank != std::string::npos)
        name.resize(blank);
    const auto dot = name.find('.');
    if (dot != std::string::npos && name.find('.', dot + 1) == std::string::npos)
        return "*" + name.substr(dot);
    return "*.tif";
}

std::vector<UINT> CompressionStrings(DialogType type, int kind)
{
    switch (type) {
    case DialogType::Tiff: return kind == 0 ? std::vector<UINT>{200, 201, 202, 203} : std::vector<UINT>{200, 201};
    case DialogType::Targa: return {208, 209};
    case DialogType::Bmp: return {216};
    case DialogType::Pcx: return {224};
    default: return {232};
    }
}

WORD ChosenFileType(DialogType type, int compression)
{
    switch (type) {
    case DialogType::Tiff: {
        constexpr WORD codes[] = {0x0004, 0x0404, 0x0204, 0x0304};
        return codes[compression >= 0 && compression < 4 ? compression : 0];
    }
    case DialogType::Targa: return compression == 1 ? 0x0105 : 0x0005;
    case DialogType::Bmp: return 0x0000;
    case DialogType::Pcx: return 0x0303;
    default: return 0x0402;
    }
}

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
