// Printer contexts and print jobs: StartDoc, StartPage, EndPage, EndDoc, AbortDoc, the abort procedure and the
// printer escapes.
#include "printing.h"

#include "export_guard.h"
#include "printer.h"

#include "win/kernel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>

namespace gdi {

namespace {

// Collects what is drawn on a printer context into page pixmaps and hands each finished page to
// the callbacks of a print service. A context finds its service when it is created, by driver name
// or else the general one, and keeps the printer's description and the job's state in dc.job.
// StartDoc sets started, a page call opens a pixmap, EndPage delivers it, and EndDoc or AbortDoc
// clears started again. Escape maps the older printer requests onto the same functions.
// Separately, a table keeps environment blocks by port name.
PrintService& Service()
{
    static PrintService service;
    return service;
}

// Registration and lookup both go through this key, so "laser.drv" and "LASER" meet at the same
// entry, "LASER".
std::string DriverKey(std::string_view driver)
{
    std::string key(driver.substr(0, driver.find('.')));
    if (const size_t slash = key.find_last_of("\\/:"); slash != std::string::npos)
        key.erase(0, slash + 1);
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

std::map<std::string, PrintService>& Drivers()
{
    static std::map<std::string, PrintService> drivers;
    return drivers;
}

// The service of a driver, loading its module when it has not registered yet.
const PrintService* ServiceOf(LPCSTR driver)
{
    if (driver && *driver) {
        const std::string key = DriverKey(driver);
        auto it = Drivers().find(key);
        if (it == Drivers().end() && !key.empty()) {
            const std::string file = key + ".DRV";
            const HINSTANCE module = LoadLibrary(file.c_str());
            // This LoadLibrary reports failure as a value below HINSTANCE_ERROR, not as null. The
            // table is searched again because the iterator from before the load still says end.
            if (module.value() >= HINSTANCE_ERROR)
                it = Drivers().find(key);
        }
        if (it != Drivers().end())
            return &it->second;
    }
    // Reached without a driver name, after a failed load, or when the module registered nothing.
    // The result is never null, but its callbacks may be empty, so callers test each one before
    // using it.
    return &Service();
}

// Reads the device name, the port and the service, so all three have to be set before the call. A
// service without a describe callback counts as an unknown printer.
bool Describe(DeviceContext& dc, const DEVMODE* settings)
{
    const PrintService& s = *dc.job->service;
    return s.describe && s.describe(dc.device, dc.job->port, settings, dc.job->printer);
}

void StartNewPage(DeviceContext& dc)
{
    PrintJob& job = *dc.job;
    job.page = Pixmap(job.printer.widthPixels, job.printer.heightPixels, job.printer.depth);
    // A 1-bit page holds one byte per pixel, where white is 1; at 24 bits white is 0xFF in each
    // colour byte.
    std::fill(job.page.data.begin(), job.page.data.end(), job.printer.depth == 1 ? 1 : 0xFF);
    job.inPage = true;
    job.drawn = false;
    ClipChanged(dc);
}

bool Aborted(DeviceContext& dc, int error)
{
    return dc.job->abortProc && !dc.job->abortProc(dc.handle, error);
}

} // namespace

void SetPrintService(PrintService service)
{
    Service() = std::move(service);
}

void RegisterPrintDriver(const std::string& driver, PrintService service)
{
    if (service.describe)
        Drivers()[DriverKey(driver)] = std::move(service);
    else
        Drivers().erase(DriverKey(driver));
}

HDC CreatePrinterContext(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* devMode, bool information)
{
    if (!driver && !device)
        return HDC{};
    // An information context gets a job and a description as well, but its kind makes PrinterDC
    // refuse it, so it can be queried and not printed on.
    DeviceContext* dc = NewContext(information ? DeviceKind::Information : DeviceKind::Printer);
    if (!dc)
        return HDC{};
    dc->device = device ? device : driver;
    dc->job = std::make_unique<PrintJob>();
    dc->job->port = port ? port : "";
    dc->job->service = ServiceOf(driver);
    if (!Describe(*dc, devMode)) {
        FreeContext(dc);
        return HDC{};
    }
    dc->infoDepth = dc->job->printer.bitsPixel ? dc->job->printer.bitsPixel : dc->job->printer.depth;
    return dc->handle;
}

Pixmap* PageOf(DeviceContext& dc)
{
    return dc.job && dc.job->inPage ? &dc.job->page : nullptr;
}

int PrinterCaps(DeviceContext& dc, int index)
{
    DeviceContext* owner = &dc;
    PrinterDescription p;
    if (owner->job)
        p = owner->job->printer;
    const int depth = p.bitsPixel ? p.bitsPixel : p.depth;
    switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return DT_RASPRINTER;
    // Pixels to millimetres, with 25.4 mm per inch kept in integers as 254 / 10. The division
    // truncates: 2480 pixels at 300 dpi give 629920 / 3000 = 209.
    case HORZSIZE: return static_cast<int>(p.widthPixels * 254L / (p.dpiX * 10L));
    case VERTSIZE: return static_cast<int>(p.heightPixels * 254L / (p.dpiY * 10L));
    case HORZRES: return p.widthPixels;
    case VERTRES: return p.heightPixels;
    case BITSPIXEL: return depth;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return depth == 1 ? 2 : -1;
    case NUMCOLORS: return depth <= 8 ? 1 << depth : -1;
    case CURVECAPS:
    case LINECAPS:
    case POLYGONALCAPS:
    case TEXTCAPS:
    case CLIPCAPS:
    case RASTERCAPS: return DrawingCaps(index);
    // A pixel is 1 / dpiX wide and 1 / dpiY high, so width to height is dpiY to dpiX, hence the
    // crossed fields. At 600 by 300 dpi the pair is 300 and 600: a pixel half as wide as high.
    case ASPECTX: return p.dpiY;
    case ASPECTY: return p.dpiX;
    case ASPECTXY: return static_cast<int>(std::lround(std::sqrt(double(p.dpiX) * p.dpiX + double(p.dpiY) * p.dpiY)));
    case LOGPIXELSX: return p.dpiX;
    case LOGPIXELSY: return p.dpiY;
    default: return 0;
    }
}

} // namespace gdi

