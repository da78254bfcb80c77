// The printer devices as drawing sees them. A print service registers itself here; printer contexts then draw
// each page into a pixmap at the printer's resolution and hand finished pages to the service.
#pragma once

#include "win/gdi.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace gdi {

struct PrinterDescription {
    int dpiX = 300;
    int dpiY = 300;
    int widthPixels = 2480; // printable area
    int heightPixels = 3508;
    int offsetX = 0; // of the printable area on the paper
    int offsetY = 0;
    int paperWidthPixels = 2480;
    int paperHeightPixels = 3508;
    int depth = 1;     // of the page the printer draws on: 1 or 24
    int bitsPixel = 0; // what the printer reports as BITSPIXEL; 0 means `depth`
    int paper = 0;     // DMPAPER_* of the sheet, 0 when the service does not say
    int orientation = DMORIENT_PORTRAIT;
};

struct PrintService {
    // Describes the printer named by device and port with the settings given (null: its defaults); false when
    // there is no such printer.
    std::function<bool(const std::string& device, const std::string& port, const DEVMODE* settings,
                       PrinterDescription& out)>
        describe;
    // A job starts on the printer described; returns false when it cannot (SP_ERROR).
    std::function<bool(const std::string& device, const std::string& document, const std::string& output,
                       const PrinterDescription& printer)>
        begin;
    // A finished page: rows top-down, `stride` bytes apart; 24-bit pixels are blue, green, red, 1-bit pixels
    // one byte each (0 black, 1 white). Returns false when the page could not be taken (SP_OUTOFDISK).
    std::function<bool(int width, int height, int depth, int stride, std::span<const std::uint8_t> pixels)> page;
    std::function<void()> end;
    std::function<void()> abort;
};

// Installs the print service that serves printers whose driver has registered none (an empty one removes it).
void SetPrintService(PrintService service);
// A printer driver module registers the service of its printers under its module name (without extension,
// any case). Printer contexts for a driver that has registered nothing load "<driver>.DRV" first, whose
// start-up is expected to register; the module then stays loaded.
void RegisterPrintDriver(const std::string& driver, PrintService service);

} // namespace gdi
