// The simulated scanner driven as the data source drives it: frames in DOS memory, one IOCTL per command, the
// device opened and closed around each.
#pragma once

#include "device_frames.h"
#include "scanner_device.h"

#include <win/dos.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace scannertest {

using namespace k3500t;

// A block of DOS memory with both of its addresses.
struct DosBlock {
    DWORD handle;
    uint8_t* p;
    explicit DosBlock(DWORD bytes) : handle(GlobalDosAlloc(bytes))
    {
        p = static_cast<uint8_t*>(DosSelectorToPointer(WORD(handle)));
        if (p)
            std::memset(p, 0, bytes);
    }
    ~DosBlock() { GlobalDosFree(WORD(handle)); }
    DWORD real() const { return DWORD(handle & 0xffff0000u); } // segment:0000
};

class Scanner : public ::testing::Test {
protected:
    DosBlock cmd{kCommandBlockSize}, wnd{kWindowBlockSize}, data{65536};
    void SetUp() override
    {
        ASSERT_TRUE(cmd.p && wnd.p && data.p);
        ::win::scanner::ResetScanner();
    }
    // Hands the device the real-mode address of the frame; a fixture may do more around it.
    virtual int Write(HFILE device, const DWORD& address) { return DosIoctlWrite(device, &address, 4); }
    // Sends the frame in `cmd` and answers its status.
    int16_t Send()
    {
        const HFILE h = DosOpen("QRNSCAN$", 0);
        EXPECT_NE(h, HFILE_ERROR);
        EXPECT_EQ(Write(h, cmd.real()), 4);
        _lclose(h);
        int16_t status;
        std::memcpy(&status, cmd.p + 4, 2);
        return status;
    }
    int16_t Command(uint16_t function, uint8_t groups = 1)
    {
        std::memset(cmd.p, 0, kCommandBlockSize);
        WriteLE16(cmd.p, function);
        cmd.p[2] = groups;
        return Send();
    }
    int16_t SetWindow(const tagScanAttr& a, bool feeder = false)
    {
        std::memset(cmd.p, 0, kCommandBlockSize);
        WindowContext ctx;
        ctx.feeder = feeder;
        SetWindowData(wnd.p, a, a, ctx);
        WriteLE16(cmd.p, kFnSetParameter);
        cmd.p[2] = kSetWindow | kSetFeederLoad;
        WriteLE32(cmd.p + 19, wnd.real());
        cmd.p[59] = feeder;
        return Send();
    }
    // Reads every line of a started scan: false when a read failed.
    bool ReadAll(std::vector<uint8_t>& out, uint16_t linesPerRead = 7)
    {
        for (;;) {
            std::memset(cmd.p, 0, kCommandBlockSize);
            WriteLE16(cmd.p, kFnReadImageData);
            cmd.p[2] = 1;
            WriteLE16(cmd.p + 10, linesPerRead);
            WriteLE32(cmd.p + 12, 65536);
            WriteLE32(cmd.p + 18, data.real());
            if (Send() < 0)
                return false;
            const uint16_t lines = ReadLE16(cmd.p + 10);
            const uint32_t bytes = ReadLE32(cmd.p + 12);
            if (bytes == 0 || lines == 0)
                return true;
            out.insert(out.end(), data.p, data.p + bytes);
            if (out.size() >= size_t(ReadLE16(wnd.p + 2)) * ReadLE16(wnd.p + 6))
                return true;
        }
    }
};

void WritePpm(const std::filesystem::path& path, int w, int h, uint8_t seed)
{
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << w << " " << h << "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t px[3] = {uint8_t(x), uint8_t(y), seed};
            f.write(reinterpret_cast<const char*>(px), 3);
        }
}

} // namespace scannertest
