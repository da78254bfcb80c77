// PDF print jobs, rendered by poppler at the raster's own resolution and compared pixel for pixel with what
// the page should show: the raster at its place on white paper of the right size.
#include "services/printer/pdf_job.h"

#include "rendered_pdf.h"

#include <win/dos.h>
#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using printer::Orientation;
using printer::PageRaster;
using printer::Paper;
using printer::PdfJob;

using pictorix_test::Rgb;
using Image = pictorix_test::RenderedPage;

fs::path Folder()
{
    const char* home = std::getenv("PICTORIX_HOME");
    fs::path folder = fs::path(home ? home : fs::temp_directory_path().string()) / "printed";
    fs::create_directories(folder);
    return folder;
}

std::string DosPath(const fs::path& host)
{
    return "Z:" + host.string();
}

// A raster of noise with a stride wider than its rows, and the colours it should show.
struct Fixture {
    PageRaster page;
    std::vector<std::uint8_t> bytes;
    Image colors;
};

Fixture Noise(int depth, int width, int height, unsigned seed)
{
    Fixture f;
    f.page.width = width;
    f.page.height = height;
    f.page.depth = depth;
    const int row = (width * depth + 7) / 8;
    f.page.stride = row + 3;
    f.bytes.assign(std::size_t(f.page.stride) * height, 0xA5);
    f.colors = {width, height, std::vector<Rgb>(std::size_t(width) * height)};
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* line = f.bytes.data() + std::size_t(f.page.stride) * y;
        for (int x = 0; x < width; ++x) {
            Rgb& c = f.colors.pixels[std::size_t(y) * width + x];
            // Runs of repeated colour as well as noise, so that matches and literals both occur.
            const unsigned v = (x / 5 + y) % 3 == 0 ? 0x336699u : unsigned(random());
            if (depth == 1) {
                const bool white = v & 1;
                if (white)
                    line[x / 8] |= std::uint8_t(0x80 >> (x % 8));
                else
                    line[x / 8] &= std::uint8_t(~(0x80 >> (x % 8)));
                c = white ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
            } else if (depth == 8) {
                line[x] = std::uint8_t(v);
                c = {line[x], line[x], line[x]};
            } else {
                std::uint8_t* rgb = line + 3 * std::ptrdiff_t{x};
                rgb[0] = std::uint8_t(v >> 16);
                rgb[1] = std::uint8_t(v >> 8);
                rgb[2] = std::uint8_t(v);
                c = {rgb[0], rgb[1], rgb[2]};
            }
        }
    }
    f.page.pixels = f.bytes;
    return f;
}

// Renders one page of a PDF with poppler's cairo renderer at the given resolution (pdftoppm's own renderer
// widens images by a pixel and resamples them, so it cannot judge exact pixels), through pngtopnm; an empty
// image when that fails.
// The page as it should look: white paper with the raster at its offset.
Image Expected(const PageRaster& page, const Image& colors)
{
    const printer::PaperSize paper = printer::PaperPoints(page.paper, page.orientation);
    Image image{paper.width * page.dpiX / 72, paper.height * page.dpiY / 72, {}};
    image.pixels.assign(std::size_t(image.width) * image.height, Rgb{});
    for (int y = 0; y < colors.height; ++y)
        for (int x = 0; x < colors.width; ++x)
            image.pixels[std::size_t(y + page.offsetY) * image.width + x + page.offsetX] =
                colors.pixels[std::size_t(y) * colors.width + x];
    return image;
}

// Counts the pixels that differ and reports the first, so a failure says where.
::testing::AssertionResult Same(const Image& expected, const Image& actual)
{
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    std::size_t wrong = 0, first = 0;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i)
        if (!(expected.pixels[i] == actual.pixels[i]) && wrong++ == 0)
            first = i;
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ, the first at (" << first % expected.width << ", "
                                         << first / expected.width << ")";
}

struct Case {
    int depth, width, height, dpiX, dpiY;
    Paper paper;
    Orientation orientation;
    int offsetX, offsetY;
};

