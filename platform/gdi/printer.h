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
    int depth = 1; // 1 or 24
};

struct PrintService {
    // Describes the printer named by device and port with the settings given (null: its defaults); false when
    // there is no such printer.
    std::function<bool(const std::string& device, const std::string& port, const DEVMODE* settings,
                       PrinterDescription& out)>
        describe;
    // A job starts; returns false when it cannot (SP_ERROR).
    std::function<bool(const std::string& device, const std::string& document, const std::string& output)> begin;
    // A finished page: rows top-down, `stride` bytes apart; 24-bit pixels are blue, green, red, 1-bit pixels
    // one byte each (0 black, 1 white). Returns false when the page could not be taken (SP_OUTOFDISK).
    std::function<bool(int width, int height, int depth, int stride, std::span<const std::uint8_t> pixels)> page;
    std::function<void()> end;
    std::function<void()> abort;
};

// Installs the print service (an empty one removes it).
void SetPrintService(PrintService service);

} // namespace gdi
