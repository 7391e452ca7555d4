// back06: the little terminus station in the evening. The platform runs away
// under its roof beside the single track; the lamps are lit, a few clouds are
// left in the afterglow, and the platform is still wet from the rain, puddles
// holding the sky and the lamps.
#include <cmath>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {

void PaintStationEvening(Canvas& canvas) {
  const Camera camera{400.0F, 360.0F, 236.0F, 2.6F, -1.2F};
  canvas.VerticalGradient(
      0, camera.horizonY + 6.0F,
      {{0.0F, Hex(0x27305e)}, {0.45F, Hex(0x6a5a8a)}, {0.8F, Hex(0xe08a6a)}, {1.0F, Hex(0xf6c27e)}});
  Clouds(canvas, 30.0F, 200.0F, {Hex(0xf0a080), Hex(0x4a3a64), 0.3F, 220.0F, 40.0F, 0.8F}, 61U);
  // Hills where the line comes in, dark against the afterglow.
  canvas.Shade([&](float x, float y, Rgb p) {
    const float ridge = camera.horizonY - 8.0F - 34.0F * Fbm(x / 150.0F, 7.5F, 4, 62U);
    return y > ridge ? Lerp(p, Hex(0x2c2a44), 0.9F) : p;
  });
  // Ballast and the track: sleepers and two rails meeting far away.
  canvas.VerticalGradient(camera.horizonY, 480.0F, {{0.0F, Hex(0x4a4450)}, {1.0F, Hex(0x3a3438)}});
  const std::vector<Vec3> ballast{{-0.5F, 0, 0.5F}, {6.0F, 0, 0.5F}, {6.0F, 0, 600.0F}, {-0.5F, 0, 600.0F}};
  canvas.ShadePolygon(camera.ProjectPolygon(ballast), [](float x, float y) {
    const float n = ValueNoise(x / 1.5F, y / 1.0F, 63U);
    return Lerp(Hex(0x4a4046), Hex(0x7a6a68), n);
  });
  for (float z = 1.0F; z < 200.0F; z += 0.7F) {
    camera.Fill(canvas, {{0.9F, 0.02F, z}, {3.5F, 0.02F, z}, {3.5F, 0.02F, z + 0.22F}, {0.9F, 0.02F, z + 0.22F}},
                Hex(0x3a2e2a));
  }
  for (float rx : {1.45F, 2.95F}) {
    camera.Fill(canvas, {{rx, 0.1F, 0.5F}, {rx + 0.08F, 0.1F, 0.5F}, {rx + 0.08F, 0.1F, 600.0F}, {rx, 0.1F, 600.0F}},
                Hex(0xe8b890));
    camera.Fill(canvas, {{rx, 0.0F, 0.5F}, {rx, 0.1F, 0.5F}, {rx, 0.1F, 600.0F}, {rx, 0.0F, 600.0F}}, Hex(0x3a3030));
  }
  // The platform on the left: its edge wall, the paved top and the yellow line.
  const float edge = 0.0F;
  const float top = 1.0F;
  camera.Fill(canvas, {{edge, 0, 0.5F}, {edge, top, 0.5F}, {edge, top, 90.0F}, {edge, 0, 90.0F}}, Hex(0x5a5058));
  const std::vector<Vec3> deck{{-12.0F, top, 0.5F}, {edge, top, 0.5F}, {edge, top, 90.0F}, {-12.0F, top, 90.0F}};
  const Canvas sky = canvas;
  const float deckEye = camera.height - top;
  canvas.ShadePolygon(camera.ProjectPolygon(deck), [&](float x, float y) {
    const float n = Fbm(x / 8.0F, y / 3.0F, 2, 64U);
    const Rgb dry = Lerp(Hex(0x5e5460), Hex(0x766a74), n) * (0.8F + 0.3F * Clamp01((y - 236.0F) / 240.0F));
    // Puddles in the hollows of the paving hold the evening sky.
    const float z = camera.focal * deckEye / std::max(y - camera.horizonY, 0.3F);
    const float wx = (x - camera.centreX) * z / camera.focal + camera.x;
    const float puddle = SmoothStep(0.58F, 0.66F, Fbm(wx / 1.6F, z / 2.5F, 3, 66U));
    // Under the roof they mirror its dark underside instead.
    const bool covered = wx < -0.6F && z > 3.0F && z < 40.0F;
    const Rgb mirrored =
        covered ? Hex(0x2e2836) : sky.Sample(static_cast<int>(x), static_cast<int>(2.0F * camera.horizonY - y)) * 0.8F;
    return Lerp(dry * 0.85F, mirrored, Clamp01(0.12F + puddle * 0.7F));
  });
  camera.Fill(canvas,
              {{edge - 0.7F, top + 0.005F, 0.5F},
               {edge - 0.45F, top + 0.005F, 0.5F},
               {edge - 0.45F, top + 0.005F, 90.0F},
               {edge - 0.7F, top + 0.005F, 90.0F}},
              Hex(0xd8b040));
  // The station building along the back of the platform, its windows lit.
  const float wallX = -6.5F;
  camera.Fill(canvas, {{wallX, top, 0.5F}, {wallX, 5.0F, 0.5F}, {wallX, 5.0F, 42.0F}, {wallX, top, 42.0F}},
              Hex(0x7a6260));
  camera.Fill(canvas,
              {{wallX, top, 42.0F}, {wallX - 20.0F, top, 42.0F}, {wallX - 20.0F, 5.0F, 42.0F}, {wallX, 5.0F, 42.0F}},
              Hex(0x5a4852));
  for (float z = 3.0F; z < 40.0F; z += 5.0F) {
    camera.Fill(canvas, {{wallX, 1.9F, z}, {wallX, 3.3F, z}, {wallX, 3.3F, z + 2.2F}, {wallX, 1.9F, z + 2.2F}},
                Hex(0xf0c888));
    camera.Fill(
        canvas,
        {{wallX, 1.9F, z + 1.05F}, {wallX, 3.3F, z + 1.05F}, {wallX, 3.3F, z + 1.15F}, {wallX, 1.9F, z + 1.15F}},
        Hex(0x4a3a3a));
  }
  // A wire fence and dark grass beyond the track.
  const std::vector<Vec3> field{{6.0F, 0, 0.5F}, {80.0F, 0, 0.5F}, {80.0F, 0, 600.0F}, {6.0F, 0, 600.0F}};
  canvas.ShadePolygon(camera.ProjectPolygon(field), [](float x, float y) {
    return Lerp(Hex(0x2e3a30), Hex(0x4a5240), Fbm(x / 6.0F, y / 3.0F, 3, 65U));
  });
  for (float z = 2.0F; z < 120.0F; z += 3.0F) {
    canvas.Line(camera.Project({7.0F, 0, z}), camera.Project({7.0F, 1.4F, z}), std::max(0.08F * camera.Scale(z), 0.6F),
                Hex(0x2a2428));
  }
  canvas.Line(camera.Project({7.0F, 1.3F, 2.0F}), camera.Project({7.0F, 1.3F, 120.0F}), 1.0F, Hex(0x2a2428));
  // Roof over the platform on posts, its underside in shadow.
  const float roofY = 4.4F;
  camera.Fill(canvas, {{wallX, roofY, 3.0F}, {-0.6F, roofY, 3.0F}, {-0.6F, roofY, 40.0F}, {wallX, roofY, 40.0F}},
              Hex(0x3a3040));
  camera.Fill(canvas,
              {{-0.6F, roofY, 3.0F}, {-0.6F, roofY + 0.4F, 3.0F}, {-0.6F, roofY + 0.4F, 40.0F}, {-0.6F, roofY, 40.0F}},
              Hex(0x8a6a6a));
  for (float z = 4.0F; z <= 40.0F; z += 3.0F) {
    canvas.Line(camera.Project({wallX, roofY, z}), camera.Project({-0.6F, roofY, z}), 0.08F * camera.Scale(z),
                Hex(0x241c2a), 0.8F);
  }
  for (float z = 7.0F; z <= 40.0F; z += 6.0F) {
    const float s = camera.Scale(z);
    canvas.Line(camera.Project({-3.0F, top, z}), camera.Project({-3.0F, roofY, z}), 0.18F * s, Hex(0x3a3040));
    canvas.Line(camera.Project({-3.0F, roofY - 0.6F, z}), camera.Project({-0.8F, roofY - 0.05F, z}), 0.1F * s,
                Hex(0x3a3040));
  }
  // A bench and the station name board under the roof.
  const float boardZ = 14.0F;
  camera.Fill(
      canvas,
      {{-3.4F, 2.4F, boardZ}, {-3.4F, 3.2F, boardZ}, {-3.4F, 3.2F, boardZ + 4.0F}, {-3.4F, 2.4F, boardZ + 4.0F}},
      Hex(0xf0ece0));
  camera.Fill(canvas,
              {{-3.4F, 2.55F, boardZ + 0.3F},
               {-3.4F, 3.05F, boardZ + 0.3F},
               {-3.4F, 3.05F, boardZ + 3.7F},
               {-3.4F, 2.55F, boardZ + 3.7F}},
              Hex(0x3a5a8a), 0.25F);
  DrawBox(canvas, camera, {-6.3F, top, 8.0F}, {-5.7F, top + 0.45F, 11.0F},
          {Hex(0x8a6040), Hex(0x4a3428), Hex(0x5a3e28)});
  DrawBox(canvas, camera, {-6.45F, top + 0.45F, 8.0F}, {-6.3F, top + 1.0F, 11.0F},
          {Hex(0x8a6040), Hex(0x4a3428), Hex(0x7a5638)});
  // Lights under the roof and the lamp post at the platform's end.
  for (float z = 9.0F; z <= 39.0F; z += 10.0F) {
    const Vec2 p = camera.Project({-3.0F, roofY - 0.1F, z});
    const float s = camera.Scale(z);
    canvas.FillRect(p.x - 0.6F * s, p.y - 0.05F * s, p.x + 0.6F * s, p.y + 0.08F * s, Hex(0xfff4dc));
    canvas.Glow(p.x, p.y + 0.5F * s, 2.5F * s, Hex(0xffe0b0), 0.18F);
    // The wet paving under each light shines with it.
    const Vec2 r = camera.Project({-3.0F, 2.0F * top - (roofY - 0.1F), z});
    canvas.Glow(r.x, r.y, 1.0F * s, Hex(0xffe0b0), 0.16F, 2.5F * s);
  }
  const float lampZ = 52.0F;
  const Vec2 foot = camera.Project({-1.5F, top, lampZ});
  const Vec2 head = camera.Project({-1.5F, 4.0F, lampZ});
  canvas.Line(foot, head, 0.2F * camera.Scale(lampZ), Hex(0x2a2430));
  canvas.Glow(head.x, head.y, 30.0F, Hex(0xffc878), 0.35F);
  canvas.FillCircle(head.x, head.y, 2.5F, Hex(0xfff6e0));
  // Warm evening light along the rails and a soft haze at the horizon.
  canvas.Glow(camera.Project({2.2F, 0, 400.0F}).x, camera.horizonY, 260.0F, Hex(0xf0a060), 0.2F, 60.0F);
  canvas.Vignette(0.35F, 0.65F);
  canvas.Grain(0.015F, 16U);
}

}  // namespace velmora::back_gen
