#include "lantern_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "common/rgb.h"

namespace velmora::icon_gen {
namespace {

using paint::Hex;
using paint::Lerp;
using paint::Rgb;
using paint::SampleStops;
using paint::Stop;

float Clamp01(float v) { return std::clamp(v, 0.0F, 1.0F); }
float SmoothStep(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3.0F - 2.0F * t);
}

// Everything is laid out on a unit square, y down; the icon is a rounded tile.
constexpr float kTileInset = 0.035F;
constexpr float kTileRadius = 0.19F;
constexpr float kHorizon = 0.70F;

// The lantern: a barrel of paper between two lacquered caps.
constexpr float kLanternX = 0.5F;
constexpr float kLanternY = 0.415F;
constexpr float kBodyRx = 0.245F;
constexpr float kBodyRy = 0.255F;
constexpr float kBodyExponent = 2.6F;  // fuller than an ellipse, as a paper barrel is
constexpr float kBodyCut = 0.9F;       // where the caps cut the barrel, in body units
constexpr float kCapHeight = 0.045F;
// The lantern hangs a little below eye level: each rib shows as an ellipse.
constexpr float kViewTilt = 0.16F;

constexpr std::array kSky = {Stop{0.0F, Hex(0x070a22)}, Stop{0.45F, Hex(0x131a48)}, Stop{0.62F, Hex(0x262a62)},
                             Stop{kHorizon, Hex(0x4a3468)}};
constexpr std::array kWater = {Stop{kHorizon, Hex(0x1c2254)}, Stop{0.82F, Hex(0x0f1440)}, Stop{1.0F, Hex(0x060920)}};
constexpr std::array kPaper = {Stop{0.0F, Hex(0xfff1c2)}, Stop{0.35F, Hex(0xffc25a)}, Stop{0.68F, Hex(0xf26a2c)},
                               Stop{0.9F, Hex(0xd23a1e)}, Stop{1.0F, Hex(0xa4231a)}};
constexpr Rgb kLacquer = Hex(0x1e1412);
constexpr Rgb kLacquerShine = Hex(0x6a4a3a);
constexpr Rgb kShore = Hex(0x0a0d26);
constexpr Rgb kGlow = Hex(0xff9a3a);
constexpr Rgb kWarmLight = Hex(0xffc861);
constexpr Rgb kMoon = Hex(0xf4edcf);
constexpr Rgb kTileEdge = Hex(0x3a4286);

struct Star {
  float x, y, radius, brightness;
  bool small;  // left out where it would only be noise
};
constexpr std::array kStars = {
    Star{0.16F, 0.40F, 0.010F, 0.9F, false}, Star{0.85F, 0.16F, 0.011F, 1.0F, false},
    Star{0.78F, 0.33F, 0.008F, 0.7F, true},  Star{0.29F, 0.10F, 0.007F, 0.7F, true},
    Star{0.90F, 0.48F, 0.007F, 0.6F, true},  Star{0.08F, 0.56F, 0.006F, 0.5F, true},
    Star{0.67F, 0.08F, 0.007F, 0.8F, true},  Star{0.22F, 0.52F, 0.006F, 0.5F, true},
};

// Lanterns set afloat on the water for the festival: centre, half width.
struct Float {
  float x, y, half;
};
constexpr std::array kFloats = {Float{0.17F, 0.815F, 0.030F}, Float{0.83F, 0.78F, 0.026F}, Float{0.70F, 0.905F, 0.036F},
                                Float{0.30F, 0.93F, 0.032F}};

// Roofs of the harbour front on the far shore: left edge, right edge, height above the horizon.
struct Roof {
  float left, right, height;
};
constexpr std::array kRoofs = {Roof{0.03F, 0.12F, 0.035F}, Roof{0.12F, 0.19F, 0.055F}, Roof{0.19F, 0.27F, 0.030F},
                               Roof{0.73F, 0.80F, 0.045F}, Roof{0.80F, 0.86F, 0.070F}, Roof{0.86F, 0.97F, 0.040F}};

class Scene {
 public:
  explicit Scene(int size)
      : pixel_(1.0F / static_cast<float>(size)),
        fine_(size >= 96),
        stroke_(std::max(0.011F, 0.85F * pixel_)),
        ribs_(size >= 96 ? 9 : 6) {}

