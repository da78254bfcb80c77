// Palette files (*.pal and the default QIVPAL.PAL beside the program): a Windows logical palette on disk.
#include "palette_window.h"
#include "program.h"

#include "qformat.h"

#include <win/dos.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The default file: the program module's folder and the name of string IDS_PAL_FILE.
std::string DefaultPath()
{
    char module[260] = {};
    GetModuleFileName(hInstance, module, sizeof module);
    std::string path = module;
    const std::size_t slash = path.find_last_of("\\/");
    path = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    char name[64] = "QIVPAL.PAL";
    LoadString(hInstance, IDS_PAL_FILE, name, sizeof name);
    return path + name;
}

// Bytes 0 and 2 of each four-byte entry change places: RGBQUAD order and file order.
void SwapRedBlue(BYTE* entries, int count)
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        std::swap(entries[4 * i], entries[4 * i + 2]);
}

} // namespace

int ReadPaletteFile(int first, int count, PalOrder order, void* buffer, LPCSTR path)
{
    const std::string file = path ? std::string(path) : DefaultPath();
    OFSTRUCT of{};
    const HFILE h = OpenFile(file.c_str(), &of, OF_READ);
    auto* out = static_cast<BYTE*>(buffer);
    if (h == HFILE_ERROR) {
        if (path || first >= 256)
            return 0;
        count = std::min(count, 256 - first);
        RGBQUAD palette[256]{};
        QIV_FMT_GETDEFAULTPALETTE(IMGKIND_INDEX256, palette);
        std::memcpy(out, palette + first, 4 * static_cast<std::size_t>(count));
        if (order == PalOrder::File)
            SwapRedBlue(out, count);
        return count;
    }
    WORD header[2] = {};
    int got = 0;
    if (_lread(h, header, 4) == 4 && header[0] == PALFILE_VERSION && first <= header[1]) {
        count = std::max(0, std::min(count, int(header[1]) - first));
        // A short file counts for the entries it holds.
        if (_llseek(h, 4 + 4 * first, 0) == 4 + 4 * first) {
            const UINT read = _lread(h, out, static_cast<UINT>(4 * count));
            if (read != static_cast<UINT>(HFILE_ERROR))
                got = static_cast<int>(read / 4);
        }
        if (order == PalOrder::Rgbquad)
            SwapRedBlue(out, got);
    }
    _lclose(h);
    return got;
}

int WritePaletteFile(int count, PalOrder order, const void* buffer, LPCSTR path)
{
    const std::string file = path ? std::string(path) : DefaultPath();
    const std::string temporary = file + ".$$$";
    std::vector<BYTE> bytes(4 + 4 * static_cast<std::size_t>(count));
    const WORD header[2] = {PALFILE_VERSION, static_cast<WORD>(count)};
    std::memcpy(bytes.data(), header, 4);
    std::memcpy(bytes.data() + 4, buffer, 4 * static_cast<std::size_t>(count));
    if (order == PalOrder::Rgbquad)
        SwapRedBlue(bytes.data() + 4, count);
    OFSTRUCT of{};
    const HFILE h = OpenFile(temporary.c_str(), &of, OF_CREATE | OF_READWRITE);
    if (h == HFILE_ERROR)
        return 0;
    const bool written = _lwrite(h, bytes.data(), static_cast<UINT>(bytes.size())) == bytes.size();
    _lclose(h);
    // The file is replaced only by a complete new one.
    if (!written || DosReplaceFile(temporary.c_str(), file.c_str()) != 0) {
        DosDelete(temporary.c_str());
        return 0;
    }
    return 1;
}
