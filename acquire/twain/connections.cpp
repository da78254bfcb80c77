// The glue's exports: selecting a source, opening one with its user interface, passing it the application's
// messages and closing the connection.
#include "glue.h"

#include <cstring>

namespace glue {

namespace {

// Keeps one record per window with an open source and takes it through opening, transfers and
// closing. QIV_TWN_ACQUIRE opens the source manager and the source, settles the transfer mechanism
// and enables the source's user interface. From then on the window's messages must pass through
// QIV_TWN_PROCESSMESSAGE, because the source's ready and close notices come back as the result of
// that call. CloseConnection undoes the steps and frees the record, so a pointer to a connection
// is dead after it.
tagTwnConnection* g_head = nullptr;

void InsertConnection(tagTwnConnection* c)
{
    c->pNext = g_head;
    g_head = c;
}

void RemoveConnection(tagTwnConnection* c)
{
    // Walking by the address of each link lets the head and a later record be unlinked by the same
    // assignment.
    for (tagTwnConnection** p = &g_head; *p; p = &(*p)->pNext)
        if (*p == c) {
            *p = c->pNext;
            break;
        }
    delete c;
}

// The transfer mechanism the source offers: memory when any value is 2, else native.
BYTE NegotiateMechanism(tagTwnConnection* c)
{
    // With MSG_GET the source allocates the container and the caller has to free it, hence the
    // GlobalFree below.
    TW_CAPABILITY cap{ICAP_XFERMECH, TWON_DONTCARE16, nullptr};
    BYTE mechanism = TWSX_NATIVE;
    if (CallDSM(&c->appIdentity, &c->srcIdentity, DG_CONTROL, DAT_CAPABILITY, MSG_GET, &cap) == TWRC_SUCCESS &&
        cap.hContainer) {
        const DWORD size = GlobalSize(cap.hContainer);
        if (auto* bytes = static_cast<const BYTE*>(GlobalLock(cap.hContainer))) {
            auto item = [&](const BYTE* p, TW_UINT16 type) -> DWORD {
                DWORD v = 0;
                // Copies only the item's own width into the low bytes of a zeroed DWORD, so a
                // value of 2 compares equal whether it came in one, two or four bytes.
                std::memcpy(&v, p,
                            type == TWTY_INT8 || type == TWTY_UINT8     ? 1
                            : type == TWTY_INT32 || type == TWTY_UINT32 ? 4
                                                                        : 2);
                return v;
            };
            auto itemSize = [](TW_UINT16 type) -> DWORD {
                return type == TWTY_INT8 || type == TWTY_UINT8 ? 1 : type == TWTY_INT32 || type == TWTY_UINT32 ? 4 : 2;
            };
            if (cap.ConType == TWON_ONEVALUE && size >= sizeof(TW_ONEVALUE)) {
                TW_ONEVALUE one;
                std::memcpy(&one, bytes, sizeof one);
                if (item(bytes + 2, one.ItemType) == TWSX_MEMORY)
                    mechanism = TWSX_MEMORY;
            } else if (cap.ConType == TWON_ENUMERATION && size >= sizeof(TW_ENUMERATION)) {
                TW_ENUMERATION e;
                std::memcpy(&e, bytes, sizeof e);
                const DWORD step = itemSize(e.ItemType);
                // An item is read only if it ends inside the block, so a NumItems larger than the
                // container really holds just ends the loop early.
                for (std::size_t i = 0; i < e.NumItems && sizeof e + (i + 1) * step <= size; ++i)
                    if (item(bytes + sizeof e + i * step, e.ItemType) == TWSX_MEMORY)
                        mechanism = TWSX_MEMORY;
            }
            GlobalUnlock(cap.hContainer);
        }
        GlobalFree(cap.hContainer);
    }
    const HGLOBAL one = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(TW_ONEVALUE));
    if (one) {
        if (auto* value = static_cast<TW_ONEVALUE*>(GlobalLock(one))) {
            value->ItemType = TWTY_UINT16;
            value->Item = mechanism;
            GlobalUnlock(one);
        }
        TW_CAPABILITY set{ICAP_XFERMECH, TWON_ONEVALUE, one};
        CallDSM(&c->appIdentity, &c->srcIdentity, DG_CONTROL, DAT_CAPABILITY, MSG_SET, &set);
        GlobalFree(one);
    }
    return mechanism;
}

} // namespace

tagTwnConnection* FindConnection(HWND hwnd)
{
    for (tagTwnConnection* c = g_head; c; c = c->pNext)
        if (c->hwnd == hwnd)
            return c;
    return nullptr;
}

// The source has to be disabled before it is closed, and closed before its manager. The window is
// not notified here; CloseRequested does that.
void CloseConnection(tagTwnConnection* c)
{
    TW_USERINTERFACE ui{FALSE, FALSE, HANDLE(c->hwnd.value())};
    CallDSM(&c->appIdentity, &c->srcIdentity, DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui);
    CallDSM(&c->appIdentity, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &c->srcIdentity);
    CloseSourceManager(&c->appIdentity, c->hwnd);
    RemoveConnection(c);
}

