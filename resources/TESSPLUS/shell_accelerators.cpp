// The frame's accelerators.
#include <windows.h>

#include "commands.h"

namespace {

// With FVIRTKEY the key is a virtual-key code, which for letters equals the capital's character
// code; a small letter would mean another key.
constexpr BYTE C = FVIRTKEY | FCONTROL;

// The menus' shortcut texts are display only, so change them along with this table.
constexpr win::AcceleratorEntry kKeys[] = {
    {C, 'A', IDM_ACQUIRE},
    {C, 'B', IDM_BRIGHTNESS},
    {C, 'C', IDM_COPY},
    {C, 'G', IDM_GAMMA},
    {C, 'I', IDM_IMAGEINFO},
    {C, 'L', IDM_SELECTSOURCE},
    {C, 'N', IDM_NEW},
    {C, 'O', IDM_OPEN},
    {C, 'P', IDM_PRINT},
    {C, 'S', IDM_SAVE},
    {C, 'V', IDM_PASTE},
    {C, 'X', IDM_CUT},
    {C, 'Z', IDM_UNDO},
    {FVIRTKEY, VK_F1, IDM_HELPINDEX},
    {FVIRTKEY, VK_F8, IDM_ACTUALPIXEL},
    {FVIRTKEY, VK_F9, IDM_FITWINDOW},
    {FVIRTKEY, VK_F10, IDM_VIEWPICTURE},
};

} // namespace

PICTORIX_RESOURCES(win::Accelerators(IDR_ACCEL, kKeys));
