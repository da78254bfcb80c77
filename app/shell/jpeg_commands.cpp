// The JPEG parameter blocks of the run and the commands that open the codec's own dialogs: save the active
// image as sequential, progressive or lossless JPEG, encode a group of files, and open a JPEG file.
#include "jpeg_commands.h"

#include "neighbours.h"
#include "program.h"
#include "settings.h"

#include "qformat.h"
#include "qivmms.h"

#include <windows.h>

#include <array>
#include <cstring>

// These blocks live for the whole run and are shared by all the commands. A command sets only the
// fields it depends on; the others, such as the quality level and the table handles, keep what
// QIV_JPEGInit or an earlier call left there.
JPEGENCPARAM gJpegEncParam;
JPEGDECPARAM gJpegDecParam;
HGLOBAL ghJpegQTable;
HGLOBAL ghJpegBands;

namespace {

// The user quantisation tables start as the example tables of the JPEG standard (luminance, then
// chrominance), row by row.
constexpr std::array<BYTE, 128> kDefaultQTable = {
    16,  11,  10,  16,  24, 40, 51, 61, 12,  12,  14,  19,  26,  58, 60, 55, 14, 13, 16, 24,  40,  57, 69, 56, 14, 17,
    22,  29,  51,  87,  80, 62, 18, 22, 37,  56,  68,  109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87,
    103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99,  17,  18, 24, 47, 99, 99, 99, 99,  18,  21, 26, 66, 99, 99,
    99,  99,  24,  26,  56, 99, 99, 99, 99,  99,  47,  66,  99,  99, 99, 99, 99, 99, 99, 99,  99,  99, 99, 99, 99, 99,
    99,  99,  99,  99,  99, 99, 99, 99, 99,  99,  99,  99,  99,  99, 99, 99, 99, 99, 99, 99,  99,  99,
};

// Sixteen spectral bands of coefficient indexes: the DC alone, 1..3, groups of four up to 55, then 56..63.
constexpr std::array<BYTE, 32> DefaultBands()
{
    // Each band is a pair of bytes, its first and last index, both inclusive. The loop fills bands
    // 2 to 14: i = 2 gives 4..7 and i = 14 gives 52..55.
    std::array<BYTE, 32> bands{};
    bands[0] = 0;
    bands[1] = 0;
    bands[2] = 1;
    bands[3] = 3;
    for (std::size_t i = 2; i < 15; ++i) {
        bands[2 * i] = static_cast<BYTE>(4 * (i - 1));
        bands[2 * i + 1] = static_cast<BYTE>(4 * (i - 1) + 3);
    }
    bands[30] = 56;
    bands[31] = 63;
    return bands;
}
constexpr std::array<BYTE, 32> kDefaultBands = DefaultBands();
// Checks at compile time that the groups of four meet the last band without a gap or overlap.
static_assert(kDefaultBands[29] == 55 && kDefaultBands[30] == 56 && kDefaultBands[4] == 4);

// Copies bytes into a new moveable block; 0 after a message box when it cannot be made.
template <std::size_t N>
HGLOBAL MakeTable(const std::array<BYTE, N>& bytes, LPCSTR allocText, LPCSTR lockText, LPCSTR caption)
{
    // A moveable block has no fixed address, so it is locked just for the copy and passed on as a
    // handle. The caller owns it; if the lock fails it is freed here.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, N);
    if (!block) {
        MessageBox(GetActiveWindow(), allocText, caption, MB_ICONERROR);
        return {};
    }
    void* p = GlobalLock(block);
    if (!p) {
        MessageBox(GetActiveWindow(), lockText, caption, MB_ICONERROR);
        GlobalFree(block);
        return {};
    }
    std::memcpy(p, bytes.data(), N);
    GlobalUnlock(block);
    return block;
}

// File name buffer shared by opening and saving. It is static because the parameter blocks keep a
// pointer to it after the call returns. Each dialog command empties it first, so a name from an
// earlier command cannot be taken for a new one.
char szJpegName[128];

// Lets the codec ask for a file and decode it, then hands the image to a new document. Only the
// low byte of the result tells success, and dwResult is read as an image handle only after that
// test. Returns the codec's word.
WORD OpenWithDialog()
{
    szJpegName[0] = '\0';
    gJpegDecParam.bMode = JPEGMODE_DIALOG;
    gJpegDecParam.bTarget = JPEGTGT_IMAGE;
    gJpegDecParam.dwResult = 0;
    gJpegDecParam.hwndOwner = hwndFrame;
    gJpegDecParam.hwndStatus = hwndStatus;
    gJpegDecParam.lpszFile = szJpegName;
    const WORD result = QIV_JPEG_DECODING(&gJpegDecParam);
    if (LOBYTE(result) != JPEG_OK)
        return result;
    const MHANDLE image = static_cast<MHANDLE>(gJpegDecParam.dwResult);
    IMGHEADEREXT header{};
    // Marks the image as coming from a JPEG file. If the header cannot be read, the image is still
    // opened, just without the mark.
    if (!IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &header))) {
        header.wFileType = FMT_JPEG;
        QIV_MMS_SETIMGHEADEREXT(image, &header);
    }
    // The codec returns the chosen name, which titles the document and enters the recent list.
    if (!OpenDecodedDocument(szJpegName[0] ? szJpegName : nullptr, image)) {
        // No document took the image, so it is still owned here and must be freed. The recent list
        // is left alone in this case.
        QIV_MMS_FREEIMG(image);
        return result;
    }
    if (szJpegName[0])
        UpdateRecentFiles(szJpegName, FALSE);
    return result;
}

