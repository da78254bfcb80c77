// Loading the display drivers in tests: each driver module by file name, its entries taken by ordinal as the
// callers take them, and images of the image memory manager to draw.
#pragma once

#include "qivdsp.h"
#include "qivmms_guards.h"

#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drvtest {

// Gives the display tests a driver to call without an import library. AllDrivers pairs each
// module's file name with its screen class; a Driver built from such a pair loads the module and
// fills its function pointers by ordinal, and its destructor unloads it. Tests check the Driver
// with its bool conversion before they call through the pointers, since after a failed load these
// are still null. EntriesOf turns a palette the drivers return into a plain vector for comparison.
struct DriverFile {
    const char* file;
    WORD screenClass;
};
inline const std::vector<DriverFile>& AllDrivers()
{
    // Tests also pick drivers by position: 1 is the 16-colour module, 2 the 256-colour one and 3
    // the true-colour one, so a new entry belongs at the end.
    static const std::vector<DriverFile> all = {{"QIVDMONO.DLL", DSP_CLASS_MONO},
                                                {"QIVD16.DLL", DSP_CLASS_16},
                                                {"QIVD256.DLL", DSP_CLASS_256},
                                                {"QIVD16M.DLL", DSP_CLASS_TRUECOLOR}};
    return all;
}

// One loaded driver with its entries; freed when it goes.
struct Driver {
    HINSTANCE module{};
    WORD screenClass = 0;
    DSP_GETHANDLEPALETTE getHandlePalette = nullptr;
    DSP_HANDLETODISPLAY handleToDisplay = nullptr;
    DSP_GETDIBPALETTE getDibPalette = nullptr;
    DSP_DIBTODISPLAY dibToDisplay = nullptr;
    DSP_GETDSPMSSTATUS getStatus = nullptr;
    DSP_SETDSPMSSTATUS setStatus = nullptr;
    DSP_DIBTODEVICE dibToDevice = nullptr;
    DSP_HANDLETODEVICE handleToDevice = nullptr;
    DSP_FHANDLETODISPLAY fhandleToDisplay = nullptr;
    DSP_MHANDLETODISPLAY mhandleToDisplay = nullptr;
    DSP_GAMMAMAPPING gammaMapping = nullptr;
    DSP_MHANDLETOMHANDLE mhandleToMhandle = nullptr;
    DSP_MULTIMHANDLETODISPLAY multiToDisplay = nullptr;
    DSP_MULTIMHANDLETOMHANDLE multiToMhandle = nullptr;

    explicit Driver(const DriverFile& f) : screenClass(f.screenClass)
    {
        win::testing::AddModuleFolder(PICTORIX_BIN_DIR);
        module = LoadLibrary(f.file);
        // LoadLibrary reports failure as a value below 32, not just as null, so the destructor and
        // the bool conversion compare with the same limit.
        if (module.value() < 32) {
            ADD_FAILURE() << f.file << " did not load";
            return;
        }
        bind(getHandlePalette, DSP_ORD_GETHANDLEPALETTE);
        bind(handleToDisplay, DSP_ORD_HANDLETODISPLAY);
        bind(getDibPalette, DSP_ORD_GETDIBPALETTE);
        bind(dibToDisplay, DSP_ORD_DIBTODISPLAY);
        bind(getStatus, DSP_ORD_GETDSPMSSTATUS);
        bind(setStatus, DSP_ORD_SETDSPMSSTATUS);
        bind(dibToDevice, DSP_ORD_DIBTODEVICE);
        bind(handleToDevice, DSP_ORD_HANDLETODEVICE);
        bind(fhandleToDisplay, DSP_ORD_FHANDLETODISPLAY);
        bind(mhandleToDisplay, DSP_ORD_MHANDLETODISPLAY);
        bind(gammaMapping, DSP_ORD_GAMMAMAPPING);
        bind(mhandleToMhandle, DSP_ORD_MHANDLETOMHANDLE);
        bind(multiToDisplay, DSP_ORD_MULTIMHANDLETODISPLAY);
        bind(multiToMhandle, DSP_ORD_MULTIMHANDLETOMHANDLE);
    }
    // Tests leave changed settings behind, such as a green gamma of 100, and others expect the
    // defaults, so they count on a fresh load after this.
    ~Driver()
    {
        if (module.value() >= 32)
            FreeLibrary(module);
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    explicit operator bool() const { return module.value() >= 32; }

private:
    template <typename F>
    void bind(F& f, int ordinal)
    {
        f = reinterpret_cast<F>(GetProcAddress(module, MAKEINTRESOURCE(ordinal)));
        // A missing ordinal is recorded without stopping: the pointer stays null while the Driver
        // still tests true.
        EXPECT_TRUE(f) << "ordinal " << ordinal;
    }
};

// The entries of a logical palette.
inline std::vector<PALETTEENTRY> EntriesOf(HPALETTE palette)
{
    std::vector<PALETTEENTRY> e(256);
    // Shrinks the vector to the count GetPaletteEntries returns, so its size is the palette's
    // size, up to 256.
    e.resize(GetPaletteEntries(palette, 0, 256, e.data()));
    return e;
}

} // namespace drvtest
