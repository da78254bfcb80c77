// Reading a file: open it, parse its header and run the process that its frame names.
#include "processes.h"

#include "markers.h"
#include "messages.h"

namespace jpeg {

namespace {

// Shows the message for a file that cannot be opened, so callers just return on null.
std::unique_ptr<ByteFile> OpenInput(Services& s, const Frame& f)
{
    auto file = s.Open(f.file.c_str(), OpenMode::Read);
    if (!file)
        s.Message(msg::CantOpen, f.file.c_str());
    return file;
}

} // namespace

int DecodeJpegFile(Services& s, Frame& f, std::unique_ptr<ImageAccess>& image)
{
    // Declared before the buffer built on it, so the file is destroyed after the buffer.
    auto file = OpenInput(s, f);
    if (!file)
        return kFailed;
    FileBuffer in(s, *file, f.file);
    if (!in.Load() || !ParseJpegHeader(in, f, s, false))
        return kFailed;
    // Refused after the header is parsed but before a process is chosen, whatever the method.
    if (f.entropy == JPEGENTROPY_ARITH) {
        s.Message(msg::Arithmetic);
        return kFailed;
    }
    switch (f.method) {
    case 1: return DecodeSequential(s, f, in, image);
    case 2: return DecodeProgressive(s, f, in, image);
    // Every method other than 1 and 2 ends up here.
    default: return DecodeLossless(s, f, in, image);
    }
}

bool ReadJpegInfo(Services& s, Frame& f)
{
    auto file = OpenInput(s, f);
    if (!file)
        return false;
    FileBuffer in(s, *file, f.file);
    // Stops at the header: no process runs and no image is made. The arithmetic coding test of
    // DecodeJpegFile is not made here, so success does not mean that the file can be decoded.
    return in.Load() && ParseJpegHeader(in, f, s, true);
}

} // namespace jpeg
