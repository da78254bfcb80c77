// The glue's state: the source manager it loaded, the application identity, the open connections and the one
// transfer that runs at a time.
#pragma once

#include <twain.h>
#include <windows.h>

#include "qivmms.h"
#include "qivtwn.h"

#include <cstdint>
#include <vector>

extern "C" {
BOOL LibMain(HINSTANCE instance, WORD, LPSTR);
int WEP(int);
}

namespace glue {

extern HINSTANCE g_instance;

// One window with an open source.
struct tagTwnConnection {
    HWND hwnd{};
    TW_IDENTITY appIdentity{};
    TW_IDENTITY srcIdentity{};
    WORD wNotifyMsg = 0;
    WORD wNotifyParam = 0;
    BYTE bXferMech = 0;
    HWND hwndActive{};
    bool closeAsked = false; // the source asked to be closed while a transfer ran
    tagTwnConnection* pNext = nullptr;
};

// The application identity and the source chosen last.
TW_IDENTITY& AppIdentity();
TW_IDENTITY& CurrentSource();
void CopyNames(const TWNAPPINFO& info);

// The source manager, counted: opened once per caller, freed when the count returns to 0.
bool OpenSourceManager(HWND parent);
bool CloseSourceManager(TW_IDENTITY* identity, HWND parent);
// A triplet to the source manager (dest 0) or to a source through it; TWRC_FAILURE when it is not loaded.
TW_UINT16 CallDSM(TW_IDENTITY* origin, TW_IDENTITY* dest, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, void* data);

tagTwnConnection* FindConnection(HWND hwnd);
// Disables and closes the source, closes the source manager and removes the record.
void CloseConnection(tagTwnConnection* c);
// The source asked to be closed: the connection closes (after a running transfer) and the window learns of it.
void CloseRequested(tagTwnConnection* c);

// Runs the transfers of a MSG_XFERREADY; closes the connection on failure (then c is gone). True when the
// connection is still open afterwards.
bool TransferImages(tagTwnConnection* c);
// Whether a transfer is running (a close request then waits for its end).
bool Transferring();

// Messages of the library's string table, shown by the prefix convention with caption string 140 and the active
// window as owner.
int Message(WORD id, ...);

// Writing strips of a memory transfer into the image being filled.
struct StripTarget {
    MHANDLE image = 0;
    TW_IMAGEINFO info{};
    long highestRow = 0; // rows written, from the top
    int plane = 0;       // planar RGB: 0 red, 1 green, 2 blue
};
// False after its message (160 to 163): the transfer fails.
bool WriteStrip(StripTarget& target, const TW_IMAGEMEMXFER& strip, size_t bufferLength);

// A new image from the source's image information (memory transfers); 0 after message 144 or a failure
// result after the image memory manager's message.
MHANDLE MakeImage(tagTwnConnection* c, const TW_IMAGEINFO& info);
// A new image from a packed DIB of a native transfer, resolution from info; 0 after its message.
MHANDLE DibToImage(HGLOBAL dib, const TW_IMAGEINFO& info);

} // namespace glue
