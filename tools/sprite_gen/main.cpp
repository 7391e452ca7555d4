// sprite_gen: draws the character sprite set and writes it as BMP files.
//   sprite_gen OUTDIR              the 36 bitmaps
//   sprite_gen --coverage          mask coverage figures, for tuning the figures
//   sprite_gen --preview OUTDIR    PPM previews composited the way the stage does
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "characters.h"
#include "outline.h"
#include "painter.h"

namespace {

using velmora::sprite_gen::Canvas;
using velmora::sprite_gen::Characters;
using velmora::sprite_gen::CharacterSheet;
using velmora::sprite_gen::ClassifyEdges;
using velmora::sprite_gen::Colour;
using velmora::sprite_gen::Edge;
using velmora::sprite_gen::PixelRect;

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;  // rows top-down

  Colour& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Colour& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct CharacterArt {
  Bitmap mask;
  std::vector<Bitmap> poses;
};

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

std::vector<std::uint8_t> EncodeBmp(const Bitmap& bmp) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(bmp.width) * 3 + 3) & ~3u;
  const std::uint32_t fileSize = 54 + stride * static_cast<std::uint32_t>(bmp.height) + 2;
  std::vector<std::uint8_t> out;
  out.reserve(fileSize);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, fileSize);
  PutU32(out, 0);
  PutU32(out, 54);
  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(bmp.width));
  PutU32(out, static_cast<std::uint32_t>(bmp.height));
  PutU16(out, 1);
  PutU16(out, 24);
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 11808);
  PutU32(out, 11808);
  PutU32(out, 0);
  PutU32(out, 0);
  for (int y = bmp.height - 1; y >= 0; --y) {
    for (int x = 0; x < bmp.width; ++x) {
      const Colour c = bmp.At(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(bmp.width) * 3; pad < stride; ++pad) out.push_back(0);
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

void Resolve(const Canvas& canvas, const PixelRect& rect, Bitmap& into) {
  for (int y = rect.y0; y < rect.y1; ++y)
    for (int x = rect.x0; x < rect.x1; ++x) into.At(x, y) = canvas.Average(x, y);
}

// Pinholes are small: a few pixels where shapes that should meet leave a gap.
constexpr int kWidestPinhole = 200;

// Makes a resolved pose agree with the mask: white wherever the screen is to
// show, and the colours around a pinhole spread into it.
void FitToOutline(const std::vector<Edge>& edges, Bitmap& pose) {
  std::vector<std::pair<int, int>> holes;
  for (int y = 0; y < pose.height; ++y) {
    for (int x = 0; x < pose.width; ++x) {
      const Edge e = edges[static_cast<std::size_t>(y) * pose.width + x];
      if (e == Edge::Surround || e == Edge::Light) pose.At(x, y) = {255, 255, 255};
      if (e == Edge::Pinhole) holes.emplace_back(x, y);
    }
  }
  std::vector<std::uint8_t> filled(edges.size(), 1);
  for (const auto& [x, y] : holes) filled[static_cast<std::size_t>(y) * pose.width + x] = 0;
  while (!holes.empty()) {
    std::vector<std::pair<int, int>> left;
    std::vector<std::pair<std::size_t, Colour>> now;
    for (const auto& [x, y] : holes) {
      int n = 0, r = 0, g = 0, b = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= pose.width || ny >= pose.height) continue;
          const std::size_t i = static_cast<std::size_t>(ny) * pose.width + nx;
          if (!filled[i] || edges[i] == Edge::Surround || edges[i] == Edge::Light) continue;
          const Colour c = pose.At(nx, ny);
          ++n;
          r += c.r;
          g += c.g;
          b += c.b;
        }
      }
      if (n == 0) {
        left.emplace_back(x, y);
        continue;
      }
      now.emplace_back(
          static_cast<std::size_t>(y) * pose.width + x,
          Colour{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n)});
    }
    if (now.empty()) break;  // a patch with no coloured pixel around it keeps its white
    for (const auto& [i, c] : now) {
      pose.pixels[i] = c;
      filled[i] = 1;
    }
    holes.swap(left);
  }
}

