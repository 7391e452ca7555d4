#include "scene_kit.h"

#include <cmath>

#include "noise.h"

namespace velmora::back_gen {

Vec2 Camera::Project(Vec3 p) const {
  return {centreX + focal * (p.x - x) / p.z, horizonY - focal * (p.y - height) / p.z};
}

std::vector<Vec2> Camera::ProjectPolygon(std::span<const Vec3> points) const {
  constexpr float kNear = 0.3F;
  std::vector<Vec2> out;
  out.reserve(points.size() + 2);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec3 a = points[i];
    const Vec3 b = points[(i + 1) % points.size()];
    const bool aIn = a.z >= kNear;
    const bool bIn = b.z >= kNear;
    if (aIn) {
      out.push_back(Project(a));
    }
    if (aIn != bIn) {
      const float t = (kNear - a.z) / (b.z - a.z);
      out.push_back(Project({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, kNear}));
    }
  }
  return out;
}

void Camera::Fill(Canvas& canvas, std::initializer_list<Vec3> points, Rgb colour, float alpha) const {
  const std::vector<Vec2> projected = ProjectPolygon(std::span<const Vec3>(points.begin(), points.size()));
  canvas.FillPolygon(projected, colour, alpha);
}

void DrawBox(Canvas& canvas, const Camera& camera, Vec3 lo, Vec3 hi, const BoxColours& colours) {
  if (camera.x < lo.x) {
    camera.Fill(canvas, {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}}, colours.side);
  } else if (camera.x > hi.x) {
    camera.Fill(canvas, {{hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}}, colours.side);
  }
  if (camera.height > hi.y) {
    camera.Fill(canvas, {{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}}, colours.top);
  }
  if (lo.z > 0.0F) {
    camera.Fill(canvas, {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}},
                colours.front);
  }
}

void Clouds(Canvas& canvas, float y0, float y1, const CloudStyle& style, std::uint32_t seed) {
  const int top = std::max(0, static_cast<int>(y0));
  const int bottom = std::min(canvas.Height(), static_cast<int>(y1));
  // Fbm gathers around 0.5, so the coverage moves the threshold through that range.
  const float lo = 0.35F + (1.0F - style.coverage) * 0.3F;
  for (int y = top; y < bottom; ++y) {
    const float fy = static_cast<float>(y);
    const float band = (fy - y0) / (y1 - y0);
    const float envelope = SmoothStep(0.0F, 0.25F, band) * SmoothStep(1.0F, 0.6F, band);
    // Clouds nearer the horizon are further away: flatter and smaller.
    const float perspective = 1.0F + band * 1.2F;
    for (int x = 0; x < canvas.Width(); ++x) {
      const float fx = static_cast<float>(x);
      const float sx = fx / style.scaleX * perspective;
      const float sy = fy / style.scaleY * perspective;
      const float n = Fbm(sx, sy, 5, seed);
      const float density = SmoothStep(lo, lo + 0.18F, n) * envelope;
      if (density <= 0.002F) {
        continue;
      }
      const float above = Fbm(sx, sy - 0.18F, 5, seed);
      const float light = Clamp01(0.55F + (n - above) * 7.0F);
      canvas.Plot(x, y, Lerp(style.shadow, style.lit, light), density * style.opacity);
    }
  }
}

void Stars(Canvas& canvas, int count, float yMax, float brightness, std::uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const float x = rng.Uniform(0.0F, static_cast<float>(canvas.Width()));
    const float y = rng.Uniform(0.0F, yMax);
    // Most stars are faint; the cube keeps bright ones rare.
    const float u = rng.Unit();
    const float b = (0.15F + 0.85F * u * u * u) * brightness * SmoothStep(yMax, yMax * 0.7F, y);
    const float tint = rng.Unit();
    const Rgb colour = tint < 0.2F ? Rgb{1.0F, 0.85F, 0.7F} : (tint > 0.8F ? Rgb{0.75F, 0.85F, 1.0F} : Rgb{1, 1, 1});
    canvas.FillCircle(x, y, 0.55F + b * 0.5F, colour, b, Blend::Add);
    if (b > 0.7F) {
      canvas.Glow(x, y, 6.0F + 6.0F * b, colour, 0.25F * b);
    }
  }
}

void Foliage(Canvas& canvas, float cx, float cy, float rx, float ry, Rgb dark, Rgb light, int blobs,
             std::uint32_t seed) {
  Rng rng(seed);
  for (int pass = 0; pass < 3; ++pass) {
    Rng blob(seed + 17U);
    for (int i = 0; i < blobs; ++i) {
      const float a = blob.Uniform(0.0F, 6.2832F);
      const float d = std::sqrt(blob.Unit());
      const float bx = cx + std::cos(a) * d * rx;
      const float by = cy + std::sin(a) * d * ry;
      const float r = blob.Uniform(0.16F, 0.3F) * std::min(rx, ry) * (1.0F - d * 0.3F);
      // Blobs on the lit side and top get more light.
      const float litSide = Clamp01(0.5F - (bx - cx) / rx * 0.3F - (by - cy) / ry * 0.45F);
      if (pass == 0) {
        canvas.FillCircle(bx, by, r, dark);
      } else if (pass == 1) {
        canvas.FillCircle(bx - r * 0.18F, by - r * 0.22F, r * 0.78F, Lerp(dark, light, 0.45F * litSide + 0.15F));
      } else {
        canvas.FillCircle(bx - r * 0.32F, by - r * 0.38F, r * 0.45F, light, 0.7F * litSide);
      }
    }
  }
  // Leaf texture: many tiny dabs of light and shade.
  const int dabs = blobs * 40;
  for (int i = 0; i < dabs; ++i) {
    const float a = rng.Uniform(0.0F, 6.2832F);
    const float d = std::sqrt(rng.Unit()) * 0.95F;
    const float x = cx + std::cos(a) * d * rx;
    const float y = cy + std::sin(a) * d * ry;
    const bool lit = rng.Unit() < 0.5F - (y - cy) / ry * 0.3F;
    canvas.FillEllipse(x, y, 2.2F, 1.5F, lit ? light : dark, 0.35F);
  }
}