  // Colour and coverage of the tile at one sample point.
  float Coverage(float x, float y) const {
    const float qx = std::max(std::abs(x - 0.5F) - (0.5F - kTileInset - kTileRadius), 0.0F);
    const float qy = std::max(std::abs(y - 0.5F) - (0.5F - kTileInset - kTileRadius), 0.0F);
    return std::hypot(qx, qy) <= kTileRadius ? 1.0F : 0.0F;
  }

  Rgb Colour(float x, float y) const {
    Rgb c = y < kHorizon ? Sky(x, y) : Water(x, y);
    c = c + kGlow * Halo(x, y);
    c = Lantern(x, y, c);
    return TileEdge(x, y, c);
  }

 private:
  Rgb Sky(float x, float y) const {
    Rgb c = SampleStops(kSky, y);
    for (const Star& star : kStars) {
      if (star.small && !fine_) continue;
      const float r = std::max(star.radius, 0.75F * pixel_);
      const float d = std::hypot(x - star.x, y - star.y);
      if (d < r) c = Lerp(c, Hex(0xfff6dc), star.brightness);
    }
    c = Moon(x, y, c);
    return Shore(x, y, c);
  }

  // A thin crescent: a disc with a disc bitten out of it.
  static Rgb Moon(float x, float y, Rgb c) {
    constexpr float kX = 0.19F, kY = 0.20F, kR = 0.075F;
    const float d = std::hypot(x - kX, y - kY);
    const float bite = std::hypot(x - (kX + 0.035F), y - (kY - 0.02F));
    c = c + kMoon * (0.10F * std::exp(-d * d / (2.0F * kR * kR)));
    if (d < kR && bite > kR * 0.92F) c = kMoon;
    return c;
  }

  // The far shore: warehouses at both ends, a low breakwater between, and a
  // string of festival lights along the quay.
  Rgb Shore(float x, float y, Rgb c) const {
    float top = kHorizon - 0.012F;
    for (const Roof& roof : kRoofs) {
      if (x >= roof.left && x < roof.right) top = kHorizon - roof.height;
    }
    if (y >= top) c = kShore;
    for (const Roof& roof : kRoofs) {
      if (!fine_ || x < roof.left || x >= roof.right) continue;
      const float mid = (roof.left + roof.right) / 2.0F;
      if (std::abs(x - mid) < 0.008F && y > kHorizon - roof.height + 0.012F && y < kHorizon - roof.height + 0.028F) {
        c = Lerp(c, kWarmLight, 0.85F);
      }
    }
    // Bulbs on a sagging wire across the quay.
    const float sag = 0.035F * (1.0F - std::pow((x - 0.5F) / 0.47F, 2.0F));
    const float wireY = kHorizon - 0.09F + sag;
    const float spacing = fine_ ? 0.055F : 0.11F;
    const float nearest = std::round((x - 0.5F) / spacing) * spacing + 0.5F;
    const float bulb = std::max(0.008F, 0.8F * pixel_);
    if (std::hypot(x - nearest, y - wireY) < bulb) c = Lerp(c, kWarmLight, 0.95F);
    return c;
  }

  Rgb Water(float x, float y) const {
    Rgb c = SampleStops(kWater, y);
    // The lantern's light on the water: a column that breaks up into short
    // streaks on the swell where there are pixels enough to show them.
    const float depth = (y - kHorizon) / (1.0F - kHorizon);
    if (!fine_) {
      const float dx = x - kLanternX;
      const float column = std::exp(-dx * dx / (2.0F * 0.05F * 0.05F)) * (1.0F - 0.7F * depth);
      const float ripple = std::fmod((y - kHorizon) / (2.0F * pixel_), 1.0F) < 0.5F ? 1.0F : 0.55F;
      return FloatingLanterns(x, y, c + Hex(0xff9a40) * (0.75F * column * ripple));
    }
    const float band = 0.022F;
    const float k = std::floor((y - kHorizon) / band);
    const float inBand = (y - kHorizon) / band - k;
    const float wobble = 0.03F * std::sin(k * 2.7F + 0.8F);
    const float half = (0.10F - 0.06F * depth) * (0.7F + 0.3F * std::sin(k * 1.9F));
    const float dx = std::abs(x - kLanternX - wobble);
    if (inBand > 0.5F && dx < half) {
      const float fade = (1.0F - depth * 0.8F) * (1.0F - 0.7F * dx / half);
      c = Lerp(c, Lerp(Hex(0xe2602c), Hex(0xffc05a), 1.0F - depth), 0.9F * fade);
    }
    return FloatingLanterns(x, y, c);
  }

