// The PDF print job: objects are written as pages arrive, the page tree and cross-reference table at the end.
#include "pdf_job.h"

#include "deflate.h"

#include <win/dos.h>
#include <win/kernel.h>

#include <charconv>
#include <cstdio>

namespace printer {
namespace {

constexpr int kPagesObject = 1;
constexpr int kCatalogObject = 2;

// A number of points with up to four decimals, free of the locale.
std::string Points(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    std::string text(buffer, result.ptr);
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.'))
        text.pop_back();
    return text == "-0" ? "0" : text;
}

std::uint64_t RowBytes(const PageRaster& page)
{
    return (std::uint64_t(page.width) * std::uint64_t(page.depth) + 7) / 8;
}

bool IsWhole(const PageRaster& page)
{
    if (page.width <= 0 || page.height <= 0 || page.dpiX <= 0 || page.dpiY <= 0 || page.offsetX < 0 || page.offsetY < 0)
        return false;
    if (page.depth != 1 && page.depth != 8 && page.depth != 24)
        return false;
    const std::uint64_t row = RowBytes(page);
    if (page.stride < 0 || std::uint64_t(page.stride) < row)
        return false;
    return std::uint64_t(page.stride) * std::uint64_t(page.height - 1) + row <= page.pixels.size();
}

} // namespace

PaperSize PaperPoints(Paper paper, Orientation orientation)
{
    // A4 is 210 x 297 mm (595.28 x 841.89 points), Letter 8.5 x 11 inches.
    const PaperSize portrait = paper == Paper::A4 ? PaperSize{595, 842} : PaperSize{612, 792};
    return orientation == Orientation::Portrait ? portrait : PaperSize{portrait.height, portrait.width};
}

PdfJob::PdfJob(std::string target) : target_(std::move(target)), temporary_(target_ + ".part"), offsets_(2, 0)
{
    file_ = _lcreat(temporary_.c_str(), 0);
    if (file_ == HFILE_ERROR) {
        error_ = DOSERR_ACCESS_DENIED;
        return;
    }
    open_ = true;
    // The second line's high bytes mark the file as binary for programs that look.
    write(std::string("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
}

PdfJob::~PdfJob()
{
    Abort();
}

void PdfJob::fail(WORD code)
{
    if (error_ == 0)
        error_ = code;
}

void PdfJob::write(std::span<const std::uint8_t> bytes)
{
    if (error_ != 0)
        return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Pieces of at most 1 GB keep each call's count within a long.
        const std::size_t piece = std::min<std::size_t>(bytes.size() - done, std::size_t{1} << 30);
        const long n = _hwrite(file_, bytes.data() + done, long(piece));
        if (n != long(piece)) {
            fail(DOSERR_DISK_FULL);
            return;
        }
        done += piece;
    }
    written_ += bytes.size();
}

void PdfJob::write(const std::string& text)
{
    write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void PdfJob::beginObject(int number)
{
    if (offsets_.size() < std::size_t(number))
        offsets_.resize(number, 0);
    offsets_[number - 1] = written_;
    write(std::to_string(number) + " 0 obj\n");
}

bool PdfJob::AddPage(const PageRaster& page)
{
    if (!open_ || error_ != 0)
        return false;
    if (!IsWhole(page)) {
        fail(DOSERR_INVALID_HANDLE);
        return false;
    }
    const std::size_t row = RowBytes(page);
    std::vector<std::uint8_t> packed(row * std::size_t(page.height));
    for (int y = 0; y < page.height; ++y) {
        const auto source = page.pixels.subspan(std::size_t(page.stride) * std::size_t(y), row);
        std::copy(source.begin(), source.end(), packed.begin() + std::ptrdiff_t(row * std::size_t(y)));
        if (page.depth == 1 && page.width % 8 != 0)
            packed[row * std::size_t(y) + row - 1] |= std::uint8_t(0xFF >> (page.width % 8)); // padding bits white
    }
    const std::vector<std::uint8_t> stream = ZlibCompress(packed);
    packed.clear();
    packed.shrink_to_fit();

    const int pageObject = int(offsets_.size()) + 1;
    const int contentsObject = pageObject + 1;
    const int imageObject = pageObject + 2;
    const PaperSize paper = PaperPoints(page.paper, page.orientation);
    const double width = page.width * 72.0 / page.dpiX;
    const double height = page.height * 72.0 / page.dpiY;
    const double left = page.offsetX * 72.0 / page.dpiX;
    const double bottom = paper.height - page.offsetY * 72.0 / page.dpiY - height;

    beginObject(pageObject);
    write("<< /Type /Page /Parent " + std::to_string(kPagesObject) + " 0 R /MediaBox [0 0 " +
          std::to_string(paper.width) + " " + std::to_string(paper.height) + "] /Resources << /XObject << /Im0 " +
          std::to_string(imageObject) + " 0 R >> >> /Contents " + std::to_string(contentsObject) + " 0 R >>\nendobj\n");

    const std::string contents =
        "q " + Points(width) + " 0 0 " + Points(height) + " " + Points(left) + " " + Points(bottom) + " cm /Im0 Do Q\n";
    beginObject(contentsObject);
    write("<< /Length " + std::to_string(contents.size()) + " >>\nstream\n" + contents + "endstream\nendobj\n");

    beginObject(imageObject);
    write("<< /Type /XObject /Subtype /Image /Width " + std::to_string(page.width) + " /Height " +
          std::to_string(page.height) + " /ColorSpace " + (page.depth == 24 ? "/DeviceRGB" : "/DeviceGray") +
          " /BitsPerComponent " + (page.depth == 1 ? "1" : "8") + " /Interpolate false /Filter /FlateDecode /Length " +
          std::to_string(stream.size()) + " >>\nstream\n");
    write(stream);
    write("\nendstream\nendobj\n");
    pages_.push_back(pageObject);
    return error_ == 0;
}

WORD PdfJob::Finish()
{
    if (!open_)
        return error_ != 0 ? error_ : DOSERR_INVALID_HANDLE;
    if (pages_.empty())
        fail(DOSERR_INVALID_HANDLE);

    std::string kids;
    for (const int page : pages_)
        kids += (kids.empty() ? "" : " ") + std::to_string(page) + " 0 R";
    beginObject(kPagesObject);
    write("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>\nendobj\n");
    beginObject(kCatalogObject);
    write("<< /Type /Catalog /Pages " + std::to_string(kPagesObject) + " 0 R >>\nendobj\n");

    const std::uint64_t table = written_;
    std::string xref = "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::uint64_t offset : offsets_) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
        xref += entry;
    }
    xref += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + std::to_string(kCatalogObject) +
            " 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    write(xref);

    const bool closed = _lclose(file_) != HFILE_ERROR;
    file_ = HFILE_ERROR;
    open_ = false;
    if (!closed)
        fail(DOSERR_WRITE_FAULT);
    if (error_ == 0) {
        const WORD replaced = DosReplaceFile(temporary_.c_str(), target_.c_str());
        if (replaced != 0)
            fail(replaced);
    }
    if (error_ != 0)
        DosDelete(temporary_.c_str());
    return error_;
}

void PdfJob::Abort()
{
    if (!open_)
        return;
    _lclose(file_);
    file_ = HFILE_ERROR;
    open_ = false;
    DosDelete(temporary_.c_str());
    fail(DOSERR_INVALID_HANDLE);
}

} // namespace printer
