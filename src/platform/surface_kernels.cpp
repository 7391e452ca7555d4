// The row kernels of the surface's transfers, one tier per processor family,
// and the choice of tier.
#include <algorithm>
#include <atomic>
#include <span>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/surface_kernels.h"
#include "platform/surface_rows.h"

namespace velmora::platform {

MaskRuns::Kind KindOf(const std::uint8_t* mask, const std::uint8_t* pose) {
  const Pixel m = Load24(mask);
  if (m == kBlack) return MaskRuns::Kind::Copy;
  return (m & Load24(pose)) == kWhite ? MaskRuns::Kind::Keep : MaskRuns::Kind::Full;
}

namespace {

// Draws `apply` over [row, row + count) from the first pixel it changes on,
// and says whether there was one. That pixel is looked for a block at a time,
// reading only: a span drawn again over what it drew before writes nothing.
// Inlined into each tier's function, so each is vectorized for its own tier.
template <typename Changes, typename Apply>
[[gnu::always_inline]] inline bool PenSpan(Pixel* row, int count, Changes changes, Apply apply) {
  constexpr int kBlock = 64;
  int x = 0;
  for (; count - x >= kBlock; x += kBlock) {
    Pixel any = 0;
    for (int i = 0; i < kBlock; ++i) any |= changes(row[x + i]);
    if (any != 0) break;
  }
  if (count - x < kBlock) {
    Pixel any = 0;
    for (int i = x; i < count; ++i) any |= changes(row[i]);
    if (any == 0) return false;
  }
  for (; x < count; ++x) row[x] = apply(row[x]);
  return true;
}

bool MaskPenRow(Pixel* row, int count, Pixel colour) {
  return PenSpan(
      row, count, [colour](Pixel p) { return p & ~colour; }, [colour](Pixel p) { return p & colour; });
}
bool CopyPenRow(Pixel* row, int count, Pixel colour) {
  return PenSpan(
      row, count, [colour](Pixel p) { return p ^ colour; }, [colour](Pixel) { return colour; });
}

// The sprite bitmaps are 24-bit, the surface 32-bit, so every transfer widens
// three bytes to a pixel. Where the processor has SSSE3 one byte shuffle widens
// four pixels at a time (eight with AVX2); the byte loops are the portable fallback.

void EraseRowScalar(Pixel* dst, const std::uint8_t* src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = Load24(src + 3 * i) & ~dst[i] & kWhite;
}

void InvertRowScalar(Pixel* dst, const std::uint8_t* src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = Load24(src + 3 * i) ^ dst[i];
}

void MaskedRowScalar(Pixel* dst, const std::uint8_t* mask, const std::uint8_t* pose, int count) {
  for (int i = 0; i < count; ++i) dst[i] = Load24(pose + 3 * i) ^ (Load24(mask + 3 * i) & ~dst[i] & kWhite);
}

void CopyRowScalar(Pixel* dst, const std::uint8_t* src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = Load24(src + 3 * i);
}

template <MaskedRowFn masked, SourceRowFn copy>
void DrawRunsRow(const RunsRow& r) {
  for (const MaskRuns::Run& run : r.runs) {
    const int begin = std::max<int>(run.begin, r.from);
    const int end = std::min<int>(run.end, r.to);
    if (begin >= end || run.kind == MaskRuns::Kind::Keep) continue;
    Pixel* at = r.row + (begin - r.from);
    if (run.kind == MaskRuns::Kind::Copy) {
      copy(at, r.pose + 3 * begin, end - begin);
    } else {
      masked(at, r.mask + 3 * begin, r.pose + 3 * begin, end - begin);
    }
  }
}

#if defined(__x86_64__) || defined(__i386__)

// A 16-byte load covers four pixels and four bytes more; stopping this many
// pixels short of the row's end keeps every load inside the row.
constexpr int kSimdTail = 6;

[[gnu::target("ssse3")]] inline __m128i Widen4(const std::uint8_t* src) {
  const __m128i order = _mm_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), order);
}

