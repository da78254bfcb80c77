// QFORMAT's start-up, exit and messages.
#include "library.h"

#include "../common/raster.h"
#include "qivmisc.h"

namespace formats {
namespace {

// Holds the library's instance and turns result codes into messages for the user. LibMain stores
// the instance, which QformatString needs for its strings, so it has to run first. A failed load
// or save passes through ReportFailure, which picks the codes to be shown and hands them to
// FmtReportError.
HINSTANCE g_instance;

constexpr char kBrandPrefix[] = "QUarn QIv ";

WORD MessageId(WORD code)
{
    switch (code) {
    case FMTERR_NOTPCX: return ERR_NOTPCX;
    case FMTERR_NOTBMP: return ERR_NOTBMP;
    case FMTERR_NOTGIF: return ERR_NOTGIF;
    case FMTERR_NOTTIF: return ERR_NOTTIF;
    case FMTERR_OPEN: return ERR_OPEN;
    case FMTERR_CREATE: return ERR_CREATE;
    case FMTERR_READ: return ERR_READ;
    case FMTERR_WRITE: return ERR_WRITE;
    case FMTERR_UNKNOWN:
    case FMTERR_BADTGA: return ERR_NOTVALID;
    default: return ERR_NOMEMORY;
    }
}

} // namespace

HINSTANCE QformatInstance()
{
    return g_instance;
}

std::string QformatString(UINT id)
{
    char text[256] = {};
    // The buffer starts as zeros, so an id without a string gives an empty result.
    LoadString(g_instance, id, text, sizeof text);
    return text;
}

void FmtReportError(WORD code, LPCSTR path)
{
    const WORD id = MessageId(code);
    // A lack of memory has nothing to do with the file, so its message goes without the path.
    QIV_MISC_PERROR(id, id == ERR_NOMEMORY ? nullptr : path, "FORMAT");
}

void ReportFailure(DWORD result, LPCSTR path)
{
    if (!IsFailure(result) || result == FMT_ESCAPE_RESULT)
        return;
    const WORD code = LOWORD(result);
    if (HIWORD(result) == 0x8000 && code >= FMTERR_NOTPCX && code <= FMTERR_BADTGA)
        FmtReportError(code, path);
}

WORD SaveOutcome(DWORD result, LPCSTR path)
{
    if (result == kOk)
        return 1;
    ReportFailure(result, path);
    return 0;
}

std::string SuiteSoftwareName()
{
    char title[129] = {};
    // The title is looked up through the running task's data segment, which stands for the
    // application and not for this library.
    LoadString(GetTaskDS(), IDS_APPTITLE, title, sizeof title);
    const std::string text = title;
    const std::string prefix = kBrandPrefix;
    // "QUarn QIv Viewer" gives "Viewer"; a title that is the prefix and nothing more falls through
    // to the fixed name.
    if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0)
        return text.substr(prefix.size(), 127);
    return "Qivaro";
}

} // namespace formats

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    formats::g_instance = instance;
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}
