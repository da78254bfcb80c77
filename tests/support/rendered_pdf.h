// Pages of the PDF files we print, drawn back by an outside renderer (poppler's pdftocairo, unsmoothed, through
// netpbm's pngtopnm) for tests to compare with what was printed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pictorix_test {

struct Rgb {
    unsigned char r = 255, g = 255, b = 255;
    bool operator==(const Rgb&) const = default;
};

struct RenderedPage {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Page `page` (from 1) of a PDF at dpiX x dpiY; an empty page when it cannot be drawn. The drawing's files go
// beside the PDF and are removed.
inline RenderedPage RenderPdfPage(const std::filesystem::path& pdf, int page, int dpiX, int dpiY)
{
    const std::string out = (pdf.parent_path() / "rendered").string();
    const std::string command = "pdftocairo -png -antialias none -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + " -rx " + std::to_string(dpiX) + " -ry " + std::to_string(dpiY) +
                                " -singlefile '" + pdf.string() + "' '" + out + "' && pngtopnm '" + out + ".png' > '" +
                                out + ".ppm'";
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream in(out + ".ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    if (!in || magic != "P6" || maximum != 255)
        return {};
    RenderedPage rendered{width, height, std::vector<Rgb>(static_cast<std::size_t>(width) * height)};
    in.read(reinterpret_cast<char*>(rendered.pixels.data()), static_cast<std::streamsize>(rendered.pixels.size() * 3));
    const bool whole = static_cast<bool>(in);
    in.close();
    std::filesystem::remove(out + ".png");
    std::filesystem::remove(out + ".ppm");
    return whole ? rendered : RenderedPage{};
}

} // namespace pictorix_test