using namespace gdi;

namespace {

DeviceContext* PrinterDC(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc && dc->kind == DeviceKind::Printer && dc->job ? dc : nullptr;
}

// A call within a started job, on a page that is begun first when none is open.
template <class Work>
int OnPage(HDC hdc, Work&& work)
{
    return edge::Guarded(
        [&]() -> int {
            DeviceContext* dc = PrinterDC(hdc);
            if (!dc || !dc->job->started)
                return SP_ERROR;
            // Opening on demand means that EndPage without a StartPage delivers a blank page, and
            // that StartPage has nothing left to do itself. A page already open is kept with its
            // drawing.
            if (!dc->job->inPage)
                StartNewPage(*dc);
            return work(*dc);
        },
        [] { return SP_ERROR; });
}

} // namespace

int StartDoc(HDC hdc, const DOCINFO* doc)
{
    return edge::Guarded(
        [&]() -> int {
            DeviceContext* dc = PrinterDC(hdc);
            if (!dc || dc->job->started)
                return SP_ERROR;
            const std::string name = doc && doc->lpszDocName ? doc->lpszDocName : "";
            // Without an output name the job goes to the port the context was created with.
            const std::string output = doc && doc->lpszOutput ? doc->lpszOutput : dc->job->port;
            const PrintService& s = *dc->job->service;
            if (!s.begin || !s.begin(dc->device, name, output, dc->job->printer))
                return SP_ERROR;
            dc->job->started = true;
            dc->job->failed = false;
            return 1;
        },
        [] { return SP_ERROR; });
}

int StartPage(HDC hdc)
{
    return OnPage(hdc, [](DeviceContext&) { return 1; });
}