TEST(PdfJob, PagesShowTheirRastersExactly)
{
    const Case cases[] = {
        {1, 37, 23, 72, 72, Paper::A4, Orientation::Portrait, 0, 0},
        {1, 1, 1, 72, 72, Paper::Letter, Orientation::Landscape, 5, 9},
        {8, 61, 17, 72, 72, Paper::A4, Orientation::Landscape, 11, 3},
        {8, 300, 1, 144, 144, Paper::Letter, Orientation::Portrait, 0, 40},
        {24, 33, 29, 72, 72, Paper::Letter, Orientation::Portrait, 7, 2},
        {24, 51, 40, 144, 72, Paper::A4, Orientation::Landscape, 20, 10}, // unequal resolutions
        {24, 595, 842, 72, 72, Paper::A4, Orientation::Portrait, 0, 0},   // the whole paper
    };
    const fs::path pdf = Folder() / "pages.pdf";
    std::vector<Fixture> fixtures;
    {
        PdfJob job(DosPath(pdf));
        ASSERT_TRUE(job.ok());
        unsigned seed = 1;
        for (const Case& c : cases) {
            Fixture f = Noise(c.depth, c.width, c.height, seed++);
            f.page.dpiX = c.dpiX;
            f.page.dpiY = c.dpiY;
            f.page.paper = c.paper;
            f.page.orientation = c.orientation;
            f.page.offsetX = c.offsetX;
            f.page.offsetY = c.offsetY;
            ASSERT_TRUE(job.AddPage(f.page));
            fixtures.push_back(std::move(f));
        }
        ASSERT_EQ(job.Finish(), 0);
    }
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const PageRaster& page = fixtures[i].page;
        EXPECT_TRUE(Same(Expected(page, fixtures[i].colors),
                         pictorix_test::RenderPdfPage(pdf, int(i) + 1, page.dpiX, page.dpiY)));
    }
}

bool Exists(const fs::path& path)
{
    return fs::exists(path);
}

TEST(PdfJob, OnlyAFinishedJobLeavesAFile)
{
    const fs::path pdf = Folder() / "aborted.pdf";
    const fs::path part = Folder() / "aborted.pdf.part";
    Fixture f = Noise(8, 9, 9, 7);
    {
        PdfJob job(DosPath(pdf));
        ASSERT_TRUE(job.AddPage(f.page));
        EXPECT_TRUE(Exists(part));
        EXPECT_FALSE(Exists(pdf)); // nothing under the real name while the job runs
    }                              // abandoned
    EXPECT_FALSE(Exists(pdf));
    EXPECT_FALSE(Exists(part));

    PdfJob aborted(DosPath(pdf));
    ASSERT_TRUE(aborted.AddPage(f.page));
    aborted.Abort();
    EXPECT_NE(aborted.Finish(), 0);
    EXPECT_FALSE(Exists(pdf));
    EXPECT_FALSE(Exists(part));

    PdfJob empty(DosPath(pdf));
    EXPECT_NE(empty.Finish(), 0); // a job without pages is no document
    EXPECT_FALSE(Exists(pdf));
    EXPECT_FALSE(Exists(part));
}

TEST(PdfJob, AFailedJobKeepsTheEarlierFile)
{
    const fs::path pdf = Folder() / "kept.pdf";
    std::ofstream(pdf) << "earlier";
    Fixture f = Noise(24, 20, 20, 3);

    win::testing::FailWrite(2);
    {
        PdfJob job(DosPath(pdf));
        job.AddPage(f.page);
        EXPECT_EQ(job.Finish(), DOSERR_DISK_FULL);
    }
    win::testing::ResetTestHooks();

    PdfJob bad(DosPath(pdf));
    PageRaster cut = f.page;
    cut.pixels = cut.pixels.first(std::size_t(cut.stride) * (cut.height - 1) + 59); // the last row is short
    EXPECT_FALSE(bad.AddPage(cut));
    EXPECT_NE(bad.Finish(), 0);

    std::ifstream in(pdf);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
    EXPECT_FALSE(Exists(Folder() / "kept.pdf.part"));
}

} // namespace
