// The print parameter record: making one for the default printer, freeing it, replacing it through Printer
// Setup, its calibration block, the printer entries of WIN.INI and the printer context a record names.
#include "prt.h"

#include <cstring>

namespace prt {

void IdentityCurves(PRTCALIB& calib)
{
    for (auto& curve : calib.curves)
        for (int i = 0; i < 256; ++i)
            curve[i] = static_cast<WORD>(i);
}

HGLOBAL NewCalibration(WORD channel)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(PRTCALIB));
    auto* calib = block ? static_cast<PRTCALIB*>(GlobalLock(block)) : nullptr;
    if (!calib) {
        if (block)
            GlobalFree(block);
        return {};
    }
    calib->wChannel = channel;
    IdentityCurves(*calib);
    GlobalUnlock(block);
    return block;
}

PrinterEntry SplitEntry(const std::string& text, bool addExtension)
{
    PrinterEntry e;
    const std::size_t first = text.find_first_of("=,");
    e.device = text.substr(0, first);
    if (first != std::string::npos) {
        const std::size_t second = text.find(',', first + 1);
        e.driver = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos)
            e.port = text.substr(second + 1);
    }
    if (addExtension && !e.driver.empty() && e.driver.find('.') == std::string::npos)
        e.driver += ".DRV";
    return e;
}

std::string DeviceName(const PRTPARAM& record)
{
    return std::string(record.szDevice, prt::FieldLength(record.szDevice, CCHDEVICENAME + 36));
}

HDC PrinterDC(const PRTPARAM& record, bool information)
{
    std::string driver(record.szDriver, prt::FieldLength(record.szDriver, sizeof record.szDriver));
    driver = driver.substr(0, driver.find('.'));
    const std::string port(record.szPort, prt::FieldLength(record.szPort, sizeof record.szPort));
    const std::string device = DeviceName(record);
    const void* init = record.wEnvKind == PRT_ENV_DEVMODE || record.cbEnv > 0 ? record.szDevice : nullptr;
    const HDC dc = information ? CreateIC(driver.c_str(), device.c_str(), port.c_str(), init)
                               : CreateDC(driver.c_str(), device.c_str(), port.c_str(), init);
    if (!dc)
        Message(MSG_CANNOTPRINT);
    return dc;
}

} // namespace prt

using namespace prt;

HGLOBAL QIV_PRT_SETUPDEFPRT()
{
    if (!EntryCheck())
        return {};
    char entry[109] = {};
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
        const HGLOBAL calib{p->hCalibration};
        GlobalUnlock(*lphPrt);
        if (calib)
            GlobalFree(calib);
    }
    GlobalFree(*lphPrt);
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
