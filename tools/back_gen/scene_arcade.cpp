// back10: the covered shopping arcade towards evening. Shop fronts line both
// sides under their signboards, a few with the shutters already down; the
// arched roof rests its ribs on columns along the walls; festival lanterns are
// lit along the eaves. Near on the left is the old sweet shop with its deep-blue
// noren hung across the door.
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "lettering.h"
#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {
namespace {

constexpr float kHalf = 4.5F;  // the walls of the shop fronts
constexpr float kWall = 6.4F;  // where the roof's ribs rest on them
constexpr float kRise = 2.6F;  // the arch's height above that
constexpr float kFar = 84.0F;
constexpr float kSweetShopZ0 = 6.0F;
constexpr float kSweetShopZ1 = 11.5F;
constexpr Rgb kHaze = Hex(0xb08a78);
constexpr Rgb kLamp = Hex(0xffc880);

Rgb Fog(Rgb c, float z) { return Lerp(c, kHaze, SmoothStep(12.0F, kFar, z) * 0.7F); }

// Quads on the plane of one side's wall (x = side * at), in (y, z).
struct Wall {
  const Camera& camera;
  Canvas& canvas;
  float side;

  void Quad(float at, float y0, float y1, float z0, float z1, Rgb colour, float alpha = 1.0F) const {
    const float x = side * at;
    camera.Fill(canvas, {{x, y0, z0}, {x, y0, z1}, {x, y1, z1}, {x, y1, z0}}, colour, alpha);
  }
};

// A board's lettering along z on one side's wall, read from the street: on
// the left wall the line runs away from us, on the right towards us.
void WallSign(const Wall& w, float at, float y0, float y1, float z0, float z1, std::string_view text, Rgb ink) {
  const Lettering set = SetText(text, 64, Direction::Across);
  const float height = y1 - y0;
  const float length = std::min(height * static_cast<float>(set.width) / static_cast<float>(set.height), z1 - z0);
  const float mid = (z0 + z1) * 0.5F;
  const float first = w.side < 0.0F ? mid - length * 0.5F : mid + length * 0.5F;
  const Board board{{w.side * at, y1, first}, {0, 0, w.side < 0.0F ? length : -length}, {0, -height, 0}};
  PaintLettering(w.canvas, w.camera, board, set, ink);
}

// A board standing out from the wall, facing down the arcade, lettered down its face.
void HangingSign(Canvas& canvas, const Camera& camera, float side, float z, float y0, float y1, Rgb board, Rgb ink,
                 bool lit, std::string_view text) {
  const float x0 = side * (kHalf - 0.05F);
  const float x1 = side * (kHalf - 0.85F);
  camera.Fill(canvas, {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}, Fog(board * 0.55F, z));
  camera.Fill(canvas,
              {{x0 - side * 0.06F, y0 + 0.06F, z - 0.01F},
               {x1 + side * 0.06F, y0 + 0.06F, z - 0.01F},
               {x1 + side * 0.06F, y1 - 0.06F, z - 0.01F},
               {x0 - side * 0.06F, y1 - 0.06F, z - 0.01F}},
              Fog(board, z));
  const Lettering set = SetText(text, 64, Direction::Down);
  const float count = static_cast<float>(set.height) / static_cast<float>(set.width);
  const float cell = std::min(std::abs(x1 - x0) - 0.25F, (y1 - y0 - 0.3F) / count);
  const float left = (x0 + x1) * 0.5F - cell * 0.5F;
  const float top = (y0 + y1) * 0.5F + cell * count * 0.5F;
  PaintLettering(canvas, camera, {{left, top, z - 0.02F}, {cell, 0, 0}, {0, -cell * count, 0}}, set, Fog(ink, z));
  if (lit) {
    const Vec2 c = camera.Project({(x0 + x1) * 0.5F, (y0 + y1) * 0.5F, z});
    canvas.Glow(c.x, c.y, 1.6F * camera.Scale(z), board, 0.18F);
  }
}

// What a shop's boards say: the name over its front and the word down the
// sign that stands out from the wall.
struct ShopName {
  std::string_view board;
  std::string_view hanging;
};

struct Shop {
  float z0;
  float z1;
  int kind;  // 0 open, lit; 1 shutter down; 2 glass front; 3 clothes on rails
  Rgb board;
  Rgb wall;
  ShopName name;
};

constexpr std::array kBoards{Hex(0xf2ece0), Hex(0x2e4a7a), Hex(0xb83a2e), Hex(0xe8c060), Hex(0x3a6a4a), Hex(0x5a3a2a)};
constexpr std::array kWalls{Hex(0xd8ccb4), Hex(0xc4b49c), Hex(0xb8a89a), Hex(0xd0c4b8), Hex(0xa8988a)};

void DrawShop(const Wall& w, const Shop& s, Rng& rng, std::vector<Vec3>& lights) {
  const float z = s.z0;
  const Rgb inside = Fog(Hex(0xffd8a0), z);
  // Upper storey: wall and a window, some lit.
  w.Quad(kHalf, 3.9F, kWall, s.z0, s.z1, Fog(s.wall * 0.8F, z));
  const bool litAbove = rng.Unit() < 0.4F;
  w.Quad(kHalf, 4.5F, 5.8F, s.z0 + 0.8F, s.z1 - 0.8F, Fog(s.wall * 0.55F, z));
  w.Quad(kHalf, 4.6F, 5.7F, s.z0 + 0.9F, s.z1 - 0.9F, litAbove ? Fog(Hex(0xe8b878), z) : Fog(Hex(0x4a4858), z));
  // The signboard over the front, with its lettering.
  const Rgb ink = s.board.r + s.board.g + s.board.b > 1.8F ? Hex(0x2a2220) : Hex(0xf4eee0);
  w.Quad(kHalf, 3.0F, 3.9F, s.z0, s.z1, Fog(s.board * 0.6F, z));
  w.Quad(kHalf - 0.02F, 3.08F, 3.82F, s.z0 + 0.1F, s.z1 - 0.1F, Fog(s.board, z));
  WallSign(w, kHalf - 0.04F, 3.16F, 3.74F, s.z0 + 0.4F, s.z1 - 0.4F, s.name.board, Fog(ink, z));
  // The ground floor front.
  switch (s.kind) {
    case 1: {
      w.Quad(kHalf, 0.0F, 3.0F, s.z0, s.z1, Fog(Hex(0x9a9ca0), z));
      for (float y = 0.12F; y < 3.0F; y += 0.12F) {
        w.Quad(kHalf - 0.01F, y, y + 0.03F, s.z0, s.z1, Fog(Hex(0x6a6c72), z));
      }
      w.Quad(kHalf - 0.02F, 2.75F, 3.0F, s.z0, s.z1, Fog(Hex(0x7a7c82), z));
      break;
    }
    case 2: {
      w.Quad(kHalf, 0.0F, 3.0F, s.z0, s.z1, Fog(s.wall * 0.6F, z));
      w.Quad(kHalf - 0.01F, 0.4F, 2.7F, s.z0 + 0.3F, s.z1 - 0.3F, inside);
      for (float mz = s.z0 + 1.6F; mz < s.z1 - 0.5F; mz += 1.3F) {
        w.Quad(kHalf - 0.02F, 0.4F, 2.7F, mz, mz + 0.08F, Fog(Hex(0x3a302a), z));
      }
      // Tables inside.
      for (float tz = s.z0 + 0.9F; tz < s.z1 - 0.6F; tz += 1.3F) {
        w.Quad(kHalf - 0.02F, 0.7F, 0.8F, tz, tz + 0.6F, Fog(Hex(0x6a4a34), z));
      }
      lights.push_back({w.side * (kHalf - 0.2F), 1.6F, (s.z0 + s.z1) * 0.5F});
      break;
    }
    default: {
      w.Quad(kHalf, 0.0F, 3.0F, s.z0, s.z1, Fog(s.wall * 0.6F, z));
      w.Quad(kHalf - 0.01F, 0.0F, 2.75F, s.z0 + 0.2F, s.z1 - 0.2F, inside);
      // Back shelves deep inside, a counter, and goods set out at the front.
      w.Quad(kHalf - 0.02F, 1.6F, 1.66F, s.z0 + 0.3F, s.z1 - 0.3F, Fog(Hex(0x8a6a4a), z));
      w.Quad(kHalf - 0.02F, 2.2F, 2.26F, s.z0 + 0.3F, s.z1 - 0.3F, Fog(Hex(0x8a6a4a), z));
      if (s.kind == 3) {
        for (float gz = s.z0 + 0.5F; gz < s.z1 - 0.4F; gz += 0.35F) {
          const Rgb cloth = kBoards[static_cast<std::size_t>(rng.Below(static_cast<int>(kBoards.size())))];
          w.Quad(kHalf - 0.05F, 0.9F, 2.2F, gz, gz + 0.25F, Fog(cloth * 0.85F, z));
        }
      } else {
        for (float gz = s.z0 + 0.5F; gz < s.z1 - 0.5F; gz += 0.5F) {
          w.Quad(kHalf - 0.03F, 1.7F, 2.15F, gz, gz + 0.35F, Fog(Lerp(Hex(0xc89a6a), Hex(0x9a7a5a), rng.Unit()), z));
        }
      }
      // A display stand out on the arcade floor.
      const float x0 = w.side * (kHalf - 0.05F);
      const float x1 = w.side * (kHalf - 0.8F);
      const float a = s.z0 + 0.8F;
      const float b = s.z1 - 1.2F;
      w.camera.Fill(w.canvas, {{x1, 0, a}, {x1, 0, b}, {x1, 0.8F, b}, {x1, 0.8F, a}}, Fog(Hex(0x5a4030), z));
      w.camera.Fill(w.canvas, {{x0, 0, a}, {x1, 0, a}, {x1, 0.8F, a}, {x0, 0.8F, a}}, Fog(Hex(0x4a3428), z));
      w.camera.Fill(w.canvas, {{x0, 0.8F, a}, {x1, 0.8F, a}, {x1, 0.8F, b}, {x0, 0.8F, b}}, Fog(Hex(0x7a5a40), z));
      for (float gz = a + 0.15F; gz < b - 0.1F; gz += 0.3F) {
        const Vec2 p = w.camera.Project({(x0 + x1) * 0.5F, 0.88F, gz});
        const float sc = w.camera.Scale(gz);
        w.canvas.FillEllipse(p.x, p.y, 0.12F * sc, 0.07F * sc,
                             Fog(kBoards[static_cast<std::size_t>(rng.Below(static_cast<int>(kBoards.size())))], gz));
      }
      lights.push_back({w.side * (kHalf - 0.3F), 2.2F, (s.z0 + s.z1) * 0.5F});
      break;
    }
  }
  // Pillars between the shops.
  w.Quad(kHalf - 0.05F, 0.0F, kWall, s.z0 - 0.12F, s.z0 + 0.12F, Fog(s.wall * 0.45F, z));
}

void DrawSweetShop(const Wall& w, std::vector<Vec3>& lights) {
  constexpr float z0 = kSweetShopZ0;
  constexpr float z1 = kSweetShopZ1;
  const Rgb wood = Hex(0x4a3222);
  const Rgb woodLight = Hex(0x7a5434);
  // An old two-storey wooden front, dark with age, the room above shuttered.
  w.Quad(kHalf, 0.0F, kWall, z0, z1, wood);
  for (float lz = z0 + 0.3F; lz < z1 - 0.2F; lz += 0.3F) {
    w.Quad(kHalf - 0.01F, 4.3F, 5.9F, lz, lz + 0.05F, Hex(0x2e2018));
  }
  w.Quad(kHalf - 0.01F, 4.3F, 5.9F, z0 + 0.5F, z1 - 0.5F, Hex(0x5e4230), 0.4F);
  // The wooden signboard under the upper floor, pale letters carved in it.
  w.Quad(kHalf - 0.02F, 3.25F, 4.05F, z0 + 0.5F, z1 - 0.5F, Hex(0x2a1c14));
  w.Quad(kHalf - 0.03F, 3.32F, 3.98F, z0 + 0.6F, z1 - 0.6F, Hex(0x6a4a30));
  WallSign(w, kHalf - 0.05F, 3.38F, 3.92F, z0 + 1.2F, z1 - 1.2F, "和菓子", Hex(0xf0e4c8));
  // The shop inside, lit warm, seen through the open front.
  w.Quad(kHalf - 0.01F, 0.0F, 2.7F, z0 + 0.2F, z1 - 0.2F, Hex(0xf0c88a));
  w.Quad(kHalf - 0.02F, 0.9F, 1.0F, z0 + 0.3F, z1 - 0.3F, woodLight);
  // Glass jars of sweets along the shelf, each a colour of its own.
  Rng jars(78U);
  constexpr std::array kSweets{Hex(0xe85a7a), Hex(0xf0d040), Hex(0x5ab85a),
                               Hex(0x5a8ae8), Hex(0xf08a3a), Hex(0xb05ae0)};
  for (float jz = z0 + 0.5F; jz < z1 - 0.5F; jz += 0.42F) {
    const Vec2 base = w.camera.Project({w.side * (kHalf - 0.05F), 1.0F, jz + 0.15F});
    const float sc = w.camera.Scale(jz);
    const Rgb sweet = kSweets[static_cast<std::size_t>(jars.Below(static_cast<int>(kSweets.size())))];
    w.canvas.FillEllipse(base.x, base.y - 0.17F * sc, 0.09F * sc, 0.17F * sc, Hex(0xe8f0f0), 0.5F);
    w.canvas.FillEllipse(base.x, base.y - 0.12F * sc, 0.07F * sc, 0.11F * sc, sweet);
    w.canvas.FillRect(base.x - 0.06F * sc, base.y - 0.38F * sc, base.x + 0.06F * sc, base.y - 0.33F * sc,
                      Hex(0xc83a2a));
  }
  // The glass case of sweets in front, on its wooden base.
  const float x0 = w.side * (kHalf - 0.05F);
  const float x1 = w.side * (kHalf - 0.9F);
  const float a = z0 + 0.4F;
  const float b = z0 + 2.8F;
  w.camera.Fill(w.canvas, {{x1, 0, a}, {x1, 0, b}, {x1, 0.4F, b}, {x1, 0.4F, a}}, woodLight);
  w.camera.Fill(w.canvas, {{x0, 0, a}, {x1, 0, a}, {x1, 0.4F, a}, {x0, 0.4F, a}}, wood);
  w.camera.Fill(w.canvas, {{x1, 0.4F, a}, {x1, 0.4F, b}, {x1, 0.85F, b}, {x1, 0.85F, a}}, Hex(0xf8e8c8), 0.45F);
  Rng drops(79U);
  for (int i = 0; i < 60; ++i) {
    const float gz = drops.Uniform(a + 0.1F, b - 0.1F);
    const float gy = drops.Uniform(0.45F, 0.65F);
    const Vec2 p = w.camera.Project({x1 + w.side * drops.Uniform(0.05F, 0.7F), gy, gz});
    w.canvas.FillCircle(p.x, p.y, 0.04F * w.camera.Scale(gz),
                        kSweets[static_cast<std::size_t>(drops.Below(static_cast<int>(kSweets.size())))]);
  }
  w.camera.Fill(w.canvas, {{x0, 0.85F, a}, {x1, 0.85F, a}, {x1, 0.85F, b}, {x0, 0.85F, b}}, Hex(0xfff4dc), 0.35F);
  // A little tiled eave over the front, and the deep-blue noren hung from it.
  w.camera.Fill(w.canvas,
                {{x0, 3.1F, z0 - 0.1F},
                 {x0, 3.1F, z1 + 0.1F},
                 {w.side * (kHalf - 1.0F), 2.8F, z1 + 0.1F},
                 {w.side * (kHalf - 1.0F), 2.8F, z0 - 0.1F}},
                Hex(0x3a3e48));
  w.camera.Fill(w.canvas,
                {{w.side * (kHalf - 1.0F), 2.8F, z0 - 0.1F},
                 {w.side * (kHalf - 1.0F), 2.8F, z1 + 0.1F},
                 {w.side * (kHalf - 1.0F), 2.68F, z1 + 0.1F},
                 {w.side * (kHalf - 1.0F), 2.68F, z0 - 0.1F}},
                Hex(0x262830));
  const float nx = w.side * (kHalf - 0.35F);
  const float n0 = z0 + 0.3F;
  const float n1 = z1 - 0.3F;
  constexpr int kPanels = 4;
  const float panel = (n1 - n0) / static_cast<float>(kPanels);
  w.camera.Fill(w.canvas,
                {{nx, 2.72F, n0 - 0.05F}, {nx, 2.72F, n1 + 0.05F}, {nx, 2.66F, n1 + 0.05F}, {nx, 2.66F, n0 - 0.05F}},
                Hex(0x5a4030));
  for (int i = 0; i < kPanels; ++i) {
    const float p0 = n0 + static_cast<float>(i) * panel + 0.03F;
    const float p1 = p0 + panel - 0.06F;
    w.camera.Fill(w.canvas, {{nx, 2.66F, p0}, {nx, 2.66F, p1}, {nx, 1.55F, p1}, {nx, 1.55F, p0}}, Hex(0x1c2c5c));
    w.camera.Fill(w.canvas, {{nx, 2.66F, p0}, {nx, 2.66F, p1}, {nx, 2.4F, p1}, {nx, 2.4F, p0}}, Hex(0x24366c));
    // The folds catch the light of the shop in thin lines.
    for (float f = p0 + 0.25F; f < p1 - 0.1F; f += 0.35F) {
      w.camera.Fill(w.canvas, {{nx, 2.6F, f}, {nx, 2.6F, f + 0.05F}, {nx, 1.6F, f + 0.05F}, {nx, 1.6F, f}},
                    Hex(0x34468a), 0.7F);
    }
  }
  // The shop's crest dyed white across the middle of the noren.
  const float crestZ = n0 + panel * 2.0F;
  const Vec2 crest = w.camera.Project({nx, 2.0F, crestZ});
  const float sc = w.camera.Scale(crestZ);
  const float squash = std::abs(w.camera.Project({nx, 2.0F, crestZ + 0.3F}).x - crest.x) / (0.3F * sc);
  w.canvas.FillEllipse(crest.x, crest.y, 0.26F * sc * squash + 0.5F, 0.26F * sc, Hex(0xf2efe6));
  w.canvas.FillEllipse(crest.x, crest.y, 0.18F * sc * squash + 0.2F, 0.18F * sc, Hex(0x1c2c5c));
  w.canvas.FillRect(crest.x - 0.03F * sc * squash - 0.3F, crest.y - 0.16F * sc, crest.x + 0.03F * sc * squash + 0.3F,
                    crest.y + 0.16F * sc, Hex(0xf2efe6));
  lights.push_back({w.side * (kHalf - 0.4F), 2.2F, (z0 + z1) * 0.5F});
}

}  // namespace

