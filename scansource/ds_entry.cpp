// The source's one entry: the standard's triplets routed to their handlers through two tables, the source's
// states, the one-application rule, the control group's handlers that are neither capabilities nor transfers, the
// two notifications, and the error report.
#include "source.h"

#include <cstring>

namespace k3500t {

// Handles every call through DS_ENTRY: the call is packed into a Triplet, checked against the open
// application, and passed by DAT to a handler from ControlMap or ImageMap. Handlers share g_ds;
// most of them check g_ds.DSState first, then act and return a TWRC code, leaving the reason for a
// failure in g_ds.DSStatus until the application fetches it. The state climbs from kLoaded through
// kOpen and kEnabled to kXferReady and, during delivery, kTransferring. Since an application may
// call back in while a scan or notification is still running, several steps depend on state being
// set before the outgoing call.
Source g_ds;

namespace {

// What pData points to depends on DAT and MSG, so the handlers cast it themselves.
struct Triplet {
    pTW_IDENTITY pSrc;
    TW_UINT32 DG;
    TW_UINT16 DAT;
    TW_UINT16 MSG;
    TW_MEMREF pData;
};

using Handler = TW_UINT16 (*)(const Triplet&);

// A null pFunc, not an ID of 0, marks the end of a table.
struct MapRow {
    TW_UINT16 ID;
    Handler pFunc;
};

TW_UINT16 Fail(TW_UINT16 condition)
{
    g_ds.DSStatus.ConditionCode = condition;
    return TWRC_FAILURE;
}

// Stores the code like Fail and also reports it; for TWCC_BADPROTOCOL DS_Error returns before
// showing a box.
TW_UINT16 FailBox(TW_UINT16 condition, int id)
{
    g_ds.DSStatus.ConditionCode = condition;
    DS_Error(id, condition);
    return TWRC_FAILURE;
}

// Both ends are inclusive, and the test relies on the state constants rising in the order of the
// session.
bool InStates(int16_t from, int16_t to)
{
    return g_ds.DSState >= from && g_ds.DSState <= to;
}

TW_UINT16 OpenDS(const Triplet& t)
{
    Log("OpenDS");
    if (g_ds.DSState != kLoaded || !t.pData)
        return FailBox(TWCC_SEQERROR, 11);
    // pSrc is not null here because DS_ENTRY refuses a null origin first. The Id copied now is the
    // one later callers are compared with.
    std::memcpy(&g_ds.appIdentity, t.pSrc, sizeof(TW_IDENTITY));
    // This copy is the identity the notifications send as their origin.
    std::memcpy(&g_ds.dsIdentity, t.pData, sizeof(TW_IDENTITY));
    g_ds.DSState = kOpen;
    return TWRC_SUCCESS;
}

// Stops a running scan and takes the dialog and the store down.
void TearDown()
{
    // The scan may be further up the call stack, so it is only asked to stop here; it cannot be
    // ended on the spot.
    if (g_ds.scanning)
        g_ds.stopScan = true;
    if (g_ds.hImageDlg) {
        const HWND dlg = g_ds.hImageDlg;
        // Cleared before the window is destroyed, so that code run by the destruction messages no
        // longer finds a dialog.
        g_ds.hImageDlg = {};
        DestroyWindow(dlg);
    }
    FreeMeterPen();
    // Must precede FreeImageBuffer: it unlocks the store's blocks still held for reading.
    EndTransferState();
    // A scan that is still running keeps its store.
    if (!g_ds.scanning)
        FreeImageBuffer();
}

TW_UINT16 CloseDS()
{
    Log("CloseDS");
    if (!InStates(kOpen, kTransferring))
        return FailBox(TWCC_SEQERROR, 12);
    TearDown();
    // An Id of 0 means no application is connected, which lets DS_ENTRY accept a new one.
    g_ds.appIdentity.Id = 0;
    g_ds.DSState = kLoaded;
    return TWRC_SUCCESS;
}

TW_UINT16 IdentityMsg(const Triplet& t)
{
    Log("IdentityMsg");
    switch (t.MSG) {
    case MSG_GET:
        if (!t.pData)
            return Fail(TWCC_BADVALUE);
        std::memcpy(t.pData, &g_ds.dsIdentity, sizeof(TW_IDENTITY));
        return TWRC_SUCCESS;
    case MSG_OPENDS:
        // The flag keeps later opens from repeating this call; it is made even if OpenDS then
        // refuses.
        if (!g_ds.traceStarted) {
            g_ds.traceStarted = true;
            g_ds.log.WriteLogFile(nullptr, 0, 0);
        }
        return OpenDS(t);
    case MSG_CLOSEDS: return CloseDS();
    default: return FailBox(TWCC_BADPROTOCOL, 6);
    }
}

// Without a user interface the whole scan runs inside this call; with one, the dialog is created
// and the call returns at once.
TW_UINT16 EnableDS(TW_USERINTERFACE* ui)
{
    Log("EnableDS");
    if (g_ds.DSState != kOpen || !ui)
        return FailBox(TWCC_SEQERROR, 9);
    g_ds.hAppWnd = HWND(ui->hParent.value());
    g_ds.link.owner = g_ds.hAppWnd;
    g_ds.log.owner = g_ds.hAppWnd;
    // Set before the scan starts, so that a disable arriving meanwhile passes DisableDS's state
    // check and shows up as a changed state afterwards.
    g_ds.DSState = kEnabled;
    if (!ui->ShowUI) {
        g_ds.bShowUI = false;
        const int16_t rc = ScanImage(g_ds.hAppWnd);
        if (g_ds.DSState != kEnabled)
            return TWRC_SUCCESS; // the application disabled or closed the source while the scan ran
        if (rc == 0) {
            NotifyXferReady();
        } else {
            // The enable still returns success; a failed scan reaches the application as a close
            // request.
            NotifyCloseDSReq();
            g_ds.DSState = kOpen;
        }
        return TWRC_SUCCESS;
    }
    g_ds.bShowUI = true;
    const HWND dlg = CreateDialog(g_ds.hDSInst, "K3500T", {}, OPEN_UIDLGPROC);
    if (!dlg) {
        // Back to kOpen, so the application may try to enable again.
        g_ds.DSState = kOpen;
        g_ds.bShowUI = false;
        return FailBox(TWCC_LOWMEMORY, 9);
    }
    g_ds.hImageDlg = dlg;
    return TWRC_SUCCESS;
}

TW_UINT16 DisableDS()
{
    Log("DisableDS");
    if (!InStates(kEnabled, kTransferring))
        return FailBox(TWCC_SEQERROR, 10);
    TearDown();
    g_ds.bShowUI = false;
    g_ds.DSState = kOpen;
    return TWRC_SUCCESS;
}

TW_UINT16 InterfaceMsg(const Triplet& t)
{
    Log("InterFaceMsg");
    auto* ui = static_cast<TW_USERINTERFACE*>(t.pData);
    switch (t.MSG) {
    case MSG_ENABLEDS: return EnableDS(ui);
    case MSG_DISABLEDS: {
        const TW_UINT16 rc = DisableDS();
        // Reached even when DisableDS refused the call; only a running scan keeps the store.
        if (!g_ds.scanning)
            FreeImageBuffer();
        return rc;
    }
    default: return FailBox(TWCC_BADPROTOCOL, 7);
    }
}

TW_UINT16 CapabilityHandler(const Triplet& t)
{
    if (!t.pData)
        return Fail(TWCC_BADVALUE);
    // The condition is lent to the capability code and copied back, so an earlier code survives
    // unless that code replaces it.
    g_ds.caps.condition = g_ds.DSStatus.ConditionCode;
    const TW_UINT16 rc = CapabilityMsg(g_ds.caps, t.MSG, *static_cast<TW_CAPABILITY*>(t.pData));
    g_ds.DSStatus.ConditionCode = g_ds.caps.condition;
    return rc;
}

TW_UINT16 StatusMsg(const Triplet& t)
{
    Log("StatusMsg");
    if (t.MSG != MSG_GET || !t.pData)
        return FailBox(TWCC_BADPROTOCOL, 14);
    std::memcpy(t.pData, &g_ds.DSStatus, sizeof(TW_STATUS));
    // Reading the status clears it: a second read in a row gives TWCC_SUCCESS.
    g_ds.DSStatus.ConditionCode = TWCC_SUCCESS;
    return TWRC_SUCCESS;
}

bool FeederHasPaper()
{
    return g_ds.link.CheckADF(1, true) == 1;
}

// Drops the delivered page and scans the next one if the feeder has paper. XferCount ends as -1
// when another page is ready and 0 when none is.
TW_UINT16 EndXfer()
{
    EndTransferState();
    FreeImageBuffer();
    const HWND dlg = g_ds.hImageDlg;
    if (dlg && g_ds.link.bADFLoad && g_ds.dlg.gnAdfFunc != 0 && !FeederHasPaper()) {
        g_ds.dlg.gnAdfFunc = 1;
        ClickFeederButton(dlg);
    }
    g_ds.XferCount = 0;
    if (dlg) {
        if (g_ds.dlg.gnAdfFunc == 2 && FeederHasPaper()) {
            // A limit of one image ends the job here even with paper left; any other limit goes on
            // to scan.
            g_ds.XferCount = g_ds.caps.capn.XferCount == 1 ? 0 : -1;
            if (g_ds.XferCount == -1) {
                if (ScanImage(dlg) == 0)
                    g_ds.DSState = kXferReady;
                else
                    g_ds.XferCount = 0;
            }
        }
    } else if (g_ds.link.bADFLoad && FeederHasPaper()) {
        // Without the dialog the feeder's next page is scanned at once, as the dialog does.
        g_ds.XferCount = -1;
        // No MSG_XFERREADY is sent for a following page; the application learns of it from the
        // pending count.
        if (ScanImage(g_ds.hAppWnd) == 0)
            g_ds.DSState = kXferReady;
        else
            g_ds.XferCount = 0;
    } else {
        g_ds.link.LoadADF(false);
    }
    // The range test keeps a source that was disabled or closed meanwhile from being raised back
    // to kEnabled.
    if (g_ds.XferCount == 0 && InStates(kXferReady, kTransferring))
        g_ds.DSState = kEnabled;
    return TWRC_SUCCESS;
}

TW_UINT16 PendingXferMsg(const Triplet& t)
{
    auto* pending = static_cast<TW_PENDINGXFERS*>(t.pData);
    TW_UINT16 rc;
    switch (t.MSG) {
    case MSG_GET:
        if (InStates(kOpen, kTransferring)) {
            g_ds.XferCount = 0;
            rc = TWRC_SUCCESS;
        } else {
            rc = FailBox(TWCC_SEQERROR, 15);
        }
        break;
    case MSG_ENDXFER: rc = EndXfer(); break;
    case MSG_RESET:
        // Gives up the current page and any that would follow, but leaves the source enabled.
        if (InStates(kXferReady, kTransferring)) {
            g_ds.link.LoadADF(false);
            g_ds.XferCount = 0;
            EndTransferState();
            FreeImageBuffer();
            g_ds.DSState = kEnabled;
            rc = TWRC_SUCCESS;
        } else {
            rc = FailBox(TWCC_SEQERROR, 15);
        }
        break;
    default: rc = FailBox(TWCC_BADPROTOCOL, 15); break;
    }
    if (pending)
        pending->Count = TW_UINT16(g_ds.XferCount);
    return rc;
}

TW_UINT16 SetupMemXferMsg(const Triplet& t)
{
    Log("SetupMemXferMsg");
    if (!InStates(kOpen, kXferReady))
        return FailBox(TWCC_SEQERROR, 18);
    if (t.MSG < MSG_GET || t.MSG > MSG_GETDEFAULT || !t.pData)
        return FailBox(TWCC_BADPROTOCOL, 18);
    auto* setup = static_cast<TW_SETUPMEMXFER*>(t.pData);
    const DWORD row = g_ds.store.wOneLineByte;
    // The minimum is one full scan buffer, the maximum one row more: 100 rows of 1000 bytes give
    // 100000 and 101000. The DWORD casts keep such products from being computed in a narrower
    // type.
    setup->MinBufSize = DWORD(g_ds.store.wRetLineNo) * row;
    setup->MaxBufSize = DWORD(g_ds.store.wRetLineNo + 1) * row;
    setup->Preferred = 65535;
    return TWRC_SUCCESS;
}

TW_UINT16 SetupFileXferMsg(const Triplet&)
{
    Log("SetUpFileMsg");
    // Refused in any state; the state only decides which code is given.
    return FailBox(InStates(kOpen, kXferReady) ? TWCC_BADPROTOCOL : TWCC_SEQERROR, 19);
}

TW_UINT16 XferGroupMsg(const Triplet& t)
{
    Log("XferGroupMsg");
    if (!InStates(kOpen, kXferReady))
        return FailBox(TWCC_SEQERROR, 20);
    if (!((t.MSG >= MSG_GET && t.MSG <= MSG_GETDEFAULT) || t.MSG == MSG_RESET) || !t.pData)
        return FailBox(TWCC_BADPROTOCOL, 20);
    const TW_UINT32 group = DG_IMAGE;
    std::memcpy(t.pData, &group, sizeof group);
    return TWRC_SUCCESS;
}

// This and the next four adapt the image group's functions to the Handler signature; those
// functions make their own state checks.
TW_UINT16 ImageInfo(const Triplet& t)
{
    return ImageInfoMsg(t.MSG, t.pData);
}
TW_UINT16 ImageLayout(const Triplet& t)
{
    return ImageLayoutMsg(t.MSG, t.pData);
}
TW_UINT16 ImageMemXfer(const Triplet& t)
{
    return ImageMemXferMsg(t.MSG, t.pData);
}
TW_UINT16 ImageNativeXfer(const Triplet& t)
{
    return ImageNativeXferMsg(t.MSG, t.pData);
}
TW_UINT16 ImageFileXfer(const Triplet& t)
{
    return ImageFileXferMsg(t.MSG, t.pData);
}

constexpr MapRow ControlMap[] = {
    {DAT_IDENTITY, IdentityMsg},
    {DAT_USERINTERFACE, InterfaceMsg},
    {DAT_CAPABILITY, CapabilityHandler},
    {DAT_STATUS, StatusMsg},
    {DAT_PENDINGXFERS, PendingXferMsg},
    {DAT_SETUPMEMXFER, SetupMemXferMsg},
    {DAT_SETUPFILEXFER, SetupFileXferMsg},
    {DAT_XFERGROUP, XferGroupMsg},
    {0, nullptr},
};

constexpr MapRow ImageMap[] = {
    {DAT_IMAGEINFO, ImageInfo},         {DAT_IMAGELAYOUT, ImageLayout},
    {DAT_IMAGEMEMXFER, ImageMemXfer},   {DAT_IMAGENATIVEXFER, ImageNativeXfer},
    {DAT_IMAGEFILEXFER, ImageFileXfer}, {0, nullptr},
};

TW_UINT16 Dispatch(const Triplet& t, const MapRow* map, TW_UINT16 dat)
{
    for (const MapRow* row = map; row->pFunc; ++row)
        if (row->ID == dat)
            return row->pFunc(t);
    // A DAT without a row fails without a box.
    return Fail(TWCC_BADPROTOCOL);
}

} // namespace

void Log(const char* name)
{
    if (g_ds.log.started())
        g_ds.log.Entry(name);
}

void NotifyXferReady()
{
    Log("NotifyXferReady");
    // State and transfer are reset before the call out, because the application may begin its
    // transfer inside the notification.
    g_ds.DSState = kXferReady;
    g_ds.xfer = {};
    if (auto entry = DsmEntry())
        entry(&g_ds.dsIdentity, &g_ds.appIdentity, DG_CONTROL, DAT_NULL, MSG_XFERREADY, nullptr);
}

// Only asks the application to close; changing the state is left to the caller.
void NotifyCloseDSReq()
{
    Log("NotifyCloseDSReq");
    if (auto entry = DsmEntry())
        entry(&g_ds.dsIdentity, &g_ds.appIdentity, DG_CONTROL, DAT_NULL, MSG_CLOSEDSREQ, nullptr);
}

void DS_Error(int wID, TW_UINT16 condition)
{
    Log("DS_ERROR");
    if (condition == TWCC_BADPROTOCOL)
        return;
    static const char* const kTexts[] = {
        "Success message from detailed error request ??",
        "Bummer error.",
        "Low Memory Condition encountered, free up some memory and try again.",
        "No Data Source found error.",
        "Source is connected to max possible apps.",
        "An operation error just occurred.",
        "Bad capabilities error.",
    };
    char text[256] = {};
    // If the string is not found, text stays empty and the box shows the tail alone.
    LoadString(g_ds.hDSInst, WORD(wID), text, sizeof text);
    const char* tail = "Unknown Error value in condition code.";
    if (condition <= 6)
        tail = kTexts[condition];
    else if (condition == TWCC_SEQERROR)
        tail = "DG DAT MSG is out of expected sequence.";
    else if (condition >= 13 && condition <= 15)
        tail = "";
    else if (condition == 16)
        tail = "Bad value1 error.";
    else if (condition == 17)
        tail = "Bad value2 error.";
    // strncat adds its null beyond the count, hence the -1: after 200 characters, 55 more fit into
    // the 256.
    std::strncat(text, tail, sizeof text - std::strlen(text) - 1);
    MessageBox(g_ds.hAppWnd, text, "Quarn Brightdesk Source", MB_OK);
}

} // namespace k3500t