std::vector<Vec2> Catenary(Vec2 a, Vec2 b, float sag, int segments) {
  std::vector<Vec2> points;
  points.reserve(static_cast<std::size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const float dip = 4.0F * t * (1.0F - t) * sag;
    points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + dip});
  }
  return points;
}

void PaperLantern(Canvas& canvas, Vec2 at, float size, Rgb paper, Rgb ambient, float lit) {
  const Rgb cap = Hex(0x1a1412) * (0.5F + 0.5F * ambient.r);
  canvas.Line({at.x, at.y - size * 1.5F}, {at.x, at.y - size * 0.9F}, std::max(size * 0.12F, 0.5F), cap);
  if (lit > 0.0F) {
    // Far lanterns crowd together; their halos must not add up to a bar of light.
    canvas.Glow(at.x, at.y, size * 5.0F, paper, 0.3F * lit * Clamp01(size / 5.0F));
  }
  // Paper lit from outside is brighter at the top; lit from inside, in the middle.
  const Rgb outside = paper * ambient;
  const Rgb inside = Lerp(paper, Hex(0xffe8b0), 0.35F);
  canvas.FillEllipse(at.x, at.y, size * 0.82F, size, Lerp(outside * 0.72F, inside, lit));
  canvas.FillEllipse(at.x - size * 0.12F, at.y - size * 0.18F, size * 0.5F, size * 0.6F,
                     Lerp(outside * 1.08F, Hex(0xfff0c8), lit), 0.75F);
  if (size >= 2.5F) {
    for (float k : {-0.55F, -0.2F, 0.15F, 0.5F}) {
      const float w = size * 0.8F * std::sqrt(1.0F - k * k);
      canvas.Line({at.x - w, at.y + k * size}, {at.x + w, at.y + k * size}, std::max(size * 0.07F, 0.4F),
                  Lerp(outside * 0.5F, paper * 0.7F, lit), 0.5F);
    }
  }
  canvas.FillRect(at.x - size * 0.42F, at.y - size * 1.04F, at.x + size * 0.42F, at.y - size * 0.86F, cap);
  canvas.FillRect(at.x - size * 0.42F, at.y + size * 0.86F, at.x + size * 0.42F, at.y + size * 1.04F, cap);
}

}  // namespace velmora::back_gen

namespace velmora::back_gen {
namespace {

void Branch(Canvas& canvas, Rng& rng, Vec2 from, float angle, float length, float width, int depth, Rgb colour) {
  const Vec2 to{from.x + std::cos(angle) * length, from.y - std::sin(angle) * length};
  canvas.Line(from, to, width, colour);
  if (depth == 0) {
    canvas.FillEllipse(to.x, to.y, length * 0.9F, length * 0.6F, colour);
    return;
  }
  const int children = 2 + (rng.Unit() < 0.35F ? 1 : 0);
  for (int i = 0; i < children; ++i) {
    const float spread = rng.Uniform(0.35F, 0.75F) * (i % 2 == 0 ? 1.0F : -1.0F);
    Branch(canvas, rng, to, angle + spread, length * rng.Uniform(0.62F, 0.8F), width * 0.62F, depth - 1, colour);
  }
}

}  // namespace

void TreeSilhouette(Canvas& canvas, float baseX, float baseY, float height, Rgb colour, std::uint32_t seed) {
  Rng rng(seed);
  Branch(canvas, rng, {baseX, baseY + 4.0F}, 1.62F, height * 0.34F, height * 0.07F, 5, colour);
  // A loose crown around the branch ends, ragged at the rim.
  Rng leaves(seed + 1U);
  for (int i = 0; i < 60; ++i) {
    const float a = leaves.Uniform(0.1F, 3.04F);
    const float d = std::sqrt(leaves.Unit());
    const float x = baseX + std::cos(a) * d * height * 0.58F;
    const float y = baseY - height * 0.62F - std::sin(a) * d * height * 0.38F + height * 0.1F;
    canvas.FillCircle(x, y, leaves.Uniform(0.05F, 0.1F) * height, colour);
  }
}

float HillCrest(float x) {
  const float t = x / 640.0F;
  return 392.0F - 70.0F * std::exp(-((t - 0.18F) * (t - 0.18F)) / 0.09F) + 12.0F * t +
         6.0F * (ValueNoise(x / 40.0F, 0.0F, 61U) - 0.5F);
}

}  // namespace velmora::back_gen
