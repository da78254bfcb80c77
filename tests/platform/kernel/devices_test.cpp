// Character devices that a platform service registers, opened by name and driven by IOCTL writes of
// command blocks in DOS memory.
#include "kernel/devices.h"

#include <win/dos.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Plays both sides of a device driver: it registers a character device made of lambdas, then acts
// as the program that opens it by name. The command block lies in DOS memory, and only its address
// travels through DosIoctlWrite; the device reads the block and answers in place. The lambdas hold
// references to locals of the test, so the device has to be unregistered before the test returns.
TEST(Devices, OpenedByNameAndDrivenByIoctl)
{
    std::vector<BYTE> received;
    int opens = 0, closes = 0;
    win::kernel::CharacterDevice device;
    device.ioctlWrite = [&](const void* data, WORD bytes) {
        // The command holds a real-mode address; the device answers through it.
        DWORD address;
        std::memcpy(&address, data, sizeof address);
        auto* frame = static_cast<BYTE*>(DosRealModePointer(address));
        if (!frame)
            return -1;
        received.assign(frame, frame + 4);
        frame[0] = 0x77;
        return static_cast<int>(bytes);
    };
    device.opened = [&] { ++opens; };
    device.closed = [&] { ++closes; };
    win::kernel::RegisterDevice("QRNSCAN$", device);

    const DWORD block = GlobalDosAlloc(113);
    ASSERT_NE(block, 0u);
    auto* frame = static_cast<BYTE*>(DosSelectorToPointer(LOWORD(block), 0));
    const BYTE command[] = {1, 2, 3, 4};
    std::memcpy(frame, command, sizeof command);

    const HFILE handle = DosOpen("qrnscan$", 0);
    ASSERT_NE(handle, HFILE_ERROR);
    EXPECT_EQ(opens, 1);
    // GlobalDosAlloc returns the real-mode segment in the high word and the selector in the low
    // word. The device gets segment:0, while the test reaches the same bytes through the selector.
    const DWORD address = MAKELONG(0, HIWORD(block));
    EXPECT_EQ(DosIoctlWrite(handle, &address, 4), 4);
    EXPECT_EQ(received, std::vector<BYTE>(command, command + 4));
    EXPECT_EQ(frame[0], 0x77) << "the answer lands in the caller's block";
    EXPECT_EQ(_lwrite(handle, "x", 1), static_cast<UINT>(HFILE_ERROR)) << "a device takes no file writes";
    EXPECT_EQ(_lclose(handle), 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(DosIoctlWrite(handle, &address, 4), -1) << "closed";
    GlobalDosFree(LOWORD(block));

    win::kernel::UnregisterDevice("QRNSCAN$");
    EXPECT_EQ(DosOpen("QRNSCAN$", 0), HFILE_ERROR) << "no such device, nor a file of that name";
}

} // namespace