// Asks the abort procedure first, then delivers the page. A cancelled or refused page ends the
// whole job through AbortDoc, so the caller needs a new StartDoc afterwards.
int EndPage(HDC hdc)
{
    return OnPage(hdc, [&](DeviceContext& dc) {
        if (Aborted(dc, 0)) {
            AbortDoc(hdc);
            return SP_APPABORT;
        }
        PrintJob& job = *dc.job;
        const PrintService& s = *job.service;
        const bool ok =
            s.page && s.page(job.page.width, job.page.height, job.page.depth, job.page.stride, job.page.data);
        // Closed whatever the service answered, so the same page cannot be delivered twice.
        job.inPage = false;
        job.page = Pixmap();
        ClipChanged(dc);
        if (!ok) {
            AbortDoc(hdc);
            return SP_OUTOFDISK;
        }
        return 1;
    });
}

// Delivers a page that is still open before closing the job. When the page is cancelled or
// refused, EndPage has already aborted the job, so its error is passed on and the end callback is
// not called.
int EndDoc(HDC hdc)
{
    DeviceContext* dc = PrinterDC(hdc);
    if (!dc || !dc->job->started)
        return SP_ERROR;
    if (dc->job->inPage) {
        const int r = EndPage(hdc);
        if (r < 0)
            return r;
    }
    dc->job->started = false;
    if (dc->job->service->end)
        dc->job->service->end();
    return 1;
}

// Drops the open page undelivered. Since started is cleared before the service is told, a repeated
// call returns SP_ERROR and the abort callback runs at most once per job.
int AbortDoc(HDC hdc)
{
    DeviceContext* dc = PrinterDC(hdc);
    if (!dc || !dc->job->started)
        return SP_ERROR;
    dc->job->started = false;
    dc->job->inPage = false;
    dc->job->page = Pixmap();
    ClipChanged(*dc);
    if (dc->job->service->abort)
        dc->job->service->abort();
    return 1;
}

int SetAbortProc(HDC hdc, ABORTPROC proc)
{
    DeviceContext* dc = PrinterDC(hdc);
    if (!dc)
        return SP_ERROR;
    // Neither EndDoc nor AbortDoc resets the procedure, so it also serves later jobs on this
    // context; null switches the question off.
    dc->job->abortProc = proc;
    return 1;
}

