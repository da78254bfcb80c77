// What the print dialogs and the engine share of records: calibration blocks, the printer entries of WIN.INI and
// the printer context a record names.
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

void CopyBounded(char* out, std::size_t size, const std::string& text)
{
    if (size == 0)
        return;
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = text[i];
    out[n] = '\0';
}

} // namespace prt
