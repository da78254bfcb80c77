// A print job written as one PDF file: each page is one losslessly packed raster image covering the paper.
// The file is built under a temporary name beside its target and appears only when the job finishes, so
// an aborted or abandoned job leaves nothing behind.
#pragma once

#include <win/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace printer {

enum class Paper { A4, Letter };
enum class Orientation { Portrait, Landscape };

// One page's raster. Rows are top-down, `stride` bytes apart. Depth 1: bits packed from the most significant
// bit, 0 black and 1 white; depth 8: gray levels, 0 black; depth 24: red, green, blue.
struct PageRaster {
    int width = 0;
    int height = 0;
    int depth = 24;
    int dpiX = 300;
    int dpiY = 300;
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    // Where the raster's top-left corner sits on the paper, in raster pixels (the printable area's offset).
    int offsetX = 0;
    int offsetY = 0;
    int stride = 0;
    std::span<const std::uint8_t> pixels;
};

// The paper's size in PDF points (1/72 inch), whole points, after orientation.
struct PaperSize {
    int width = 0;
    int height = 0;
};
PaperSize PaperPoints(Paper paper, Orientation orientation);

class PdfJob {
public:
    // Starts a job that becomes the file `target` (a DOS path) when it finishes. Check ok() or error().
    explicit PdfJob(std::string target);
    ~PdfJob(); // an unfinished job is aborted
    PdfJob(const PdfJob&) = delete;
    PdfJob& operator=(const PdfJob&) = delete;

    bool ok() const { return error_ == 0; }
    // 0, or the DOS error code of the first failure.
    WORD error() const { return error_; }

    // Adds a page. False (the job has failed) for a raster that is not whole or a failed write.
    bool AddPage(const PageRaster& page);
    // Completes the file and puts it in place of the target. 0 or a DOS error code; on failure nothing
    // is left under either name. A job with no pages fails too.
    WORD Finish();
    // Drops the job and its temporary file.
    void Abort();

private:
    void write(std::span<const std::uint8_t> bytes);
    void write(const std::string& text);
    void beginObject(int number);
    void fail(WORD code);

    std::string target_;
    std::string temporary_;
    HFILE file_ = HFILE_ERROR;
    WORD error_ = 0;
    bool open_ = false;
    std::uint64_t written_ = 0;
    std::vector<std::uint64_t> offsets_; // of objects 1.., 0 while not yet written
    std::vector<int> pages_;             // object numbers of the pages
};

} // namespace printer