int Escape(HDC hdc, int escape, int inputSize, const void* input, void* output)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return SP_ERROR;
    const bool printer = dc->kind == DeviceKind::Printer && dc->job;
    auto supported = [&](int e) {
        switch (e) {
        case QUERYESCSUPPORT:
        case GETTECHNOLOGY: return true;
        case NEWFRAME:
        case ABORTDOC:
        case SETABORTPROC:
        case STARTDOC:
        case ENDDOC:
        case GETPHYSPAGESIZE:
        case GETPRINTINGOFFSET:
        case GETSCALINGFACTOR:
        case SET_BOUNDS:
        case SETCOPYCOUNT: return printer;
        default: return false;
        }
    };
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (!input || inputSize < 2)
            return 0;
        WORD which;
        std::memcpy(&which, input, 2);
        return supported(which) ? 1 : 0;
    }
    case GETTECHNOLOGY:
        if (output) {
            // The escape gives no size for its output; the text is one of two fixed ones.
            const std::string_view technology = printer ? "Raster Printer" : "Raster Display";
            // The view's data is copied without a terminator, hence the separate zero. The
            // caller's buffer must hold 15 bytes, 14 of text and the zero.
            std::memcpy(output, technology.data(), technology.size());
            static_cast<char*>(output)[technology.size()] = '\0';
        }
        return 1;
    default: break;
    }
    // From here on dc->job is known to exist; the cases below use it unchecked.
    if (!printer || !supported(escape))
        return 0;
    switch (escape) {
    case STARTDOC: {
        std::string name;
        // The name need not be terminated within inputSize, so the scan stops at a zero or at the
        // given length, whichever comes first.
        if (input && inputSize > 0)
            name.assign(static_cast<const char*>(input), strnlen(static_cast<const char*>(input), inputSize));
        DOCINFO doc{static_cast<int>(sizeof(DOCINFO)), name.c_str(), nullptr};
        const int r = StartDoc(hdc, &doc);
        // The escapes have no request that only begins a page: the first one opens with the job,
        // and NEWFRAME opens each following one.
        if (r > 0)
            StartPage(hdc);
        return r > 0 ? 1 : r;
    }
    case NEWFRAME: {
        const int r = EndPage(hdc);
        if (r < 0)
            return r;
        return StartPage(hdc);
    }
    case ENDDOC: {
        // The page that the last NEWFRAME began is printed only when something was drawn on it.
        if (dc->job->inPage && !dc->job->drawn) {
            // Draw, NEWFRAME, draw, NEWFRAME, ENDDOC thus prints two pages and not a blank third.
            // With inPage cleared, EndDoc skips EndPage.
            dc->job->inPage = false;
            dc->job->page = Pixmap();
        }
        return EndDoc(hdc);
    }
    case ABORTDOC: return AbortDoc(hdc);
    case SETABORTPROC: {
        // For this escape the input pointer is itself the procedure, not the address of a variable
        // holding it.
        return SetAbortProc(hdc, reinterpret_cast<ABORTPROC>(const_cast<void*>(input)));
    }
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET:
    case GETSCALINGFACTOR: {
        if (!output)
            return 0;
        const PrinterDescription& p = dc->job->printer;
        // GETSCALINGFACTOR returns these zeros as they are: the factors are powers of two, so 0
        // means a scale of 1.
        POINT16 r{0, 0};
        if (escape == GETPHYSPAGESIZE)
            r = {static_cast<std::int16_t>(p.paperWidthPixels), static_cast<std::int16_t>(p.paperHeightPixels)};
        else if (escape == GETPRINTINGOFFSET)
            r = {static_cast<std::int16_t>(p.offsetX), static_cast<std::int16_t>(p.offsetY)};
        std::memcpy(output, &r, sizeof r);
        return 1;
    }
    case SET_BOUNDS: return 1; // the page is drawn whole; the bounds are a hint
    case SETCOPYCOUNT:
        if (output && input && inputSize >= 2)
            std::memcpy(output, input, 2);
        return 1;
    default: return 0;
    }
}

namespace {

// Old-style driver environments, kept per port (case-blind) for the life of the desktop.
std::map<std::string, std::vector<BYTE>>& Environments()
{
    static std::map<std::string, std::vector<BYTE>> store;
    return store;
}

std::string PortKey(LPCSTR port)
{
    std::string key = port ? port : "";
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

} // namespace

// A null buffer asks for the stored size. Otherwise at most size bytes are copied and their number
// returned; a port without a block gives 0.
int GetEnvironment(LPCSTR port, void* environment, UINT size)
{
    return edge::Guarded(
        [&]() -> int {
            auto it = Environments().find(PortKey(port));
            if (it == Environments().end())
                return 0;
            if (!environment)
                return static_cast<int>(it->second.size());
            const size_t n = std::min<size_t>(size, it->second.size());
            std::memcpy(environment, it->second.data(), n);
            return static_cast<int>(n);
        },
        [] { return 0; });
}

int SetEnvironment(LPCSTR port, const void* environment, UINT size)
{
    return edge::Guarded(
        [&]() -> int {
            if (!port)
                return -1;
            // Tested before the pointer, because deleting a port's block needs no data and may
            // come with a null environment.
            if (size == 0) {
                Environments().erase(PortKey(port));
                return 0;
            }
            if (!environment)
                return -1;
            const BYTE* p = static_cast<const BYTE*>(environment);
            Environments()[PortKey(port)].assign(p, p + size);
            return static_cast<int>(size);
        },
        [] { return -1; });
}
