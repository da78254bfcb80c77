// Row operations of the driver: one source row of a layer laid over the row below it, through the layer's mask,
// becomes one row of output (palette indices, or blue-green-red on a true-colour screen), at 1:1, enlarged or
// reduced; and the image-destination kernels, which write pixel values at 1:1 into a composed image.
#pragma once

#include "tables.h"

namespace dsp {

// Output pictures keep every size, and a band's bytes, within a signed 16-bit count, as device pictures must.
inline constexpr int kMaxOutputExtent = 32767;

enum Op : int {
    kOpFill = 0,
    kOpCopy = 1,
    kOpBlend = 2,
    kOpMaskCopy = 3,
    kOpMaskBlend = 4,
    kOpSoftCopy = 5,
    kOpSoftBlend = 6,
    kOpColorMask = 7,
    kOpColorSoft = 8,
};

// A colour of the composition: its components and its palette index on the screen.
struct Colour {
    BYTE r = 0, g = 0, b = 0, index = 0;
};

// The weights of one region: 8-bit, so that a blend is a multiply and a shift by 8.
struct Weights {
    int w = 0, rest = 0;
};
Weights WeightsFor(int op, int opacity); // opacity clamped to 0..100

// What lies under one row: the layer's pixels (none for a colour layer), the pixels below (none over plain
// background), the mask (one byte a pixel, none when the layer has no mask).
struct RowInput {
    const BYTE* upper = nullptr;
    const BYTE* lower = nullptr;
    const BYTE* mask = nullptr;
    Colour back;  // F
    Colour layer; // K
    int op = kOpCopy;
    Weights weights;
};

// The zoom of a row: factor 1 is 1:1; enlarge shows each source pixel factor times, otherwise every
// factor-th source pixel is read.
struct RowZoom {
    int factor = 1;
    bool enlarge = false;
};

// The cell of the first output pixel; the column phase advances per output pixel.
struct Phase {
    int x = 0, y = 0;
};

// How a 24-bit colour becomes an output byte at a cell.
enum class Quantiser { Cube, CubeFast, Sixteen, Mono };

struct QuantiseContext {
    const Gammas* gammas = nullptr;
    const Matrix* matrix = nullptr;     // general quantisers
    const LevelTable* levels = nullptr; // the fast cube path
    Quantiser kind = Quantiser::Cube;
    const CubeCells* cells = nullptr; // the level table folded with the gamma tables, for plain copies
};

// 24-bit source rows (red, green, blue) into n output indices.
void Row24(const RowInput& in, const RowZoom& zoom, Phase phase, const QuantiseContext& q, BYTE* out, int n);

// 24-bit source rows into n true-colour output pixels (blue, green, red after gamma).
void Row24True(const RowInput& in, const RowZoom& zoom, const Gammas& gm, BYTE* out, int n);

// 8-bit rows: a byte from the rules, or a colour's index written as it is. The byte is then mapped: on the
// 256-colour screen it is written unchanged; the 16-colour and black-and-white screens look it up in the
// composition's colour table (blue, green, red, 0) and quantise it, as colour or as gray.
enum class ByteMap { Index, Colour16, Gray16, ColourMono, GrayMono };

struct ByteContext {
    ByteMap map = ByteMap::Index;
    const Gammas* gammas = nullptr;
    const Matrix* matrix = nullptr;
    const BYTE* colourTable = nullptr; // 256 RGBQUAD
};

void Row8(const RowInput& in, const RowZoom& zoom, Phase phase, const ByteContext& c, BYTE* out, int n);

// 1-bit rows: the source rows start at a bit position each (0 is the most significant bit). Only copy and the
// two masked copies write; they give 1 for a set bit, 0 for a clear one, or a colour's index.
struct BitRow {
    const BYTE* bits = nullptr;
    int bit = 0;
};
void Row1(BitRow upper, BitRow lower, const BYTE* mask, const RowInput& rules, const RowZoom& zoom, BYTE* out, int n);
// The bit positions sampled by a reduction: every factor-th, but alternately factor - 1 and factor + 1 when
// the factor is a multiple of 3.
int ReducedBitStep(int factor, int outputIndex);
// The bit offset of output pixel i from the row's first bit, by those steps (or i / factor when enlarging).
int SourceBitOffset(const RowZoom& zoom, int i);

// The same rows for a true-colour screen: values are looked up in the composition's colour table (blue, green,
// red, 0), colours written as they are keep their components, and both pass the gamma tables (blue, green, red).
void Row8True(const RowInput& in, const RowZoom& zoom, const Gammas& gm, const BYTE* colourTable, BYTE* out, int n);
void Row1True(BitRow upper, BitRow lower, const BYTE* mask, const RowInput& rules, const RowZoom& zoom,
              const Gammas& gm, const BYTE* colourTable, BYTE* out, int n);

// Image-destination kernels at 1:1: n pixels of the destination row T.
void Dest24(const RowInput& in, BYTE* dest, int n);
void Dest8(const RowInput& in, BYTE* dest, int n);
// 1-bit destinations: copy and masked copy only.
void Dest1(BitRow upper, BitRow lower, const BYTE* mask, const RowInput& rules, BYTE* dest, int destBit, int n);

} // namespace dsp
