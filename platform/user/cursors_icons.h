// Cursor and icon pictures, as the window manager keeps them.
#pragma once

#include "window_manager.h"

#include <cstdint>
#include <vector>

namespace user {

struct Picture {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    bool cursor = false;
    bool shared = false;               // a system shape: never destroyed
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows top-down
    std::vector<BYTE> transparent;     // 1 where the picture lets the background show
};

// Cursors and icons share one handle space.
Picture* FindPicture(WORD handle);

} // namespace user
