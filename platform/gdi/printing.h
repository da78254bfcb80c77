// Printer contexts: a page the printer draws on, and the job that hands finished pages to the print service.
#pragma once

#include "dc.h"
#include "printer.h"

namespace gdi {

struct PrintJob {
    const PrintService* service = nullptr; // of the printer's driver
    PrinterDescription printer;
    std::string port;
    ABORTPROC abortProc = nullptr;
    bool started = false;
    bool inPage = false;
    bool failed = false;
    bool drawn = false; // something was drawn on the page
    Pixmap page;
};

HDC CreatePrinterContext(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* devMode, bool information);
int PrinterCaps(DeviceContext& dc, int index);
// The page being drawn, or null outside a page.
Pixmap* PageOf(DeviceContext& dc);

} // namespace gdi