// The mask comes from the first pose's coverage; every pose is that pose with
// only its face painted again, so all of them share the silhouette exactly.
CharacterArt Draw(int index) {
  const CharacterSheet& sheet = Characters()[static_cast<std::size_t>(index)];
  const PixelRect whole{0, 0, sheet.width, sheet.height};
  Canvas base(sheet.width, sheet.height, whole);
  velmora::sprite_gen::DrawCharacter(base, index, sheet.poses.front());
  CharacterArt art;
  Bitmap first{sheet.width, sheet.height, std::vector<Colour>(static_cast<std::size_t>(sheet.width) * sheet.height)};
  art.mask = first;
  Resolve(base, whole, first);
  constexpr int kFull = Canvas::kSuper * Canvas::kSuper;
  std::vector<int> coverage(first.pixels.size());
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) coverage[static_cast<std::size_t>(y) * sheet.width + x] = base.Coverage(x, y);
  std::vector<Edge> edges = ClassifyEdges(sheet.width, sheet.height, coverage, kFull, kWidestPinhole);
  // Rings around and under the outline, outer first (the surround has room
  // to spare, the silhouette's share is fixed), while each brings the
  // border's share nearer the wanted one, or the border is thinner than a
  // border should be.
  constexpr double kThinnest = 0.6;
  auto greyShare = [&](const std::vector<Edge>& e) {
    const auto grey = std::count_if(e.begin(), e.end(), [](Edge k) { return k == Edge::Dark || k == Edge::Light; });
    return 100.0 * static_cast<double>(grey) / static_cast<double>(e.size());
  };
  for (bool inward = false;; inward = !inward) {
    std::vector<Edge> wider = edges;
    velmora::sprite_gen::WidenBorder(sheet.width, sheet.height, inward, wider);
    const bool nearer = std::abs(greyShare(wider) - sheet.greyShare) < std::abs(greyShare(edges) - sheet.greyShare);
    if (!nearer && greyShare(edges) >= kThinnest) break;
    edges.swap(wider);
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const std::uint8_t level = velmora::sprite_gen::MaskLevel(edges[i], coverage[i], kFull);
    art.mask.pixels[i] = {level, level, level};
  }
  FitToOutline(edges, first);
  art.poses.push_back(first);
  const PixelRect face = velmora::sprite_gen::FaceRect(index);
  for (std::size_t i = 1; i < sheet.poses.size(); ++i) {
    Canvas canvas(sheet.width, sheet.height, face);
    velmora::sprite_gen::DrawCharacter(canvas, index, sheet.poses[i]);
    Bitmap pose = first;
    Resolve(canvas, canvas.clip(), pose);
    FitToOutline(edges, pose);
    art.poses.push_back(std::move(pose));
  }
  return art;
}

std::string PoseName(const CharacterSheet& sheet, int pose) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "pic%.2s_%02d", sheet.code.data(), pose);
  return buf;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WritePpm(const std::filesystem::path& path, const Bitmap& bmp) {
  std::vector<std::uint8_t> bytes;
  const std::string header = "P6\n" + std::to_string(bmp.width) + " " + std::to_string(bmp.height) + "\n255\n";
  bytes.assign(header.begin(), header.end());
  for (const Colour& c : bmp.pixels) {
    bytes.push_back(c.r);
    bytes.push_back(c.g);
    bytes.push_back(c.b);
  }
  return WriteFile(path, bytes);
}

// new = P XOR (M AND NOT old), channel by channel, as the stage composites.
Colour Composite(Colour old, Colour mask, Colour pose) {
  auto ch = [](std::uint8_t d, std::uint8_t m, std::uint8_t p) {
    return static_cast<std::uint8_t>(p ^ (m & static_cast<std::uint8_t>(~d)));
  };
  return {ch(old.r, mask.r, pose.r), ch(old.g, mask.g, pose.g), ch(old.b, mask.b, pose.b)};
}

// A sky over a row of roofs: an evening, or a night with stars, where a
// border that mixes badly with the screen would show as light dots.
Colour Backdrop(int x, int y, int height, bool night) {
  using velmora::sprite_gen::Hex;
  using velmora::sprite_gen::Mix;
  const double t = static_cast<double>(y) / height;
  const double roof = height * (0.62 + 0.05 * ((x / 57) % 3) - 0.03 * ((x / 23) % 2));
  if (y > roof) return night ? Mix(Hex(0x1A1A2C), Hex(0x0C0C16), t) : Mix(Hex(0x4A4068), Hex(0x2A2438), t);
  if (night) {
    const unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
    if (h % 997 == 0) return Hex(0xE8ECFF);
    return Mix(Hex(0x0A1030), Hex(0x202C58), t / 0.62);
  }
  return Mix(Hex(0x6A8AD8), Hex(0xF6B088), t / 0.62);
}