[[gnu::target("ssse3")]] void EraseRowSsse3(Pixel* dst, const std::uint8_t* src, int count) {
  int i = 0;
  for (; i + kSimdTail <= count; i += 4) {
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, _mm_andnot_si128(_mm_loadu_si128(d), Widen4(src + 3 * i)));
  }
  EraseRowScalar(dst + i, src + 3 * i, count - i);
}

[[gnu::target("ssse3")]] void InvertRowSsse3(Pixel* dst, const std::uint8_t* src, int count) {
  int i = 0;
  for (; i + kSimdTail <= count; i += 4) {
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, _mm_xor_si128(_mm_loadu_si128(d), Widen4(src + 3 * i)));
  }
  InvertRowScalar(dst + i, src + 3 * i, count - i);
}

[[gnu::target("ssse3")]] void MaskedRowSsse3(Pixel* dst, const std::uint8_t* mask, const std::uint8_t* pose,
                                             int count) {
  int i = 0;
  for (; i + kSimdTail <= count; i += 4) {
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    const __m128i erased = _mm_andnot_si128(_mm_loadu_si128(d), Widen4(mask + 3 * i));
    _mm_storeu_si128(d, _mm_xor_si128(erased, Widen4(pose + 3 * i)));
  }
  MaskedRowScalar(dst + i, mask + 3 * i, pose + 3 * i, count - i);
}

[[gnu::target("ssse3")]] void CopyRowSsse3(Pixel* dst, const std::uint8_t* src, int count) {
  int i = 0;
  for (; i + kSimdTail <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Widen4(src + 3 * i));
  CopyRowScalar(dst + i, src + 3 * i, count - i);
}

// The sprite draw itself, eight pixels at a time: two four-pixel shuffles, one per half.

[[gnu::target("avx2")]] bool MaskPenRowAvx2(Pixel* row, int count, Pixel colour) {
  return PenSpan(
      row, count, [colour](Pixel p) { return p & ~colour; }, [colour](Pixel p) { return p & colour; });
}
[[gnu::target("avx2")]] bool CopyPenRowAvx2(Pixel* row, int count, Pixel colour) {
  return PenSpan(
      row, count, [colour](Pixel p) { return p ^ colour; }, [colour](Pixel) { return colour; });
}

[[gnu::target("avx2")]] inline __m256i Widen8(const std::uint8_t* src) {
  const __m256i order = _mm256_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128,  //
                                         0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 12));
  return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), order);
}

[[gnu::target("avx2")]] void MaskedRowAvx2(Pixel* dst, const std::uint8_t* mask, const std::uint8_t* pose, int count) {
  int i = 0;
  for (; i + kAvx2Tail <= count; i += 8) {
    auto* d = reinterpret_cast<__m256i*>(dst + i);
    const __m256i erased = _mm256_andnot_si256(_mm256_loadu_si256(d), Widen8(mask + 3 * i));
    _mm256_storeu_si256(d, _mm256_xor_si256(erased, Widen8(pose + 3 * i)));
  }
  MaskedRowScalar(dst + i, mask + 3 * i, pose + 3 * i, count - i);
}

// Each run is drawn eight pixels at a time to its end, not stopping short of
// it as a row's end needs: the sources go on past a run, so the loads stay
// inside them and only the stores keep to the run.
[[gnu::target("avx2")]] void DrawRunsRowAvx2(const RunsRow& r) {
  for (const MaskRuns::Run& run : r.runs) {
    const int begin = std::max<int>(run.begin, r.from);
    const int end = std::min<int>(run.end, r.to);
    if (begin >= end || run.kind == MaskRuns::Kind::Keep) continue;
    Pixel* at = r.row + (begin - r.from);
    int c = begin;
    if (run.kind == MaskRuns::Kind::Copy) {
      for (; c + 8 <= end && c + kAvx2Tail <= r.readable; c += 8, at += 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), Widen8(r.pose + 3 * c));
      }
      CopyRowScalar(at, r.pose + 3 * c, end - c);
    } else {
      for (; c + 8 <= end && c + kAvx2Tail <= r.readable; c += 8, at += 8) {
        auto* d = reinterpret_cast<__m256i*>(at);
        const __m256i erased = _mm256_andnot_si256(_mm256_loadu_si256(d), Widen8(r.mask + 3 * c));
        _mm256_storeu_si256(d, _mm256_xor_si256(erased, Widen8(r.pose + 3 * c)));
      }
      MaskedRowScalar(at, r.mask + 3 * c, r.pose + 3 * c, end - c);
    }
  }
}

