// The pictures of a Photo CD image pack, apart from files and memory blocks: what a pack is, its three
// uncompressed pictures (base/16, base/4, base) in Photo YCC turned into RGB in the orientation the pack records,
// and the rows of the packed DIB that a read delivers, enlarged for the two higher resolutions.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace pcd {

// Reads `bytes` bytes of the pack at `offset`; false when they are not all there.
using PackBytes = std::function<bool(DWORD offset, void* out, UINT bytes)>;

// What the pack's first sectors say.
struct PackFacts {
    DWORD size = 0;
    int rotation = 0; // quarter turns the picture is stored in
};

// Whether a file of `size` bytes is an image pack; its facts when it is.
bool ReadPackFacts(DWORD size, const PackBytes& read, PackFacts& facts);

// Resolutions 1 (base/16) to 5 (16 base): the stored picture they come from, and how much it is enlarged.
int PlaneOf(WORD resolution);
int Scale(WORD resolution);
// The picture's size at a resolution, in its shown orientation.
void ShownSize(const PackFacts& facts, WORD resolution, int& width, int& height);

// A plane as RGB rows, top first, in the orientation shown.
struct Picture {
    int width = 0, height = 0;
    std::vector<BYTE> rgb;
};
// False when the pack ends inside the plane.
bool DecodePlane(const PackFacts& facts, int planeIndex, const PackBytes& read, Picture& out);

// Output formats: 0 gray, 2 24-bit colour, 3 indexed through the 8-8-4 colour cube.
inline constexpr WORD kFormatGray = 0;
inline constexpr WORD kFormatRgb = 2;
inline constexpr WORD kFormatCube = 3;

// The packed DIB of a rectangle of the picture enlarged by `scale` (null: all of it).
struct DibLayout {
    int left = 0, top = 0, width = 0, height = 0, scale = 1;
    WORD format = kFormatRgb;
    int entries = 0;
    std::size_t rowBytes = 0;
    DWORD size = 0; // header, colour table and bits
};
// False when the rectangle holds no pixel of the picture or the DIB would pass 4 GB.
bool LayoutDib(const Picture& picture, int scale, WORD format, const RECT16* rect, DibLayout& layout);
// The header and the colour table, at the start of a zeroed block of layout.size bytes.
void WriteDibHead(const DibLayout& layout, BYTE* dib);
// Row `y` of the rectangle, counted from its top, into `out` (layout.rowBytes bytes).
void WriteDibRow(const Picture& picture, const DibLayout& layout, int y, BYTE* out);

} // namespace pcd
