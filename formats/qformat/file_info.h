// File information of QFORMAT's formats: what the Open dialogs show before a file is opened.
#pragma once

#include <optional>
#include <string>

#include "../common/byte_reader.h"
#include "preview.h"

namespace formats {

struct FileInfo {
    WORD fileType = 0;
    std::string software;
    DWORD width = 0;
    DWORD height = 0;
    int kind = 0;
    BYTE planes = 1;
    WORD xDpi = 0;
    WORD yDpi = 0;
    std::optional<PreviewPicture> preview;
};

// Fills `info` for the file's format (detected as file information detects it: anything but the first four goes to
// the TARGA reader). `suiteName` is the software name of files that carry the suite's preview record. False when the
// file is none of the formats.
bool ReadFileInfo(Reader& in, const std::string& suiteName, FileInfo& info);

// Whether n = 2^bits entries form a non-decreasing gray ramp.
bool IsGrayTable(const ColorTable& table, int bits);

} // namespace formats