void PaintArcade(Canvas& canvas) {
  const Camera camera{360.0F, 320.0F, 250.0F, 1.6F, 0.0F};
  // Beyond the far end, the street outside at dusk.
  canvas.VerticalGradient(0, 480,
                          {{0.0F, Hex(0x2a2848)},
                           {0.45F, Hex(0x6a5270)},
                           {0.52F, Hex(0xd89a78)},
                           {0.6F, Hex(0x5a4a50)},
                           {1.0F, Hex(0x3a3038)}});
  // The floor: large pale tiles with a darker band down the middle, polished.
  const std::vector<Vec3> floor{{-kHalf, 0, 0.5F}, {kHalf, 0, 0.5F}, {kHalf, 0, kFar}, {-kHalf, 0, kFar}};
  canvas.ShadePolygon(camera.ProjectPolygon(floor), [&](float x, float y) {
    const float z = camera.focal * camera.height / std::max(y - camera.horizonY, 0.5F);
    const float wx = (x - camera.centreX) * z / camera.focal;
    const float u = wx / 0.9F;
    const float v = z / 0.9F;
    const float ju = std::min(u - std::floor(u), 1.0F - (u - std::floor(u)));
    const float jv = std::min(v - std::floor(v), 1.0F - (v - std::floor(v)));
    const float joint =
        (1.0F - SmoothStep(0.0F, 0.03F + 0.9F / camera.Scale(z), std::min(ju, jv))) * SmoothStep(50.0F, 10.0F, z);
    const bool band = std::abs(wx) < 0.9F;
    const float tint =
        HashUnit(static_cast<std::uint32_t>(std::floor(u) + 100.0F), static_cast<std::uint32_t>(std::floor(v)), 41U);
    Rgb tile = band ? Lerp(Hex(0x8a6a58), Hex(0x946e5a), tint) : Lerp(Hex(0xc8b8a4), Hex(0xd4c4ae), tint);
    tile = Lerp(tile, tile * 0.7F, joint);
    const float shine = std::exp(-std::pow(wx / 1.6F, 2.0F)) * 0.12F * SmoothStep(3.0F, 30.0F, z);
    return Fog(tile, z) + Hex(0xffd8a0) * shine;
  });
  std::vector<Vec3> lights;
  for (float side : {-1.0F, 1.0F}) {
    const Wall w{camera, canvas, side};
    Rng rng(side < 0.0F ? 103U : 107U);
    std::vector<Shop> shops;
    float z = side < 0.0F ? kSweetShopZ1 : 1.0F;
    int n = 0;
    const std::array<int, 9> kinds =
        side < 0.0F ? std::array<int, 9>{1, 0, 3, 2, 0, 1, 0, 3, 0} : std::array<int, 9>{0, 2, 1, 0, 3, 0, 1, 2, 0};
    // A town's arcade: a watchmaker, books, clothes, a coffee house, the chemist's...
    const std::array<ShopName, 9> names = side < 0.0F ? std::array<ShopName, 9>{{{"時計店", "時計"},
                                                                                 {"書店", "本"},
                                                                                 {"洋品店", "洋品"},
                                                                                 {"喫茶みなと", "喫茶"},
                                                                                 {"薬局", "薬"},
                                                                                 {"金物店", "金物"},
                                                                                 {"八百屋", "野菜"},
                                                                                 {"呉服店", "呉服"},
                                                                                 {"文具店", "文具"}}}
                                                      : std::array<ShopName, 9>{{{"くすり", "薬"},
                                                                                 {"純喫茶", "珈琲"},
                                                                                 {"写真館", "写真"},
                                                                                 {"本屋", "本"},
                                                                                 {"洋品", "洋服"},
                                                                                 {"お茶", "茶"},
                                                                                 {"時計", "時計"},
                                                                                 {"食堂", "食堂"},
                                                                                 {"酒店", "酒"}}};
    while (z < kFar) {
      const float width = rng.Uniform(4.5F, 6.5F);
      shops.push_back({z, z + width, kinds[static_cast<std::size_t>(n) % kinds.size()],
                       kBoards[static_cast<std::size_t>(n * 5 + (side < 0 ? 1 : 3)) % kBoards.size()],
                       kWalls[static_cast<std::size_t>(n) % kWalls.size()],
                       names[static_cast<std::size_t>(n) % names.size()]});
      z += width;
      ++n;
    }
    if (side < 0.0F) {
      shops.insert(shops.begin(), Shop{1.0F, kSweetShopZ0, 2, kBoards[4], kWalls[2], {"喫茶", "喫茶"}});
    }
    for (auto it = shops.rbegin(); it != shops.rend(); ++it) {
      DrawShop(w, *it, rng, lights);
      if (side < 0.0F && it->z0 == kSweetShopZ1) {
        DrawSweetShop(w, lights);
      }
    }
    // Signs standing out from the walls, far first, nearer ones over them.
    for (auto it = shops.rbegin(); it != shops.rend(); ++it) {
      const std::size_t i = static_cast<std::size_t>(std::distance(it, shops.rend()));
      if (i % 2 == 0 && it->z0 > 3.0F) {
        HangingSign(canvas, camera, side, it->z0 + 0.4F, 3.3F, 5.6F, kBoards[(i + 2) % kBoards.size()],
                    kBoards[(i + 2) % kBoards.size()].r > 0.8F ? Hex(0x2a2220) : Hex(0xf4eee0), true, it->name.hanging);
      }
    }
    if (side < 0.0F) {
      HangingSign(canvas, camera, side, kSweetShopZ0 + 0.3F, 3.0F, 5.8F, Hex(0x5a3a22), Hex(0xf0e4c8), false, "菓子");
    }
  }
  // The roof: glass between arched ribs; every other rib stands on columns.
  for (float z = kFar; z > 1.0F; z -= 3.0F) {
    auto arch = [&](float zz) {
      std::vector<Vec2> points;
      for (int i = 0; i <= 24; ++i) {
        const float a = 3.14159265F * static_cast<float>(i) / 24.0F;
        points.push_back(camera.Project({std::cos(a) * kHalf, kWall + std::sin(a) * kRise, zz}));
      }
      return points;
    };
    std::vector<Vec2> glass = arch(z);
    const std::vector<Vec2> next = arch(z + 3.0F);
    glass.insert(glass.end(), next.rbegin(), next.rend());
    // Through the glass, the evening sky; the panes nearer the ridge are brighter.
    canvas.ShadePolygon(
        glass, [&](float, float y) { return Fog(Lerp(Hex(0x4a4468), Hex(0x7a6a88), Clamp01((y - 0.0F) / 200.0F)), z); },
        0.95F);
    const float w = std::max(0.16F * camera.Scale(z), 0.8F);
    const std::vector<Vec2> rib = arch(z);
    canvas.Polyline(rib, w, Fog(Hex(0x3a3436), z));
    canvas.Polyline(rib, w * 0.4F, Fog(Hex(0x6a6260), z), 0.6F);
    if (static_cast<int>(z) % 6 == 0) {
      for (float side : {-1.0F, 1.0F}) {
        canvas.Line(camera.Project({side * (kHalf - 0.12F), 0.0F, z}),
                    camera.Project({side * (kHalf - 0.12F), kWall, z}), std::max(0.2F * camera.Scale(z), 0.8F),
                    Fog(Hex(0x4a4446), z));
      }
    }
  }
  // The beam along each wall top that the ribs stand on.
  for (float side : {-1.0F, 1.0F}) {
    camera.Fill(canvas,
                {{side * kHalf, kWall - 0.35F, 1.0F},
                 {side * kHalf, kWall - 0.35F, kFar},
                 {side * kHalf, kWall + 0.1F, kFar},
                 {side * kHalf, kWall + 0.1F, 1.0F}},
                Hex(0x3e383a));
  }
  // Shop light falling out onto the floor and walls.
  for (const Vec3& l : lights) {
    const Vec2 p = camera.Project(l);
    const Vec2 f = camera.Project({l.x * 0.85F, 0.0F, l.z});
    const float s = camera.Scale(l.z);
    canvas.Glow(p.x, p.y, 2.4F * s, kLamp, 0.16F);
    canvas.Glow(f.x, f.y, 2.0F * s, kLamp, 0.12F, 0.5F * s);
  }
  // Festival lanterns along both eaves, lit, and lamps hung from the ribs.
  for (float side : {-1.0F, 1.0F}) {
    for (float z = 60.0F; z > 2.5F; z -= 1.5F) {
      const Vec3 c{side * (kHalf - 0.6F), 2.75F, z};
      const Vec2 p = camera.Project(c);
      const float s = camera.Scale(z);
      const bool red = static_cast<int>(z / 1.5F) % 2 == 0;
      PaperLantern(canvas, p, 0.2F * s, red ? Hex(0xe0503a) : Hex(0xf4e8d0), Rgb{1, 1, 1}, 0.9F);
    }
  }
  for (float z = 72.0F; z > 5.0F; z -= 6.0F) {
    const Vec2 top = camera.Project({0.0F, kWall + kRise, z});
    const Vec2 p = camera.Project({0.0F, 5.2F, z});
    const float s = camera.Scale(z);
    canvas.Line(top, p, std::max(0.03F * s, 0.5F), Hex(0x2a2424));
    canvas.Glow(p.x, p.y, 2.2F * s, kLamp, 0.2F);
    canvas.FillEllipse(p.x, p.y, 0.25F * s, 0.2F * s, Hex(0xfff2d8));
    const Vec2 r = camera.Project({0.0F, -5.2F, z});
    canvas.Glow(r.x, r.y, 0.7F * s, kLamp, 0.18F, 2.2F * s);
  }
  canvas.Vignette(0.3F, 0.7F);
  canvas.Grain(0.015F, 20U);
}

}  // namespace velmora::back_gen