// The kinds of `chunks` runs of eight pixels, each Full where its pixels differ.
[[gnu::target("avx2")]] void ChunkKindsAvx2Kernel(const std::uint8_t* mask, const std::uint8_t* pose, int chunks,
                                                  MaskRuns::Kind* out) {
  const __m256i white = _mm256_set1_epi32(static_cast<int>(kWhite));
  for (int c = 0; c < chunks; ++c) {
    const __m256i m = Widen8(mask + 24 * c);
    if (_mm256_testz_si256(m, m)) {
      out[c] = MaskRuns::Kind::Copy;
    } else {
      out[c] = _mm256_testc_si256(_mm256_and_si256(m, Widen8(pose + 24 * c)), white) ? MaskRuns::Kind::Keep
                                                                                     : MaskRuns::Kind::Full;
    }
  }
}

bool Supported(KernelTier tier) {
  switch (tier) {
    case KernelTier::Scalar:
      return true;
    case KernelTier::Ssse3:
      return __builtin_cpu_supports("ssse3");
    case KernelTier::Avx2:
      return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("avx2");
  }
  return false;
}

#else

bool Supported(KernelTier tier) { return tier == KernelTier::Scalar; }
void ChunkKindsAvx2Kernel(const std::uint8_t*, const std::uint8_t*, int, MaskRuns::Kind*) {}

#endif

KernelTier Best() {
  for (KernelTier tier : {KernelTier::Avx2, KernelTier::Ssse3}) {
    if (Supported(tier)) return tier;
  }
  return KernelTier::Scalar;
}

std::atomic<KernelTier>& Active() {
  static std::atomic<KernelTier> active{Best()};
  return active;
}

const RowKernels& ActiveKernels() {
  static const RowKernels kScalarKernels{EraseRowScalar,  InvertRowScalar,
                                         MaskedRowScalar, DrawRunsRow<MaskedRowScalar, CopyRowScalar>,
                                         MaskPenRow,      CopyPenRow};
#if defined(__x86_64__) || defined(__i386__)
  static const RowKernels kSsse3Kernels{
      EraseRowSsse3, InvertRowSsse3, MaskedRowSsse3, DrawRunsRow<MaskedRowSsse3, CopyRowSsse3>, MaskPenRow, CopyPenRow};
  static const RowKernels kAvx2Kernels{EraseRowSsse3,   InvertRowSsse3, MaskedRowAvx2,
                                       DrawRunsRowAvx2, MaskPenRowAvx2, CopyPenRowAvx2};
  switch (Active().load(std::memory_order_relaxed)) {
    case KernelTier::Avx2:
      return kAvx2Kernels;
    case KernelTier::Ssse3:
      return kSsse3Kernels;
    case KernelTier::Scalar:
      break;
  }
#endif
  return kScalarKernels;
}
}  // namespace

bool HasAvx2() { return Active().load(std::memory_order_relaxed) == KernelTier::Avx2; }

const RowKernels& Kernels() { return ActiveKernels(); }

void ChunkKindsAvx2(const std::uint8_t* mask, const std::uint8_t* pose, int chunks, MaskRuns::Kind* out) {
  ChunkKindsAvx2Kernel(mask, pose, chunks, out);
}

KernelTier BestKernelTier() { return Best(); }

KernelTier ActiveKernelTier() { return Active().load(std::memory_order_relaxed); }

bool UseKernelTier(KernelTier tier) {
  if (!Supported(tier)) return false;
  Active().store(tier, std::memory_order_relaxed);
  return true;
}

}  // namespace velmora::platform
