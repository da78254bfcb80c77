// Named character devices, which platform services (the scanner's driver, for one) register so that the
// suite can open them by name and talk to them with IOCTL calls, as to a DOS device driver.
#pragma once

#include <win/types.h>

#include <functional>
#include <string>

namespace win::kernel {

struct CharacterDevice {
    // Control data written with IOCTL 4403h; returns the bytes taken, or -1.
    std::function<int(const void* data, WORD bytes)> ioctlWrite;
    std::function<void()> opened;
    std::function<void()> closed;
};

// Registers a device under a name such as "QRNSCAN$" (compared without regard to case); a second
// registration of the name replaces the first.
void RegisterDevice(const std::string& name, CharacterDevice device);
void UnregisterDevice(const std::string& name);
// Tells the device named by a closed handle's path that it was closed.
void DeviceClosed(const std::string& path);

} // namespace win::kernel
