// KERNEL, GDI and USER are part of the platform; they are modules all the same, with version resources of
// Windows 3.10 in US English (so that the suite can read GDI's language), and GetProcAddress finds the
// platform's functions in them by name. Other system libraries (SHELL, ...) are modules of their own.
#include "kernel/modules.h"
#include "kernel/version_resource.h"

#include <array>

namespace win::kernel {

namespace {

struct SystemModule {
    const char* name;
    const char* fileName;
    std::vector<std::uint8_t> version;
    ModuleDescriptor descriptor{};
};

std::array<SystemModule, 3>& SystemModules()
{
    static auto* modules = [] {
        auto* list = new std::array<SystemModule, 3>{
            {{"KERNEL", "KRNL386.EXE", {}, {}}, {"GDI", "GDI.EXE", {}, {}}, {"USER", "USER.EXE", {}, {}}}};
        for (SystemModule& m : *list) {
            VersionInfo info;
            info.major = 3;
            info.minor = 10;
            info.marker = false;
            info.name = m.name;
            info.fileName = m.fileName;
            info.company = "Pictorix platform";
            info.product = "Windows";
            m.version = BuildVersionResource(info);
            m.descriptor.name = m.name;
            m.descriptor.fileName = m.fileName;
            m.descriptor.kind = ModuleKind::Library;
            m.descriptor.version = m.version.data();
            m.descriptor.versionSize = m.version.size();
        }
        return list;
    }();
    return *modules;
}

} // namespace

void RegisterSystemModules()
{
    for (SystemModule& m : SystemModules())
        RecordSystemModule(&m.descriptor);
}

} // namespace win::kernel
