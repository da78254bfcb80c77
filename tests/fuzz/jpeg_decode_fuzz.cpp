// Fuzz target of the JPEG decoder: any bytes as a file, read for information and decoded on memory services.
// Images are capped so that a header naming a huge size cannot exhaust memory; such sizes are refused by the
// image memory manager in the library itself.
#include "jpeg/processes.h"
#include "memory_services.h"

#include <cstddef>
#include <cstdint>

namespace {

class CappedServices : public jpeg::testing::MemoryServices {
public:
    std::unique_ptr<jpeg::ImageAccess> CreateImage(const jpeg::ImageShape& shape) override
    {
        if (static_cast<long long>(shape.width) * shape.height > 4'000'000)
            return nullptr;
        return MemoryServices::CreateImage(shape);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CappedServices s;
    s.freeBytes = size % 2 ? 0xFFFFFFFF : 100 * 1024; // memory strips or swap files
    s.files["in.jpg"].assign(data, data + size);
    jpeg::Frame info;
    info.file = "in.jpg";
    jpeg::ReadJpegInfo(s, info);
    jpeg::Frame frame;
    frame.file = "in.jpg";
    std::unique_ptr<jpeg::ImageAccess> image;
    jpeg::DecodeJpegFile(s, frame, image);
    return 0;
}
