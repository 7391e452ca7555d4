// back13: the same street at dusk in a sudden summer shower. The festival
// lanterns along the eaves are lit, street lamps hang halos in the wet air,
// and their light runs down the shining stone.
#include <cmath>

#include "noise.h"
#include "scenes.h"
#include "town_street.h"

namespace velmora::back_gen {

void PaintRainyDuskStreet(Canvas& canvas) {
  const Camera camera = StreetCamera();
  canvas.VerticalGradient(0, camera.horizonY + 10.0F,
                          {{0.0F, Hex(0x1a2032)}, {0.7F, Hex(0x3a4058)}, {1.0F, Hex(0x6a5a66)}});
  // Low rain clouds, the last daylight showing grey through them.
  Clouds(canvas, 0.0F, 200.0F, {Hex(0x4a5066), Hex(0x1e2232), 0.8F, 200.0F, 70.0F, 0.8F}, 33U);
  canvas.VerticalGradient(camera.horizonY, 480.0F, {{0.0F, Hex(0x1a1f28)}, {1.0F, Hex(0x0c0e14)}});

  const StreetLook look{Hex(0x2c3446), Hex(0x000000), Hex(0x121824), Hex(0xd9a05a), 0.3F, Hex(0x3a3e4a), Hex(0x2a2e38)};
  StreetGround(canvas, camera, look);
  const std::vector<StreetLight> lights = StreetHouses(canvas, camera, look);
  // Window light spills softly into the rain.
  for (const StreetLight& light : lights) {
    canvas.Glow(light.at.x, light.at.y, light.size * 2.0F, light.colour, 0.07F);
  }
  // The festival lanterns hung under the eaves that morning, lit tonight, and
  // their light smeared down the wet stone below them.
  for (const StreetLight& lantern : StreetLanterns(canvas, camera, look, 1.0F, {0.0F, 0.0F})) {
    const float scale = lantern.size / 0.25F;
    const float ground = camera.horizonY + camera.height * scale;
    const float mirrored = 2.0F * ground - lantern.at.y;
    if (mirrored < 480.0F + lantern.size * 4.0F) {
      canvas.Glow(lantern.at.x, mirrored, lantern.size * 1.6F, lantern.colour, 0.16F * Clamp01(lantern.size / 5.0F),
                  lantern.size * 6.0F);
    }
  }

  // Lamps on the poles: a bright head, a halo and a cone of falling light.
  struct Lamp {
    Vec2 head;
    Vec2 foot;
    float scale;
  };
  std::vector<Lamp> lamps;
  for (float z : StreetPoleDepths()) {
    const float s = camera.Scale(z);
    const Vec2 foot = camera.Project({kStreetPoleX, 0, z});
    const Vec2 top = camera.Project({kStreetPoleX, 7.5F, z});
    const Vec2 head = camera.Project({kStreetPoleX - 1.4F, 7.0F, z});
    canvas.Line(foot, top, std::max(0.25F * s, 0.8F), Hex(0x151820));
    canvas.Line(top, head, std::max(0.12F * s, 0.6F), Hex(0x151820));
    lamps.push_back({head, camera.Project({kStreetPoleX - 1.4F, 0, z}), s});
  }
  for (const Lamp& lamp : lamps) {
    const float s = lamp.scale;
    canvas.FillPolygon({{lamp.head.x - 0.2F * s, lamp.head.y},
                        {lamp.head.x + 0.2F * s, lamp.head.y},
                        {lamp.foot.x + 2.6F * s, lamp.foot.y},
                        {lamp.foot.x - 2.6F * s, lamp.foot.y}},
                       Hex(0xffd9a0), 0.06F, Blend::Add);
    canvas.Glow(lamp.foot.x, lamp.foot.y, 3.0F * s, Hex(0xffc070), 0.25F, 0.7F * s);
    // The wet road mirrors each lamp as a long wavering streak.
    const float streakTop = lamp.foot.y + 2.0F;
    const float streakBottom = std::min(480.0F, lamp.foot.y + (lamp.foot.y - lamp.head.y) * 1.1F);
    for (float y = streakTop; y < streakBottom; y += 1.0F) {
      const float t = (y - streakTop) / std::max(streakBottom - streakTop, 1.0F);
      const float wobble = (ValueNoise(y / 3.0F, lamp.scale, 44U) - 0.5F) * 0.5F * s;
      canvas.Glow(lamp.head.x + wobble, y, std::max(0.3F * s, 1.5F), Hex(0xffb860), 0.22F * (1.0F - t), 1.5F);
    }
    canvas.Glow(lamp.head.x, lamp.head.y, 6.0F * s, Hex(0xffc880), 0.22F);
    canvas.Glow(lamp.head.x, lamp.head.y, 1.8F * s, Hex(0xfff0d0), 0.5F);
    canvas.FillEllipse(lamp.head.x, lamp.head.y, std::max(0.35F * s, 1.2F), std::max(0.18F * s, 0.8F), Hex(0xfff8e8));
  }
  // Reflections of the lit windows on the road, broken by puddles.
  for (const StreetLight& light : lights) {
    const float x = camera.centreX + (light.at.x - camera.centreX) * 0.75F;
    const float y = 2.0F * camera.horizonY - light.at.y;
    canvas.Glow(x, y + (y - camera.horizonY) * 0.3F, light.size * 0.7F, light.colour, 0.08F, light.size * 3.0F);
  }
  // Mist over the street, thicker in the distance.
  canvas.Shade([&](float x, float y, Rgb p) {
    const float d =
        std::exp(-std::abs(y - camera.horizonY) / 60.0F) * (0.12F + 0.15F * Fbm(x / 120.0F, y / 50.0F, 3, 45U));
    return Lerp(p, Hex(0x28323f), d);
  });
  // Rain: thin slanted streaks, fainter and shorter far away.
  Rng rain(66U);
  for (int i = 0; i < 1600; ++i) {
    const float x = rain.Uniform(-40.0F, 660.0F);
    const float y = rain.Uniform(-20.0F, 480.0F);
    const float near = rain.Unit();
    const float length = 8.0F + near * 22.0F;
    canvas.Line({x, y}, {x - length * 0.18F, y + length}, 0.6F + near * 0.6F, Hex(0xb8c8e0), 0.08F + near * 0.16F,
                Blend::Add);
  }
  // Splashes where drops hit the road.
  for (int i = 0; i < 260; ++i) {
    const float y = rain.Uniform(camera.horizonY + 20.0F, 480.0F);
    const float x = rain.Uniform(0.0F, 640.0F);
    const float s = (y - camera.horizonY) / 60.0F;
    canvas.FillEllipse(x, y, 1.5F * s, 0.35F * s, Hex(0x9aaac0), 0.18F, Blend::Add);
  }
  canvas.Vignette(0.45F, 0.6F);
  canvas.Grain(0.02F, 14U);
}

}  // namespace velmora::back_gen
