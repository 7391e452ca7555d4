// Which row kernels the surface (and the screen's scaler) draws with. The program always takes the
// fastest the processor has; the tests run the same cases once per tier, so
// that the kernels a processor without AVX2 uses are run somewhere.
#pragma once

namespace velmora::platform {

enum class KernelTier { Scalar, Ssse3, Avx2 };

// The fastest tier this processor supports: what drawing starts with.
KernelTier BestKernelTier();

// The tier drawing uses now; the screen's scaler follows it too.
KernelTier ActiveKernelTier();

// Draws with `tier` from now on, for the whole process; false (and nothing
// changes) where the processor lacks it. Sprite runs measured before the
// change stay valid: their kinds do not depend on the tier.
bool UseKernelTier(KernelTier tier);

}  // namespace velmora::platform
