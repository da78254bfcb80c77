// imgtool: loads and saves image files headless, as the editor does, for tests and benchmarks.
//
//     imgtool load FILE OUT.ppm       probes QFORMAT, QFORMAT1, QIVJPEG and QIVPCD in turn, loads with the first
//                                     that claims the file (Photo CD at base resolution in 24 bits) and writes the
//                                     colours shown as a binary 8-bit PPM
//     imgtool save FILE TYPE OUT      loads likewise and saves with the file type code TYPE (0x0404, 17, 6, ...)
//
// Paths are host paths. Each message box's text goes to stderr; the exit status is 0 when the library reported
// success and 1 when not.
#include <win/module.h>
#include <win/testing.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qformat.h"
#include "qformat1.h"
#include "qivmisc.h"
#include "qivmms.h"
#include "qivpcd.h"
#ifdef IMGTOOL_WITH_JPEG
#include "qivjpeg.h"
#endif

namespace {

std::string DosPath(const std::string& host)
{
    std::string p = "Z:" + std::filesystem::absolute(host).lexically_normal().string();
    for (char& c : p)
        if (c == '/')
            c = '\\';
    return p;
}

// The editor's road of a load: the first library that claims the file loads it.
DWORD LoadLikeTheEditor(std::string path)
{
    if (QIV_FMT_ISFILESUPPORTED(path.data()))
        return QIV_FMT_LOADFILE(path.data(), HWND{});
    if (QIV_FMT1_ISFILESUPPORTED(path.data()))
        return QIV_FMT1_LOADFILE(path.data(), HWND{});
#ifdef IMGTOOL_WITH_JPEG
    if (QIV_JPEG_ISFILESUPPORTED(path.data())) {
        JPEGDECPARAM param{};
        param.bMode = JPEGMODE_SILENT;
        param.bTarget = JPEGTGT_IMAGE;
        param.hwndOwner = GetDesktopWindow();
        param.lpszFile = path.data();
        if (LOBYTE(QIV_JPEG_DECODING(&param)) != JPEG_OK)
            return 0xFFFFFFFF;
        const MHANDLE image = static_cast<MHANDLE>(param.dwResult);
        IMGHEADEREXT header{};
        QIV_MMS_GETIMGHEADEREXT(image, &header);
        header.wFileType = FMT_JPEG;
        QIV_MMS_SETIMGHEADEREXT(image, &header);
        return image;
    }
#endif
    if (ISPCDFILEFORMAT(path.data()))
        return GETPCDFILEDIBMHANDLE(path.data(), HWND{}, PCDFMT_RGB24, PCDRES_BASE);
    _QIV_MISC_MSGERROR(ERR_NOTVALID, path.c_str());
    return 0xFFFFFFFF;
}

// The editor's road of a save, by the file type code.
bool SaveLikeTheEditor(MHANDLE image, WORD type, std::string path)
{
    IMGHEADEREXT header{};
    QIV_MMS_GETIMGHEADEREXT(image, &header);
#ifdef IMGTOOL_WITH_JPEG
    if (type == FMT_JPEG) {
        JPEGENCPARAM param{};
        param.bMode = JPEGMODE_SILENT;
        param.bMethod = JPEGMETHOD_SEQUENTIAL;
        param.bSource = JPEGSRC_IMAGE;
        param.dwSource = image;
        param.hwndOwner = GetDesktopWindow();
        param.bQTable = JPEGQT_STANDARD;
        param.bLevel = 50; // the editor's first quality
        param.lpszOutput = path.data();
        return LOBYTE(QIV_JPEG_ENCODING(&param)) == JPEG_OK;
    }
#endif
    const WORD format = type & 0xFF;
    if (format >= FMT_MSP && format <= FMT_CUR)
        return QIV_FMT1_SAVEFILE(HWND{}, image, header.wBitsPixel > 8 ? FMT1_OPTION_TRUECOLOR : FMT1_OPTION_PALETTE,
                                 path.data(), type) == 1;
    return QIV_FMT_SAVEFILE(HWND{}, image, type, path.data()) == 1;
}

// The colours the image shows, as a binary PPM.
bool WritePpm(MHANDLE image, const std::string& out)
{
    IMGINFOEXT info{};
    if (IsFailure(QIV_MMS_GETIMGINFOEXT(image, &info)))
        return false;
    const IMGHEADEREXT& h = info.header;
    std::vector<BYTE> rgb(3 * std::size_t{h.wWidth} * h.wHeight);
    std::vector<BYTE> row(3 * std::size_t{h.wWidth} + 4);
    for (int y = 0; y < h.wHeight; ++y) {
        const RECT rc{0, y, h.wWidth, y + 1};
        if (IsFailure(QIV_MMS_READRECT(image, &rc, row.data(), MMS_FMT_STORED)))
            return false;
        for (int x = 0; x < h.wWidth; ++x) {
            BYTE* p = &rgb[3 * (std::size_t{static_cast<unsigned>(y)} * h.wWidth + x)];
            if (h.wStoreBits == 24) {
                std::memcpy(p, &row[3 * std::size_t(x)], 3);
                continue;
            }
            const BYTE v = h.wStoreBits == 1 ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x];
            const RGBQUAD& c = info.colors[v];
            p[0] = c.rgbRed;
            p[1] = c.rgbGreen;
            p[2] = c.rgbBlue;
        }
    }
    FILE* f = std::fopen(out.c_str(), "wb");
    if (!f)
        return false;
    std::fprintf(f, "P6\n%d %d\n255\n", h.wWidth, h.wHeight);
    const bool ok = std::fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
    return std::fclose(f) == 0 && ok;
}

int Usage()
{
    std::fprintf(stderr, "usage: imgtool load FILE OUT.ppm | imgtool save FILE TYPE OUT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const std::string command = argv[1];
    if ((command == "load" && argc != 4) || (command == "save" && argc != 5) ||
        (command != "load" && command != "save"))
        return Usage();
    if (!win::StartPlatform({.host = win::HostKind::Headless}))
        return 2;
    win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord& box) {
        std::fprintf(stderr, "%s\n", box.text.c_str());
        return IDOK;
    });
    int status = 1;
    const DWORD image = LoadLikeTheEditor(DosPath(argv[2]));
    if (image != 0 && !IsFailure(image)) {
        if (command == "load")
            status = WritePpm(image, argv[3]) ? 0 : 1;
        else
            status = SaveLikeTheEditor(image, static_cast<WORD>(std::strtoul(argv[3], nullptr, 0)), DosPath(argv[4]))
                         ? 0
                         : 1;
        QIV_MMS_FREEIMG(image);
    }
    win::StopPlatform();
    return status;
}
