// The outside source manager, loaded at run time and reached only through its entry DSM_ENTRY; opened once per
// caller and freed when the last caller closes it. Also the application identity and the chosen source.
#include "glue.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace glue {

namespace {

HINSTANCE g_dsm{};
DSMENTRYPROC g_entry = nullptr;
int g_openCount = 0;
HWND g_lastParent{};
TW_IDENTITY g_app{};
TW_IDENTITY g_source{};
// Calls into the source manager that have not returned yet, and its loads released meanwhile: the last close may
// come from inside such a call (the application ends while the manager passes it a source's dialog message), and
// the manager's library is freed only once that call has returned to here.
int g_callDepth = 0;
std::vector<HINSTANCE> g_freeLater;

void CopyText(char* to, const char* from)
{
    const size_t n = std::min(std::strlen(from), sizeof(TW_STR32) - 1);
    std::memcpy(to, from, n);
    to[n] = 0;
}

} // namespace

TW_IDENTITY& AppIdentity()
{
    return g_app;
}

TW_IDENTITY& CurrentSource()
{
    return g_source;
}

void CopyNames(const TWNAPPINFO& info)
{
    g_app.Id = 0;
    g_app.Version.MajorNum = 1;
    g_app.Version.MinorNum = 0;
    g_app.Version.Language = TWLG_USA;
    g_app.Version.Country = TWCY_USA;
    g_app.ProtocolMajor = 1;
    g_app.ProtocolMinor = 0;
    g_app.SupportedGroups = DG_CONTROL | DG_IMAGE;
    char text[sizeof(TW_STR32)] = {};
    LoadString(g_instance, IDS_TWN_MANUFACTURER, text, sizeof text);
    CopyText(g_app.Manufacturer, text);
    LoadString(g_instance, IDS_TWN_FAMILY, text, sizeof text);
    CopyText(g_app.ProductFamily, text);
    char name[sizeof info.szProductName + 1] = {}, version[sizeof info.szVersion + 1] = {};
    std::memcpy(name, info.szProductName, sizeof info.szProductName);
    std::memcpy(version, info.szVersion, sizeof info.szVersion);
    CopyText(g_app.ProductName, name);
    CopyText(g_app.Version.Info, version);
}

TW_UINT16 CallDSM(TW_IDENTITY* origin, TW_IDENTITY* dest, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, void* data)
{
    if (!g_entry)
        return TWRC_FAILURE;
    ++g_callDepth;
    const TW_UINT16 rc = g_entry(origin, dest, dg, dat, msg, data);
    if (--g_callDepth == 0) {
        const std::vector<HINSTANCE> released = std::move(g_freeLater);
        g_freeLater.clear();
        for (HINSTANCE library : released)
            FreeLibrary(library);
    }
    return rc;
}

bool OpenSourceManager(HWND parent)
{
    ++g_openCount;
    g_lastParent = parent;
    if (g_entry) {
        HWND window = parent;
        if (CallDSM(&g_app, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &window) == TWRC_SUCCESS)
            return true;
        --g_openCount;
        return false;
    }
    char file[16] = {}, path[260] = {};
    LoadString(g_instance, IDS_TWN_TWAINDLL, file, sizeof file);
    const UINT length = GetWindowsDirectory(path, sizeof path);
    OFSTRUCT of{};
    bool ok = length > 0 && length < sizeof path;
    if (ok) {
        std::string full(path, length);
        if (full.back() != '\\')
            full += '\\';
        full += file;
        ok = full.size() < sizeof path && OpenFile(full.c_str(), &of, OF_EXIST) != HFILE_ERROR;
    }
    if (ok) {
        g_dsm = LoadLibrary(file);
        ok = g_dsm.value() >= HINSTANCE_ERROR;
        if (ok)
            g_entry = reinterpret_cast<DSMENTRYPROC>(GetProcAddress(g_dsm, "DSM_ENTRY"));
        if (ok && !g_entry) {
            FreeLibrary(g_dsm);
            ok = false;
        }
    }
    if (ok) {
        HWND window = parent;
        ok = CallDSM(&g_app, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &window) == TWRC_SUCCESS;
        if (!ok) {
            FreeLibrary(g_dsm);
            g_entry = nullptr;
        }
    }
    if (!ok) {
        g_dsm = {};
        --g_openCount;
    }
    return ok;
}

bool CloseSourceManager(TW_IDENTITY* identity, HWND parent)
{
    if (!g_entry)
        return false;
    HWND window = parent ? parent : g_lastParent;
    const bool ok =
        CallDSM(identity ? identity : &g_app, nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &window) == TWRC_SUCCESS;
    if (g_openCount > 0 && --g_openCount == 0) {
        if (g_callDepth > 0)
            g_freeLater.push_back(g_dsm);
        else
            FreeLibrary(g_dsm);
        g_dsm = {};
        g_entry = nullptr;
    }
    return ok;
}

} // namespace glue
