// back07: the school courtyard on a clear day: the long school building with its
// rows of windows and its crest, a big tree, two benches side by side on the paving.
#include <cmath>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {

void PaintSchoolCourtyard(Canvas& canvas) {
  const Camera camera{420.0F, 300.0F, 300.0F, 1.6F, 0.0F};
  canvas.VerticalGradient(0, 300, {{0.0F, Hex(0x2f7fd6)}, {0.7F, Hex(0x7fb8ea)}, {1.0F, Hex(0xcfe4f4)}});
  Clouds(canvas, 0.0F, 170.0F, {Hex(0xffffff), Hex(0xa8bcd8), 0.6F, 150.0F, 60.0F, 1.0F}, 71U);
  // Paving of the courtyard.
  const std::vector<Vec3> ground{{-80.0F, 0, 0.5F}, {80.0F, 0, 0.5F}, {80.0F, 0, 60.0F}, {-80.0F, 0, 60.0F}};
  canvas.ShadePolygon(camera.ProjectPolygon(ground), [](float x, float y) {
    const float n = Fbm(x / 12.0F, y / 4.0F, 3, 72U);
    return Lerp(Hex(0xc9b99a), Hex(0xe0d4ba), n);
  });
  for (float z = 2.0F; z < 30.0F; z += 1.6F) {
    camera.Fill(canvas,
                {{-80.0F, 0.001F, z}, {80.0F, 0.001F, z}, {80.0F, 0.001F, z + 0.05F}, {-80.0F, 0.001F, z + 0.05F}},
                Hex(0x9a8a70), 0.5F);
  }
  for (float x = -40.0F; x < 40.0F; x += 1.6F) {
    camera.Fill(canvas, {{x, 0.001F, 1.0F}, {x + 0.05F, 0.001F, 1.0F}, {x + 0.05F, 0.001F, 30.0F}, {x, 0.001F, 30.0F}},
                Hex(0x9a8a70), 0.4F);
  }
  // The school: a long front at z = 30 and a wing coming towards us on the left.
  const float front = 30.0F;
  const float roof = 12.5F;
  const Rgb wall = Hex(0xeeeae0);
  camera.Fill(canvas, {{-60.0F, 0, front}, {40.0F, 0, front}, {40.0F, roof, front}, {-60.0F, roof, front}}, wall);
  camera.Fill(canvas,
              {{-60.0F, roof, front}, {40.0F, roof, front}, {40.0F, roof + 0.5F, front}, {-60.0F, roof + 0.5F, front}},
              Hex(0xb8b4aa));
  for (int floor = 0; floor < 3; ++floor) {
    const float y0 = 1.2F + static_cast<float>(floor) * 3.8F;
    camera.Fill(canvas,
                {{-60.0F, y0 - 0.4F, front},
                 {40.0F, y0 - 0.4F, front},
                 {40.0F, y0 - 0.15F, front},
                 {-60.0F, y0 - 0.15F, front}},
                Hex(0xd6d0c4));
    for (float x = -58.0F; x < 38.0F; x += 3.0F) {
      if (x > -8.0F && x < -3.0F) {
        continue;
      }
      camera.Fill(canvas, {{x, y0, front}, {x + 2.4F, y0, front}, {x + 2.4F, y0 + 2.0F, front}, {x, y0 + 2.0F, front}},
                  Hex(0x6f8fae));
      camera.Fill(
          canvas,
          {{x, y0 + 1.1F, front}, {x + 2.4F, y0 + 1.1F, front}, {x + 2.4F, y0 + 2.0F, front}, {x, y0 + 2.0F, front}},
          Hex(0xbad4ec), 0.6F);
      camera.Fill(canvas,
                  {{x + 1.15F, y0, front},
                   {x + 1.25F, y0, front},
                   {x + 1.25F, y0 + 2.0F, front},
                   {x + 1.15F, y0 + 2.0F, front}},
                  Hex(0xe8e4da));
    }
  }
  // The entrance under the clock tower.
  camera.Fill(canvas,
              {{-8.0F, 0, front - 0.01F},
               {-3.0F, 0, front - 0.01F},
               {-3.0F, roof + 3.0F, front - 0.01F},
               {-8.0F, roof + 3.0F, front - 0.01F}},
              Hex(0xe4ded2));
  camera.Fill(canvas,
              {{-7.0F, 0, front - 0.02F},
               {-4.0F, 0, front - 0.02F},
               {-4.0F, 2.6F, front - 0.02F},
               {-7.0F, 2.6F, front - 0.02F}},
              Hex(0x4a5a6a));
  // The school's crest on the tower, where a clock would have to tell the
  // morning and the noon this courtyard is seen at.
  const Vec2 crest = camera.Project({-5.5F, roof + 1.4F, front});
  const float r = 0.95F * camera.Scale(front);
  canvas.FillCircle(crest.x, crest.y, r, Hex(0x2f4f7a));
  canvas.FillCircle(crest.x, crest.y, r * 0.8F, Hex(0xf4f0e4));
  canvas.FillPolygon({{crest.x, crest.y - r * 0.62F},
                      {crest.x + r * 0.42F, crest.y + r * 0.1F},
                      {crest.x, crest.y + r * 0.55F},
                      {crest.x - r * 0.42F, crest.y + r * 0.1F}},
                     Hex(0x2f4f7a));
  canvas.FillCircle(crest.x, crest.y, r * 0.16F, Hex(0xe8c86a));
  // The left wing, in shade.
  const float wingX = -18.0F;
  camera.Fill(canvas, {{wingX, 0, 8.0F}, {wingX, 0, front}, {wingX, roof, front}, {wingX, roof, 8.0F}}, Hex(0xc8c4bc));
  camera.Fill(canvas, {{wingX, 0, 8.0F}, {wingX - 30.0F, 0, 8.0F}, {wingX - 30.0F, roof, 8.0F}, {wingX, roof, 8.0F}},
              Hex(0xdcd8ce));
  for (int floor = 0; floor < 3; ++floor) {
    const float y0 = 1.2F + static_cast<float>(floor) * 3.8F;
    for (float z = 9.0F; z < front - 2.0F; z += 3.0F) {
      camera.Fill(canvas, {{wingX, y0, z}, {wingX, y0, z + 2.2F}, {wingX, y0 + 2.0F, z + 2.2F}, {wingX, y0 + 2.0F, z}},
                  Hex(0x5f7a96));
      camera.Fill(
          canvas,
          {{wingX, y0 + 1.1F, z}, {wingX, y0 + 1.1F, z + 2.2F}, {wingX, y0 + 2.0F, z + 2.2F}, {wingX, y0 + 2.0F, z}},
          Hex(0xa4c0dc), 0.5F);
    }
  }
  // Hedge along the foot of the building.
  for (float x = -17.0F; x < 40.0F; x += 1.2F) {
    const Vec2 p = camera.Project({x, 0.5F, front - 1.0F});
    Foliage(canvas, p.x, p.y, 16.0F, 9.0F, Hex(0x2e5a2a), Hex(0x7aae4e), 4,
            static_cast<std::uint32_t>(x * 10.0F + 500.0F));
  }
  // The big tree on the right and its shadow.
  const Vec2 trunkFoot = camera.Project({9.0F, 0, 12.0F});
  const Vec2 trunkTop = camera.Project({9.0F, 6.0F, 12.0F});
  canvas.FillEllipse(trunkFoot.x - 30.0F, trunkFoot.y + 4.0F, 150.0F, 16.0F, Hex(0x3a4a30), 0.3F);
  canvas.Line(trunkFoot, trunkTop, 22.0F, Hex(0x5a4030));
  canvas.Line({trunkFoot.x + 6.0F, trunkFoot.y}, {trunkTop.x + 6.0F, trunkTop.y}, 6.0F, Hex(0x3a2a20), 0.6F);
  canvas.Line(trunkTop, {trunkTop.x - 60.0F, trunkTop.y - 60.0F}, 10.0F, Hex(0x5a4030));
  canvas.Line(trunkTop, {trunkTop.x + 50.0F, trunkTop.y - 70.0F}, 10.0F, Hex(0x5a4030));
  Foliage(canvas, trunkTop.x, trunkTop.y - 110.0F, 170.0F, 110.0F, Hex(0x2a5226), Hex(0x9cd060), 60, 73U);
  // Two benches side by side on the paving, far enough back to stand clear
  // of the message window.
  constexpr float kBench = 16.0F;
  for (float bx : {-6.2F, -2.9F}) {
    DrawBox(canvas, camera, {bx, 0.42F, kBench}, {bx + 2.0F, 0.48F, kBench + 0.5F},
            {Hex(0xa87a50), Hex(0x7a5638), Hex(0x6a4a30)});
    DrawBox(canvas, camera, {bx, 0.55F, kBench + 0.5F}, {bx + 2.0F, 0.95F, kBench + 0.56F},
            {Hex(0xa87a50), Hex(0x946a44), Hex(0x6a4a30)});
    for (float lx : {bx + 0.1F, bx + 1.8F}) {
      DrawBox(canvas, camera, {lx, 0.0F, kBench + 0.05F}, {lx + 0.1F, 0.42F, kBench + 0.45F},
              {Hex(0x444444), Hex(0x333333), Hex(0x2a2a2a)});
    }
  }
  canvas.Vignette(0.2F, 0.75F);
  canvas.Grain(0.015F, 17U);
}

}  // namespace velmora::back_gen