void CloseRequested(tagTwnConnection* c)
{
    // A request that arrives while an image is being transferred waits for the transfer's end.
    if (Transferring()) {
        // The transfer loop still uses c, so freeing it now would pull it away;
        // QIV_TWN_PROCESSMESSAGE repeats the request once the loop has returned.
        c->closeAsked = true;
        return;
    }
    // Both values are copied because CloseConnection frees c. The window hears of it last, when
    // the record is gone and it may acquire again.
    const HWND hwnd = c->hwnd;
    const WORD notify = c->wNotifyMsg;
    CloseConnection(c);
    SendMessage(hwnd, notify, TWN_CLOSED, 0);
}

} // namespace glue

using namespace glue;

extern "C" WORD QIV_TWN_SELECTSOURCE(TWNAPPINFO* info)
{
    if (!info)
        return 0;
    if (tagTwnConnection* c = FindConnection(info->hwnd)) {
        Message(IDS_TWN_SOURCEOPEN, static_cast<LPCSTR>(c->srcIdentity.ProductName));
        return WORD(BringWindowToTop(c->hwndActive));
    }
    CopyNames(*info);
    if (!OpenSourceManager(info->hwnd))
        return 0xFFFF;
    // The user chooses into a copy, so a cancelled dialog leaves CurrentSource as it was.
    TW_IDENTITY scratch{};
    CallDSM(&AppIdentity(), nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &scratch);
    if (CallDSM(&AppIdentity(), nullptr, DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &scratch) == TWRC_SUCCESS)
        CurrentSource() = scratch;
    return CloseSourceManager(nullptr, info->hwnd) ? 1 : 0;
}

extern "C" WORD QIV_TWN_ACQUIRE(TWNAPPINFO* info)
{
    if (!info)
        return 0;
    if (tagTwnConnection* c = FindConnection(info->hwnd)) {
        // A window has one connection at most: a second call only changes the parameter sent with
        // later images and raises the active window.
        c->wNotifyParam = info->wNotifyParam;
        BringWindowToTop(c->hwndActive);
        return 1;
    }
    CopyNames(*info);
    if (!OpenSourceManager(info->hwnd))
        return 0;
    // An empty identity opens the default source, the one chosen last.
    TW_IDENTITY& source = CurrentSource();
    source.Id = 0;
    source.ProductName[0] = 0;
    if (CallDSM(&AppIdentity(), nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source) != TWRC_SUCCESS) {
        Message(IDS_TWN_OPENFAILED, static_cast<LPCSTR>(source.ProductName));
        CloseSourceManager(nullptr, info->hwnd);
        return 0;
    }
    auto* c = new tagTwnConnection;
    c->hwnd = info->hwnd;
    // Copied after MSG_OPENDS, so the record keeps the identity as opened even when another
    // window's acquire overwrites CurrentSource.
    c->appIdentity = AppIdentity();
    c->srcIdentity = source;
    c->wNotifyMsg = info->wNotifyMsg;
    c->wNotifyParam = info->wNotifyParam;
    InsertConnection(c);
    // Capabilities can be set only while the source is open and not yet enabled, so this must come
    // before MSG_ENABLEDS.
    c->bXferMech = NegotiateMechanism(c);
    TW_USERINTERFACE ui{TRUE, FALSE, HANDLE(info->hwnd.value())};
    if (CallDSM(&c->appIdentity, &c->srcIdentity, DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui) != TWRC_SUCCESS) {
        CallDSM(&c->appIdentity, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &c->srcIdentity);
        CloseSourceManager(&c->appIdentity, c->hwnd);
        RemoveConnection(c);
        return 0;
    }
    c->hwndActive = GetActiveWindow();
    return 1;
}

// TRUE means the source consumed the message, and the caller should not dispatch it as well.
extern "C" BOOL QIV_TWN_PROCESSMESSAGE(HWND hwnd, MSG* msg)
{
    tagTwnConnection* c = FindConnection(hwnd);
    if (!c || !msg)
        return FALSE;
    TW_EVENT event{msg, MSG_NULL};
    const TW_UINT16 rc = CallDSM(&c->appIdentity, &c->srcIdentity, DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
    switch (event.TWMessage) {
    case MSG_XFERREADY:
        // A false result means c is already freed, so closeAsked may be read only after true. A
        // notice nested in a running transfer also gets true, but CloseRequested then merely sets
        // the flag again.
        if (TransferImages(c) && c->closeAsked)
            CloseRequested(c);
        break;
    case MSG_CLOSEDSREQ: CloseRequested(c); break;
    default: break;
    }
    return rc == TWRC_DSEVENT;
}

extern "C" WORD QIV_TWN_TERMINATE(HWND hwnd)
{
    tagTwnConnection* c = FindConnection(hwnd);
    if (!c)
        return 0;
    CloseConnection(c);
    return 1;
}
