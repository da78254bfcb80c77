// The entry of the source manager. Applications open it with their window, ask for the default source or let the
// user choose one, and open sources, which it loads and gives ids; every other triplet goes on to the source named
// by the destination. A source's notifications are left in a queue (they may arise while the source is still in
// the application's MSG_ENABLEDS), the application's loop is woken with a null message, and the next
// MSG_PROCESSEVENT for that source hands them back in TWMessage.
#include "dsm.h"
#include "export_guard.h"

#include <cstring>
#include <deque>

namespace dsm {

HINSTANCE g_instance{};

namespace {

struct Application {
    TW_UINT32 id = 0;
    HWND parent{};
};

struct OpenSource {
    TW_UINT32 appId = 0;
    TW_IDENTITY identity{};
    std::string path;
    HINSTANCE module{};
    DSENTRYPROC entry = nullptr;
    std::deque<TW_UINT16> notifications;
};

// Calls into each loaded source module that have not returned yet, and modules closed meanwhile: a source that
// is closed from inside its own call (a scan pumps messages) is unloaded only once that call has returned.
std::vector<std::pair<WORD, int>> g_depth;
std::vector<HINSTANCE> g_unloadLater;

int& Depth(HINSTANCE module)
{
    for (auto& d : g_depth)
        if (d.first == module.value())
            return d.second;
    g_depth.push_back({module.value(), 0});
    return g_depth.back().second;
}

void Unload(HINSTANCE module)
{
    if (Depth(module) > 0) {
        g_unloadLater.push_back(module);
        return;
    }
    FreeLibrary(module);
}

// Calls a source's entry, counting the call so that the module outlives it.
TW_UINT16 CallSource(HINSTANCE module, DSENTRYPROC entry, pTW_IDENTITY origin, TW_UINT32 dg, TW_UINT16 dat,
                     TW_UINT16 msg, TW_MEMREF data)
{
    ++Depth(module);
    const TW_UINT16 rc = entry(origin, dg, dat, msg, data);
    if (--Depth(module) == 0)
        for (size_t i = 0; i < g_unloadLater.size(); ++i)
            if (g_unloadLater[i] == module) {
                g_unloadLater.erase(g_unloadLater.begin() + long(i));
                FreeLibrary(module);
                break;
            }
    return rc;
}

std::vector<Application> g_apps;
std::vector<OpenSource> g_open;
TW_UINT32 g_nextId = 1;
TW_UINT16 g_condition = TWCC_SUCCESS;
// Select Source's GETFIRST/GETNEXT position.
std::vector<SourceFile> g_listing;
size_t g_listingNext = 0;

Application* FindApp(const TW_IDENTITY* id)
{
    if (!id)
        return nullptr;
    for (Application& a : g_apps)
        if (a.id == id->Id)
            return &a;
    return nullptr;
}

OpenSource* FindOpen(TW_UINT32 appId, const TW_IDENTITY* source)
{
    if (!source)
        return nullptr;
    for (OpenSource& s : g_open)
        if (s.appId == appId && s.identity.Id == source->Id)
            return &s;
    return nullptr;
}

TW_UINT16 Fail(TW_UINT16 condition)
{
    g_condition = condition;
    return TWRC_FAILURE;
}

std::vector<SourceFile> OpenFiles()
{
    std::vector<SourceFile> files;
    files.reserve(g_open.size());
    for (const OpenSource& s : g_open)
        files.push_back({s.path, s.identity});
    return files;
}

// The index of the default source in `sources`: the one chosen last, else the first.
int DefaultIndex(const std::vector<SourceFile>& sources)
{
    const std::string chosen = StoredChoice();
    for (size_t i = 0; i < sources.size(); ++i)
        if (lstrcmpi(sources[i].path.c_str(), chosen.c_str()) == 0)
            return int(i);
    return sources.empty() ? -1 : 0;
}

TW_UINT16 Parent(pTW_IDENTITY origin, TW_UINT16 msg, TW_MEMREF data)
{
    if (!origin)
        return Fail(TWCC_BADVALUE);
    if (msg == MSG_OPENDSM) {
        if (!data)
            return Fail(TWCC_BADVALUE);
        Application* app = FindApp(origin);
        if (!app || origin->Id == 0) {
            origin->Id = g_nextId++;
            g_apps.push_back({origin->Id, {}});
            app = &g_apps.back();
        }
        app->parent = *static_cast<HWND*>(data);
        return TWRC_SUCCESS;
    }
    if (msg == MSG_CLOSEDSM) {
        Application* app = FindApp(origin);
        if (!app)
            return Fail(TWCC_SEQERROR);
        for (const OpenSource& s : g_open)
            if (s.appId == app->id)
                return Fail(TWCC_SEQERROR); // its sources must be closed first
        g_apps.erase(g_apps.begin() + (app - g_apps.data()));
        return TWRC_SUCCESS;
    }
    return Fail(TWCC_BADPROTOCOL);
}

TW_UINT16 OpenDS(Application& app, pTW_IDENTITY origin, TW_IDENTITY* wanted)
{
    const std::vector<SourceFile> sources = FindSources(OpenFiles());
    int index = -1;
    if (wanted->ProductName[0]) {
        for (size_t i = 0; i < sources.size(); ++i)
            if (std::strcmp(sources[i].identity.ProductName, wanted->ProductName) == 0)
                index = int(i);
    } else {
        index = DefaultIndex(sources);
    }
    if (index < 0)
        return Fail(TWCC_NODS);
    OpenSource s;
    s.appId = app.id;
    s.path = sources[size_t(index)].path;
    s.module = LoadLibrary(s.path.c_str());
    if (s.module.value() < HINSTANCE_ERROR)
        return Fail(TWCC_NODS);
    s.entry = reinterpret_cast<DSENTRYPROC>(GetProcAddress(s.module, "DS_ENTRY"));
    if (!s.entry) {
        FreeLibrary(s.module);
        return Fail(TWCC_NODS);
    }
    s.identity = sources[size_t(index)].identity;
    s.identity.Id = g_nextId++;
    const TW_UINT16 rc = CallSource(s.module, s.entry, origin, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &s.identity);
    if (rc != TWRC_SUCCESS) {
        // The source's own reason (it may serve another application already) is what the application reads.
        TW_STATUS status{TWCC_OPERATIONERROR, 0};
        CallSource(s.module, s.entry, origin, DG_CONTROL, DAT_STATUS, MSG_GET, &status);
        FreeLibrary(s.module);
        return Fail(status.ConditionCode ? status.ConditionCode : TW_UINT16(TWCC_OPERATIONERROR));
    }
    *wanted = s.identity;
    g_open.push_back(std::move(s));
    return TWRC_SUCCESS;
}

TW_UINT16 Identity(pTW_IDENTITY origin, TW_UINT16 msg, TW_MEMREF data)
{
    Application* app = FindApp(origin);
    if (!app)
        return Fail(TWCC_SEQERROR);
    auto* identity = static_cast<TW_IDENTITY*>(data);
    if (!identity)
        return Fail(TWCC_BADVALUE);
    switch (msg) {
    case MSG_GETDEFAULT: {
        const std::vector<SourceFile> sources = FindSources(OpenFiles());
        const int i = DefaultIndex(sources);
        if (i < 0)
            return Fail(TWCC_NODS);
        *identity = sources[size_t(i)].identity;
        return TWRC_SUCCESS;
    }
    case MSG_GETFIRST:
        g_listing = FindSources(OpenFiles());
        g_listingNext = 0;
        [[fallthrough]];
    case MSG_GETNEXT:
        if (g_listingNext >= g_listing.size())
            return TWRC_ENDOFLIST;
        *identity = g_listing[g_listingNext++].identity;
        return TWRC_SUCCESS;
    case MSG_USERSELECT: {
        const std::vector<SourceFile> sources = FindSources(OpenFiles());
        int current = DefaultIndex(sources);
        for (size_t i = 0; i < sources.size(); ++i)
            if (identity->ProductName[0] && std::strcmp(sources[i].identity.ProductName, identity->ProductName) == 0)
                current = int(i);
        const int chosen = SelectSourceDialog(app->parent, sources, current < 0 ? 0 : current);
        if (chosen < 0)
            return TWRC_CANCEL;
        StoreChoice(sources[size_t(chosen)].path);
        *identity = sources[size_t(chosen)].identity;
        return TWRC_SUCCESS;
    }
    case MSG_OPENDS: return OpenDS(*app, origin, identity);
    case MSG_CLOSEDS: {
        OpenSource* s = FindOpen(app->id, identity);
        if (!s)
            return Fail(TWCC_NODS);
        const HINSTANCE module = s->module;
        const TW_UINT32 appId = s->appId;
        const TW_IDENTITY source = s->identity;
        const TW_UINT16 rc = CallSource(module, s->entry, origin, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, identity);
        if (rc != TWRC_SUCCESS)
            return rc;
        if (OpenSource* still = FindOpen(appId, &source))
            g_open.erase(g_open.begin() + (still - g_open.data()));
        Unload(module);
        return TWRC_SUCCESS;
    }
    default: return Fail(TWCC_BADPROTOCOL);
    }
}

// A source's notification for its application.
TW_UINT16 Notify(pTW_IDENTITY source, pTW_IDENTITY app, TW_UINT16 msg)
{
    if (!source || !app)
        return Fail(TWCC_BADDEST);
    OpenSource* s = FindOpen(app->Id, source);
    Application* a = FindApp(app);
    if (!s || !a)
        return Fail(TWCC_BADDEST);
    s->notifications.push_back(msg);
    PostMessage(a->parent, WM_NULL, 0, 0);
    return TWRC_SUCCESS;
}

} // namespace

} // namespace dsm