// Returns 0 without calling the codec when no document is active. The image handle passed as
// source still belongs to the document, so it is not freed here.
WORD SaveWithDialog(BYTE method)
{
    if (!hwndActiveDoc)
        return 0;
    szJpegName[0] = '\0';
    if (method != JPEGMETHOD_LOSSLESS)
        gJpegEncParam.bSampling = 0;
    gJpegEncParam.bMode = JPEGMODE_DIALOG;
    gJpegEncParam.bMethod = method;
    gJpegEncParam.bSource = JPEGSRC_IMAGE;
    gJpegEncParam.dwSource = DocumentImage(hwndActiveDoc);
    gJpegEncParam.hwndOwner = hwndFrame;
    gJpegEncParam.hwndStatus = hwndStatus;
    gJpegEncParam.lpszOutput = szJpegName;
    return QIV_JPEG_ENCODING(&gJpegEncParam);
}

// Takes its input from files, so unlike the saves it needs no active document. Mode and source are
// set anew because an earlier save leaves them at dialog and image.
WORD EncodeGroup()
{
    gJpegEncParam.bMode = JPEGMODE_SILENT;
    gJpegEncParam.bMethod = JPEGMETHOD_SEQUENTIAL;
    gJpegEncParam.bSampling = 0;
    gJpegEncParam.bReserved = 0;
    gJpegEncParam.bSource = JPEGSRC_FILE;
    gJpegEncParam.hwndOwner = hwndFrame;
    gJpegEncParam.hwndStatus = hwndStatus;
    return QIV_JPEG_GROUPENCODING(&gJpegEncParam);
}

} // namespace

// Must succeed before the encoder can use the user tables. It stops at the first table that cannot
// be made; a quantisation table already made stays in ghJpegQTable, where FreeJpegDefaults finds
// it. A second call without FreeJpegDefaults in between would overwrite the handles of the first.
BOOL QIV_JPEGInit()
{
    gJpegEncParam.bQTable = JPEGQT_LEVEL;
    gJpegEncParam.bLevel = JPEG_DEFAULT_QUALITY;
    ghJpegQTable = MakeTable(kDefaultQTable, "GlobalAlloc fails in QIV_JPEGInit.", "GlobalLock fails in QIV_JPEGInit.",
                             "Qivaro JPEG Library");
    if (!ghJpegQTable)
        return FALSE;
    gJpegEncParam.hQTable = ghJpegQTable;
    gJpegEncParam.bOption = 0;
    ghJpegBands = MakeTable(kDefaultBands, "GlobalAlloc fail in QIV_JPEGInit_WithUI",
                            "GlobalLock fail in QIV_JPEGInit_WithUI", "Tessellan");
    if (!ghJpegBands)
        return FALSE;
    gJpegEncParam.hBandTable = ghJpegBands;
    gJpegEncParam.bSampling = JPEG_DEFAULT_SAMPLING;
    gJpegEncParam.bReserved = 0;
    return TRUE;
}

// Each handle is tested, so this also works after an initialisation that stopped halfway, and
// calling it twice does nothing more. The copies in gJpegEncParam are cleared too, so that the
// block does not keep handles to freed memory.
void FreeJpegDefaults()
{
    if (ghJpegQTable)
        GlobalFree(ghJpegQTable);
    if (ghJpegBands)
        GlobalFree(ghJpegBands);
    ghJpegQTable = {};
    ghJpegBands = {};
    gJpegEncParam.hQTable = {};
    gJpegEncParam.hBandTable = {};
}

// Returns the codec's result word. An unknown code gives 0, the same value as a save without an
// active document.
WORD JpegCommand(int code)
{
    switch (code) {
    case JPEGCMD_OPEN: return OpenWithDialog();
    case JPEGCMD_SEQUENTIAL: return SaveWithDialog(JPEGMETHOD_SEQUENTIAL);
    case JPEGCMD_PROGRESSIVE: return SaveWithDialog(JPEGMETHOD_PROGRESSIVE);
    case JPEGCMD_LOSSLESS: return SaveWithDialog(JPEGMETHOD_LOSSLESS);
    case JPEGCMD_GROUP: return EncodeGroup();
    default: return 0;
    }
}
