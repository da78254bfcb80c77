// The libFuzzer entry of the format fuzzer.
#include "formats_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    formats::fuzz::FuzzOneInput(data, size);
    return 0;
}