using namespace dsm;

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    g_instance = instance;
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}

extern "C" TW_UINT16 DSM_ENTRY(pTW_IDENTITY pOrigin, pTW_IDENTITY pDest, TW_UINT32 DG, TW_UINT16 DAT, TW_UINT16 MSG,
                               TW_MEMREF pData)
{
    return edge::Guarded(
        [&]() -> TW_UINT16 {
            if (DG == DG_CONTROL && DAT == DAT_NULL)
                return Notify(pOrigin, pDest, MSG);
            if (!pDest) {
                if (DG != DG_CONTROL)
                    return Fail(TWCC_BADPROTOCOL);
                switch (DAT) {
                case DAT_PARENT: return Parent(pOrigin, MSG, pData);
                case DAT_IDENTITY: return Identity(pOrigin, MSG, pData);
                case DAT_STATUS:
                    if (MSG != MSG_GET || !pData)
                        return Fail(TWCC_BADPROTOCOL);
                    *static_cast<TW_STATUS*>(pData) = {g_condition, 0};
                    g_condition = TWCC_SUCCESS;
                    return TWRC_SUCCESS;
                default: return Fail(TWCC_BADPROTOCOL);
                }
            }
            Application* app = FindApp(pOrigin);
            OpenSource* s = app ? FindOpen(app->id, pDest) : nullptr;
            if (!s)
                return Fail(TWCC_BADDEST);
            // The source may close itself from inside the call; nothing of `s` is used after it.
            const DSENTRYPROC entry = s->entry;
            const HINSTANCE module = s->module;
            const TW_UINT32 appId = app->id;
            const TW_IDENTITY source = s->identity;
            const TW_UINT16 rc = CallSource(module, entry, pOrigin, DG, DAT, MSG, pData);
            if (DG == DG_CONTROL && DAT == DAT_EVENT && MSG == MSG_PROCESSEVENT && pData) {
                OpenSource* still = FindOpen(appId, &source);
                if (still && !still->notifications.empty()) {
                    static_cast<TW_EVENT*>(pData)->TWMessage = still->notifications.front();
                    still->notifications.pop_front();
                }
            }
            return rc;
        },
        [] { return Fail(TWCC_LOWMEMORY); });
}
