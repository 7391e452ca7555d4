#include "lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace velmora::back_gen {
namespace {

std::vector<char32_t> Decode(std::string_view utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};

// The face is opened once and kept for the whole run.
FT_Face SignFace() {
  static const std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
      throw std::runtime_error("cannot start FreeType");
    }
    return std::unique_ptr<FT_LibraryRec_, LibraryDeleter>(lib);
  }();
  static const std::unique_ptr<FT_FaceRec_, FaceDeleter> face = [] {
    FT_Face f = nullptr;
    if (FT_New_Face(library.get(), VELMORA_SIGN_FONT, 0, &f) != 0) {
      throw std::runtime_error(std::string("cannot read the sign face ") + VELMORA_SIGN_FONT);
    }
    return std::unique_ptr<FT_FaceRec_, FaceDeleter>(f);
  }();
  return face.get();
}

}  // namespace

float Lettering::At(float u, float v) const {
  const float x = u * static_cast<float>(width) - 0.5F;
  const float y = v * static_cast<float>(height) - 0.5F;
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  auto get = [&](int px, int py) {
    if (px < 0 || py < 0 || px >= width || py >= height) {
      return 0.0F;
    }
    return coverage[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)];
  };
  const float top = get(x0, y0) + (get(x0 + 1, y0) - get(x0, y0)) * fx;
  const float bottom = get(x0, y0 + 1) + (get(x0 + 1, y0 + 1) - get(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

Lettering SetText(std::string_view utf8, int em, Direction direction) {
  FT_Face face = SignFace();
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
  const std::vector<char32_t> text = Decode(utf8);
  const int count = static_cast<int>(text.size());
  Lettering out;
  out.width = direction == Direction::Across ? em * count : em;
  out.height = direction == Direction::Across ? em : em * count;
  out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0.0F);
  // Each character centred in its own square cell, as sign painters space them.
  const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
  const int descender = static_cast<int>(-face->size->metrics.descender >> 6);
  const int baseline = (em + ascender - descender) / 2;
  for (int i = 0; i < count; ++i) {
    if (FT_Load_Char(face, text[static_cast<std::size_t>(i)], FT_LOAD_RENDER) != 0) {
      throw std::runtime_error("the sign face cannot draw a character");
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int cellX = direction == Direction::Across ? i * em : 0;
    const int cellY = direction == Direction::Across ? 0 : i * em;
    const int left = cellX + (em - static_cast<int>(bitmap.width)) / 2;
    const int top = cellY + baseline - slot->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      for (unsigned col = 0; col < bitmap.width; ++col) {
        const int x = left + static_cast<int>(col);
        const int y = top + static_cast<int>(row);
        if (x < 0 || y < 0 || x >= out.width || y >= out.height) {
          continue;
        }
        const unsigned char value = bitmap.buffer[static_cast<std::ptrdiff_t>(row) * bitmap.pitch + col];
        out.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] =
            static_cast<float>(value) / 255.0F;
      }
    }
  }
  return out;
}

void PaintLettering(Canvas& canvas, const Camera& camera, const Board& b, const Lettering& text, Rgb ink) {
  const Vec3 o = b.origin;
  auto at = [&](float u, float v) {
    return Vec3{o.x + b.across.x * u + b.down.x * v, o.y + b.across.y * u + b.down.y * v,
                o.z + b.across.z * u + b.down.z * v};
  };
  const std::array corners{at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
  const std::vector<Vec2> quad = camera.ProjectPolygon(corners);
  // The board's plane: a point p on it is o + across * u + down * v; for each
  // sample the viewing ray is cut with the plane and (u, v) solved from it.
  const Vec3 a = b.across;
  const Vec3 d = b.down;
  const Vec3 n{a.y * d.z - a.z * d.y, a.z * d.x - a.x * d.z, a.x * d.y - a.y * d.x};
  const Vec3 eye{camera.x, camera.height, 0.0F};
  auto dot = [](Vec3 p, Vec3 q) { return p.x * q.x + p.y * q.y + p.z * q.z; };
  const float aa = dot(a, a);
  const float dd = dot(d, d);
  const float ad = dot(a, d);
  const float det = aa * dd - ad * ad;
  auto coverAt = [&](float sx, float sy) {
    const Vec3 ray{(sx - camera.centreX) / camera.focal, -(sy - camera.horizonY) / camera.focal, 1.0F};
    const float t = dot({o.x - eye.x, o.y - eye.y, o.z - eye.z}, n) / dot(ray, n);
    const Vec3 rel{eye.x + ray.x * t - o.x, eye.y + ray.y * t - o.y, eye.z + ray.z * t - o.z};
    const float pa = dot(rel, a);
    const float pd = dot(rel, d);
    return text.At((pa * dd - pd * ad) / det, (pd * aa - pa * ad) / det);
  };
  canvas.Rasterize(quad, [&](int x, int y, float edge) {
    // Four samples a pixel, so that small far signs stay legible strokes.
    float c = 0.0F;
    for (const auto& [dx, dy] : {std::pair{0.25F, 0.25F}, {0.75F, 0.25F}, {0.25F, 0.75F}, {0.75F, 0.75F}}) {
      c += coverAt(static_cast<float>(x) + dx, static_cast<float>(y) + dy);
    }
    canvas.Plot(x, y, ink, edge * c * 0.25F);
  });
}

}  // namespace velmora::back_gen