  Rgb FloatingLanterns(float x, float y, Rgb c) const {
    for (const Float& f : kFloats) c = FloatingLantern(x, y, f, c);
    return c;
  }

  Rgb FloatingLantern(float x, float y, const Float& f, Rgb c) const {
    const float half = std::max(f.half, 1.5F * pixel_);
    const float dx = std::abs(x - f.x);
    const float dy = y - f.y;
    c = c + kGlow * (0.35F * std::exp(-(dx * dx + dy * dy) / (2.0F * 4.0F * half * half)));
    if (dx < half && dy > -1.4F * half && dy < 0.0F) {
      // Lit paper box on a dark little raft.
      return dy > -0.3F * half ? kLacquer : Lerp(Hex(0xffd27a), Hex(0xf07a30), dx / half);
    }
    if (dx < 0.8F * half && dy >= 0.0F && dy < 1.2F * half) return Lerp(c, Hex(0xf08a3a), 0.45F);
    return c;
  }

  static float Halo(float x, float y) {
    const float d2 = (x - kLanternX) * (x - kLanternX) + (y - kLanternY) * (y - kLanternY);
    return 0.55F * std::exp(-d2 / (2.0F * 0.17F * 0.17F));
  }

  // Half-width of the paper barrel at height v (body units, -1 top, 1 bottom).
  static float BodyHalfWidth(float v) {
    const float a = std::abs(v);
    return a >= 1.0F ? 0.0F : std::pow(1.0F - std::pow(a, kBodyExponent), 1.0F / kBodyExponent);
  }

  Rgb Lantern(float x, float y, Rgb c) const {
    const float topCap = kLanternY - kBodyCut * kBodyRy;
    const float bottomCap = kLanternY + kBodyCut * kBodyRy;
    const float capHalf = BodyHalfWidth(kBodyCut) * kBodyRx + 0.02F;

    // Cord from the top of the icon, with a ring where it meets the cap.
    const float cordHalf = std::max(0.006F, 0.55F * pixel_);
    if (std::abs(x - kLanternX) < cordHalf && y < topCap - kCapHeight) c = Hex(0x8a5a3a);
    if (fine_) {
      const float ring = std::hypot(x - kLanternX, y - (topCap - kCapHeight - 0.012F));
      if (ring < 0.02F && ring > 0.02F - stroke_) c = Hex(0xa07050);
    }
    c = Cap(x, y, topCap - kCapHeight, topCap + 0.004F, capHalf, c);
    c = Tassel(x, y, bottomCap + kCapHeight, c);

    const float u = (x - kLanternX) / kBodyRx;
    const float v = (y - kLanternY) / kBodyRy;
    const float half = BodyHalfWidth(v);
    if (std::abs(v) <= kBodyCut && std::abs(u) <= half) c = Paper(u, v, half);
    return Cap(x, y, bottomCap - 0.004F, bottomCap + kCapHeight, capHalf, c);
  }

  Rgb Paper(float u, float v, float half) const {
    // Lit from within: brightest at the candle, darkest where the paper turns away.
    const float across = u / half;
    const float r = std::sqrt(0.55F * u * u + v * v * 0.8F + 0.45F * across * across * across * across);
    Rgb c = SampleStops(kPaper, r);

    // Ribs: each a circle round the barrel, seen from a little below, so its front
    // half bows upwards; only the front half is visible.
    const float ribHalf = stroke_ * 0.5F / kBodyRy;
    for (int i = 1; i < ribs_; ++i) {
      const float ribV = -kBodyCut + 2.0F * kBodyCut * static_cast<float>(i) / static_cast<float>(ribs_);
      const float ribWidth = BodyHalfWidth(ribV);
      const float ratio = std::min(std::abs(u) / ribWidth, 1.0F);
      const float shown = ribV - kViewTilt * ribWidth * (kBodyRx / kBodyRy) * std::sqrt(1.0F - ratio * ratio);
      if (std::abs(v - shown) < ribHalf) c = c * 0.62F;
    }
    // A dark rim gives the silhouette an edge against its own halo.
    const float rim = 1.2F * stroke_ / kBodyRx;
    if (std::abs(u) > half - rim) c = Lerp(c, Hex(0x6e1610), 0.7F);
    return c;
  }