int Preview(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  std::vector<CharacterArt> arts;
  for (std::size_t i = 0; i < Characters().size(); ++i) arts.push_back(Draw(static_cast<int>(i)));
  for (std::size_t i = 0; i < arts.size(); ++i) {
    const CharacterSheet& sheet = Characters()[i];
    for (std::size_t p = 0; p < sheet.poses.size(); ++p) {
      // Over a gray ramp for the sheet, and over a night and a pale sky, where
      // an outline that mixes badly with the screen shows first.
      const std::pair<const char*, Colour (*)(int, int)> backdrops[] = {
          {"",
           [](int, int y) {
             const auto g = static_cast<std::uint8_t>(150 - y / 9);
             return Colour{g, g, static_cast<std::uint8_t>(g + 12)};
           }},
          {"dark/",
           [](int, int) {
             return Colour{0x10, 0x14, 0x26};
           }},
          {"light/",
           [](int, int) {
             return Colour{0xF2, 0xF0, 0xE6};
           }},
      };
      for (const auto& [folder, backdrop] : backdrops) {
        Bitmap out = arts[i].poses[p];
        for (int y = 0; y < out.height; ++y)
          for (int x = 0; x < out.width; ++x)
            out.At(x, y) = Composite(backdrop(x, y), arts[i].mask.At(x, y), arts[i].poses[p].At(x, y));
        std::filesystem::create_directories(dir / folder);
        WritePpm(dir / folder / (PoseName(sheet, sheet.poses[p]) + ".ppm"), out);
      }
    }
  }
  // The five first poses side by side over a painted evening, and again over a night.
  int total = 0, tallest = 0;
  for (const auto& sheet : Characters()) {
    total += sheet.width;
    tallest = std::max(tallest, sheet.height);
  }
  const int band = tallest + 40;
  Bitmap scene{total, 2 * band, std::vector<Colour>(static_cast<std::size_t>(total) * 2 * band)};
  for (int y = 0; y < scene.height; ++y)
    for (int x = 0; x < scene.width; ++x) scene.At(x, y) = Backdrop(x, y % band, band, y >= band);
  for (int bottom : {band, 2 * band}) {
    int left = 0;
    for (std::size_t i = 0; i < arts.size(); ++i) {
      const Bitmap& mask = arts[i].mask;
      const int top = bottom - mask.height;
      for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
          scene.At(left + x, top + y) =
              Composite(scene.At(left + x, top + y), mask.At(x, y), arts[i].poses[0].At(x, y));
      left += mask.width;
    }
  }
  WritePpm(dir / "over_background.ppm", scene);
  return 0;
}

int Coverage() {
  for (std::size_t i = 0; i < Characters().size(); ++i) {
    const CharacterSheet& sheet = Characters()[i];
    const CharacterArt art = Draw(static_cast<int>(i));
    long black = 0, white = 0, grey = 0, beyond = 0, bottom = 0;
    int crown = sheet.height;
    for (int y = 0; y < sheet.height; ++y) {
      for (int x = 0; x < sheet.width; ++x) {
        const std::uint8_t v = art.mask.At(x, y).r;
        black += v == 0;
        white += v == 255;
        grey += v != 0 && v != 255;
        if (v == 0 && x >= 321) ++beyond;
        if (v != 255) crown = std::min(crown, y);
        if (v == 0 && y == sheet.height - 1) ++bottom;
      }
    }
    const double n = static_cast<double>(sheet.width) * sheet.height;
    std::printf(
        "%s black %.2f%% white %.2f%% grey %.2f%%  beyond-321 %.2f%% of silhouette  first-row %d  bottom-row %ld/%d\n",
        sheet.maskName.data(), 100 * black / n, 100 * white / n, 100 * grey / n, 100.0 * beyond / black, crown, bottom,
        sheet.width);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--coverage") return Coverage();
  if (args.size() == 2 && args[0] == "--preview") return Preview(args[1]);
  if (args.size() != 1 || args[0].starts_with("--")) {
    std::fprintf(stderr, "usage: sprite_gen OUTDIR | --coverage | --preview OUTDIR\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::filesystem::path dir = args[0];
  std::filesystem::create_directories(dir);
  for (std::size_t i = 0; i < Characters().size(); ++i) {
    const CharacterSheet& sheet = Characters()[i];
    const CharacterArt art = Draw(static_cast<int>(i));
    bool ok = WriteFile(dir / (std::string(sheet.maskName) + ".bmp"), EncodeBmp(art.mask));
    for (std::size_t p = 0; p < sheet.poses.size(); ++p)
      ok = ok && WriteFile(dir / (PoseName(sheet, sheet.poses[p]) + ".bmp"), EncodeBmp(art.poses[p]));
    if (!ok) {
      std::fprintf(stderr, "sprite_gen: cannot write into %s\n", dir.c_str());
      return 1;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sprite_gen: 36 bitmaps in %.2f s\n", seconds);
  return 0;
}