using namespace k3500t;

extern "C" TW_UINT16 DS_ENTRY(pTW_IDENTITY pOrigin, TW_UINT32 DG, TW_UINT16 DAT, TW_UINT16 MSG, TW_MEMREF pData)
{
    const Triplet t{pOrigin, DG, DAT, MSG, pData};
    // Answered ahead of the identity checks, so that a caller refused below can still read why.
    if (DG == DG_CONTROL && DAT == DAT_STATUS && MSG == MSG_GET)
        return Dispatch(t, ControlMap, DAT);
    if (!pOrigin)
        return Fail(TWCC_BADVALUE);
    // With Id 7 open, a call from Id 9 stops here; before any open the stored Id is 0 and the test
    // is skipped.
    if (g_ds.appIdentity.Id != 0 && pOrigin->Id != g_ds.appIdentity.Id)
        return Fail(TWCC_MAXCONNECTIONS);
    if (MSG == MSG_PROCESSEVENT) {
        auto* event = static_cast<TW_EVENT*>(pData);
        // The application passes its window messages through here. One the dialog consumes returns
        // TWRC_DSEVENT, telling the application not to dispatch it again.
        if (event && g_ds.hImageDlg && event->pEvent &&
            IsDialogMessage(g_ds.hImageDlg, static_cast<::MSG*>(event->pEvent))) {
            // Stays MSG_NULL because the notifications go through the manager's entry, not through
            // events.
            event->TWMessage = MSG_NULL;
            return TWRC_DSEVENT;
        }
        return TWRC_NOTDSEVENT;
    }
    // Image calls start with a cleared condition; control calls keep the old one until it is read
    // or replaced.
    if (DG != DG_CONTROL && DAT != DAT_STATUS)
        g_ds.DSStatus.ConditionCode = TWCC_SUCCESS;
    if (DG == DG_CONTROL)
        return Dispatch(t, ControlMap, DAT);
    if (DG == DG_IMAGE)
        return Dispatch(t, ImageMap, DAT);
    return Fail(TWCC_BADPROTOCOL);
}
