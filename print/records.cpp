// The print parameter record: making one for the default printer, freeing it, replacing it through Printer
// Setup, its calibration block, the printer entries of WIN.INI and the printer context a record names.
#include "prt.h"

#include <cstring>

using namespace prt;

// Builds a print parameter record and its calibration block as two global memory blocks, joined by
// the handle in the record's hCalibration. Default setup takes the printer from WIN.INI, Printer
// Setup swaps the caller's record for a new one, and the parameter dialog edits a locked record in
// place. The entry points first pass EntryCheck, and the two that open a dialog also hold the busy
// flag until they return. Library().lastRecord follows the record handed out last.
HGLOBAL QIV_PRT_SETUPDEFPRT()
{
    if (!EntryCheck())
        return {};
    char entry[kPrinterEntryBytes] = {};
    GetProfileString("windows", "device", "", entry, sizeof entry);
    if (!entry[0])
        return {};
    const PrinterEntry printer = SplitEntry(entry, false);
    const HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(PRTPARAM));
    const HGLOBAL calib = NewCalibration(CALIB_NONE);
    auto* p = record ? static_cast<PRTPARAM*>(GlobalLock(record)) : nullptr;
    if (!p || !calib) {
        Message(MSG_NOMEMORY);
        if (record)
            GlobalFree(record);
        if (calib)
            GlobalFree(calib);
        return {};
    }
    CopyBounded(p->szPort, sizeof p->szPort, printer.port);
    CopyBounded(p->szDriver, sizeof p->szDriver, printer.driver);
    CopyBounded(p->szDevice, sizeof p->szDevice, printer.device);
    p->wEnvKind = PRT_ENV_NONE;
    p->cbEnv = 0;
    p->bCenter = 0;
    p->wSizeMode = PRT_SIZE_ACTUAL;
    p->wHalftone = PRT_HT_DEFAULT;
    p->wThreshold = 50;
    p->wReserved = 0;
    p->hCalibration = calib.value();
    p->fGamma = 1.0f;
    GlobalUnlock(record);
    Library().lastRecord = record;
    return record;
}

void QIV_PRT_FREEPRT(HGLOBAL* lphPrt)
{
    if (!EntryCheck() || !lphPrt || !*lphPrt)
        return;
    if (const auto* p = static_cast<const PRTPARAM*>(GlobalLock(*lphPrt))) {
        // The calibration handle is copied out while the record is locked, because the pointer
        // must not be used after the unlock and the handle would be lost with the record.
        const HGLOBAL calib{p->hCalibration};
        GlobalUnlock(*lphPrt);
        if (calib)
            GlobalFree(calib);
    }
    GlobalFree(*lphPrt);
    // Cleared so that the library does not keep the handle of a freed record.
    if (Library().lastRecord == *lphPrt)
        Library().lastRecord = {};
}

BOOL QIV_PRT_SETUPPRT(HWND owner, HGLOBAL* lphPrt)
{
    if (!EntryCheck() || !lphPrt)
        return FALSE;
    BusyScope busy;
    if (!busy)
        return FALSE;
    const HGLOBAL previous = *lphPrt;
    // The low word is 1 and the high word carries the old record's handle, or 0 when the caller
    // has none. Without a new record the caller's old one stays valid, and the answer is still
    // TRUE.
    const HGLOBAL result = RunPrinterSetup(owner, MAKELONG(1, previous.value()));
    if (!result)
        return previous ? TRUE : FALSE;
    // The new record took over the calibration block, so only the caller's old block goes.
    if (previous)
        GlobalFree(previous);
    *lphPrt = result;
    Library().lastRecord = result;
    return TRUE;
}

BOOL QIV_PRT_GETPRTPARAM(HWND owner, HGLOBAL hPrt)
{
    if (!EntryCheck())
        return FALSE;
    if (!hPrt) {
        Message(MSG_NODEFAULT);
        return FALSE;
    }
    BusyScope busy;
    if (!busy)
        return FALSE;
    // The record stays locked while the dialog runs, since the dialog works on it by reference.
    auto* record = static_cast<PRTPARAM*>(GlobalLock(hPrt));
    if (!record)
        return FALSE;
    const int r = RunPrintParameter(owner, *record);
    GlobalUnlock(hPrt);
    return r == 1;
}
