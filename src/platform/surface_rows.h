// What the surface's transfers and the row kernels behind them share: the
// kernels' signatures, the kernels of the tier in use, and reading a 24-bit pixel.
#pragma once

#include <cstdint>
#include <span>

#include "platform/surface.h"

namespace velmora::platform {

// The sprite bitmaps are 24-bit, the surface 32-bit, so every transfer widens
// three bytes to a pixel.
inline Pixel Load24(const std::uint8_t* p) { return (Pixel{p[2]} << 16) | (Pixel{p[1]} << 8) | Pixel{p[0]}; }

// How a pixel of a mask and pose pair is drawn.
MaskRuns::Kind KindOf(const std::uint8_t* mask, const std::uint8_t* pose);

// A row of the screen against one source row: the erase, invert and copy kernels.
using SourceRowFn = void (*)(Pixel*, const std::uint8_t*, int);
using MaskedRowFn = void (*)(Pixel*, const std::uint8_t*, const std::uint8_t*, int);

// One row of a sprite by its runs: `row` is the screen at column `from` of the
// bitmaps, `mask` and `pose` their column 0; columns [from, to) are drawn, and
// the sources may be read up to column `readable`.
struct RunsRow {
  Pixel* row;
  const std::uint8_t* mask;
  const std::uint8_t* pose;
  std::span<const MaskRuns::Run> runs;
  int from, to, readable;
};
using RunsRowFn = void (*)(const RunsRow&);

// A span of `count` pixels drawn with the mask pen (old AND colour) or the copy
// pen (colour); true where a pixel changed.
using PenRowFn = bool (*)(Pixel*, int count, Pixel colour);

struct RowKernels {
  SourceRowFn erase;
  SourceRowFn invert;
  MaskedRowFn masked;
  RunsRowFn runs;
  PenRowFn maskPen;
  PenRowFn copyPen;
};

// The kernels of the tier in use.
const RowKernels& Kernels();

// Whether the tier in use is AVX2, which alone classifies eight pixels at once.
bool HasAvx2();
// The 32-byte loads of eight widened pixels stop this many pixels short of a row's end.
constexpr int kAvx2Tail = 10;
// The kinds of `chunks` runs of eight pixels, each Full where its pixels differ; only while HasAvx2().
void ChunkKindsAvx2(const std::uint8_t* mask, const std::uint8_t* pose, int chunks, MaskRuns::Kind* out);

}  // namespace velmora::platform