  Rgb Cap(float x, float y, float top, float bottom, float half, Rgb c) const {
    if (y < top || y > bottom || std::abs(x - kLanternX) > half) return c;
    // Rounded ends so that the cap reads as a lacquered ring, not a bar.
    const float endRound = (bottom - top) * 0.5F;
    const float ex = std::abs(x - kLanternX) - (half - endRound);
    const float ey = y - (top + bottom) * 0.5F;
    if (ex > 0.0F && ex * ex + ey * ey > endRound * endRound) return c;
    const float shine = 1.0F - SmoothStep(0.0F, std::max(1.5F * pixel_, 0.012F), y - top);
    return Lerp(kLacquer, kLacquerShine, shine);
  }

  Rgb Tassel(float x, float y, float top, Rgb c) const {
    const float knot = top + 0.02F;
    const float end = top + 0.085F;
    const float dx = std::abs(x - kLanternX);
    if (y >= top && y < knot && dx < std::max(0.007F, 0.6F * pixel_)) return Hex(0xb02a1a);
    if (y >= knot && y < end) {
      const float spread = 0.012F + 0.018F * (y - knot) / (end - knot);
      if (dx < std::max(spread, pixel_)) return Lerp(Hex(0xe04a26), Hex(0x9a2016), (y - knot) / (end - knot));
    }
    return c;
  }

  // A faint light line round the tile keeps its dark shape apart from dark panels.
  Rgb TileEdge(float x, float y, Rgb c) const {
    const float inner = kTileRadius - std::max(0.008F, 0.9F * pixel_);
    const float qx = std::max(std::abs(x - 0.5F) - (0.5F - kTileInset - kTileRadius), 0.0F);
    const float qy = std::max(std::abs(y - 0.5F) - (0.5F - kTileInset - kTileRadius), 0.0F);
    const float qxInner = std::max(std::abs(x - 0.5F) - (0.5F - kTileInset - kTileRadius), -1.0F);
    const float qyInner = std::max(std::abs(y - 0.5F) - (0.5F - kTileInset - kTileRadius), -1.0F);
    const bool inCorner = qxInner > 0.0F && qyInner > 0.0F;
    const float edgeDistance =
        inCorner ? kTileRadius - std::hypot(qx, qy)
                 : std::min(0.5F - kTileInset - std::abs(x - 0.5F), 0.5F - kTileInset - std::abs(y - 0.5F));
    return edgeDistance < kTileRadius - inner ? Lerp(c, kTileEdge, 0.8F) : c;
  }

  float pixel_;   // one pixel of the output, in scene units
  bool fine_;     // room for the small things
  float stroke_;  // the width of a drawn line
  int ribs_;
};

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0F)); }

}  // namespace

std::vector<std::uint8_t> PaintLanternIcon(int size) {
  const Scene scene(size);
  // Small icons get more samples per pixel: each of their pixels carries more detail.
  const int grid = size <= 64 ? 8 : 4;
  const float step = 1.0F / static_cast<float>(size * grid);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Rgb sum;
      float coverage = 0.0F;
      for (int sy = 0; sy < grid; ++sy) {
        for (int sx = 0; sx < grid; ++sx) {
          const float x = (static_cast<float>(px * grid + sx) + 0.5F) * step;
          const float y = (static_cast<float>(py * grid + sy) + 0.5F) * step;
          const float a = scene.Coverage(x, y);
          if (a == 0.0F) continue;
          sum = sum + scene.Colour(x, y) * a;
          coverage += a;
        }
      }
      const std::size_t at = (static_cast<std::size_t>(py) * size + px) * 4;
      const float samples = static_cast<float>(grid * grid);
      const Rgb colour = coverage > 0.0F ? sum * (1.0F / coverage) : Rgb{};
      rgba[at + 0] = ToByte(colour.r);
      rgba[at + 1] = ToByte(colour.g);
      rgba[at + 2] = ToByte(colour.b);
      rgba[at + 3] = ToByte(coverage / samples);
    }
  }
  return rgba;
}

}  // namespace velmora::icon_gen
