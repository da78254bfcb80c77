// Printing in tests: images to print, the PDF printer's settings and output folder, and pages rendered back.
#pragma once

#include "qivprt.h"
#include "rendered_pdf.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace prttest {

using Rgb = pictorix_test::Rgb;
using Page = pictorix_test::RenderedPage;

// The bounding box of the pixels that are not white, right and bottom exclusive; empty when the page is blank.
RECT InkBox(const Page& page);

// A fresh output folder for the PDF printer, and the files in it.
std::filesystem::path UseOutputFolder();
std::vector<std::filesystem::path> Jobs();

// Chooses the PDF printer's settings (they apply to the next printer context).
void SetPrinter(int dpiX, int dpiY, int bits, bool letter = false, bool landscape = false);

// Renders page 1 of a PDF at the given resolution; an empty page when it fails.
inline Page Render(const std::filesystem::path& pdf, int dpiX, int dpiY)
{
    return pictorix_test::RenderPdfPage(pdf, 1, dpiX, dpiY);
}

// A 24-bit image whose pixels come from f(x, y); a gray image of one level.
MHANDLE MakeRgb(int width, int height, int dpiX, int dpiY, Rgb (*f)(int, int));
MHANDLE MakeGray(int width, int height, int dpi, int level);

// Device pixels of a size in inches, as the placement rounds them.
inline int Pixels(double inches, int dpi)
{
    return static_cast<int>(std::lround(inches * dpi));
}

// The default printer's record, with its halftone set.
HGLOBAL DefaultRecord(WORD halftone = PRT_HT_DEFAULT, WORD sizeMode = PRT_SIZE_ACTUAL, bool center = false);

} // namespace prttest
