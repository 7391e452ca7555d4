// back08: the classroom seen from the back: blackboard at the front, rows of
// desks, daylight through the tall windows on the left.
#include <cmath>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {

void PaintClassroom(Canvas& canvas) {
  const Camera camera{330.0F, 320.0F, 215.0F, 1.35F, 0.3F};
  constexpr float kLeft = -4.2F;
  constexpr float kRight = 4.2F;
  constexpr float kCeiling = 3.1F;
  constexpr float kFront = 10.0F;
  constexpr float kBack = 0.4F;
  // Walls, floor and ceiling of the room as one box seen from inside.
  camera.Fill(canvas, {{kLeft, 0, kFront}, {kRight, 0, kFront}, {kRight, kCeiling, kFront}, {kLeft, kCeiling, kFront}},
              Hex(0xe8e0cc));
  camera.Fill(canvas, {{kRight, 0, kBack}, {kRight, 0, kFront}, {kRight, kCeiling, kFront}, {kRight, kCeiling, kBack}},
              Hex(0xd8ceb8));
  camera.Fill(canvas, {{kLeft, 0, kBack}, {kLeft, 0, kFront}, {kLeft, kCeiling, kFront}, {kLeft, kCeiling, kBack}},
              Hex(0xf0e8d6));
  camera.Fill(
      canvas,
      {{kLeft, kCeiling, kBack}, {kRight, kCeiling, kBack}, {kRight, kCeiling, kFront}, {kLeft, kCeiling, kFront}},
      Hex(0xf4f0e6));
  const std::vector<Vec3> floor{{kLeft, 0, kBack}, {kRight, 0, kBack}, {kRight, 0, kFront}, {kLeft, 0, kFront}};
  canvas.ShadePolygon(camera.ProjectPolygon(floor), [&](float x, float y) {
    const float n = Fbm(x / 30.0F, y / 3.0F, 3, 81U);
    const float seam =
        std::fmod((x - 320.0F) / std::max(y - camera.horizonY, 1.0F) * 8.0F + 100.0F, 1.0F) < 0.04F ? 0.85F : 1.0F;
    return Lerp(Hex(0xa07450), Hex(0xc09064), n) * seam;
  });
  // Skirting along the walls.
  camera.Fill(canvas, {{kRight, 0, kBack}, {kRight, 0, kFront}, {kRight, 0.12F, kFront}, {kRight, 0.12F, kBack}},
              Hex(0x8a6a50));
  camera.Fill(canvas, {{kLeft, 0, kFront}, {kRight, 0, kFront}, {kRight, 0.12F, kFront}, {kLeft, 0.12F, kFront}},
              Hex(0x8a6a50));
  // Blackboard with its frame, tray and the faint ghosts of yesterday's chalk.
  const float bx0 = -2.8F;
  const float bx1 = 2.8F;
  camera.Fill(canvas,
              {{bx0 - 0.08F, 0.82F, kFront},
               {bx1 + 0.08F, 0.82F, kFront},
               {bx1 + 0.08F, 2.28F, kFront},
               {bx0 - 0.08F, 2.28F, kFront}},
              Hex(0x8a6a48));
  const std::vector<Vec3> board{{bx0, 0.9F, kFront}, {bx1, 0.9F, kFront}, {bx1, 2.2F, kFront}, {bx0, 2.2F, kFront}};
  canvas.ShadePolygon(camera.ProjectPolygon(board), [](float x, float y) {
    const float smudge = Fbm(x / 40.0F, y / 12.0F, 4, 82U);
    return Lerp(Hex(0x1f4a38), Hex(0x3a6a54), smudge * smudge);
  });
  Rng chalk(83U);
  for (int row = 0; row < 3; ++row) {
    float x = -2.4F;
    while (x < 1.5F - static_cast<float>(row)) {
      const float w = chalk.Uniform(0.08F, 0.2F);
      const float y = 2.0F - static_cast<float>(row) * 0.25F;
      canvas.Line(camera.Project({x, y, kFront}), camera.Project({x + w, y + chalk.Uniform(-0.05F, 0.05F), kFront}),
                  1.4F, Hex(0xe8ece0), 0.55F);
      x += w + chalk.Uniform(0.04F, 0.1F);
    }
  }
  camera.Fill(canvas,
              {{bx0, 0.86F, kFront - 0.12F}, {bx1, 0.86F, kFront - 0.12F}, {bx1, 0.9F, kFront}, {bx0, 0.9F, kFront}},
              Hex(0x6a5038));
  // Above the board, the loudspeaker the morning's announcements come from
  // (no clock: the room is seen from before the ceremony to after it), and a
  // notice board on the right wall.
  const Vec2 speaker = camera.Project({0.0F, 2.65F, kFront});
  canvas.FillRect(speaker.x - 15.0F, speaker.y - 10.0F, speaker.x + 15.0F, speaker.y + 10.0F, Hex(0x7a6248));
  canvas.FillRect(speaker.x - 13.0F, speaker.y - 8.0F, speaker.x + 13.0F, speaker.y + 8.0F, Hex(0xd8ccb4));
  for (float gy = -6.0F; gy <= 6.0F; gy += 3.0F) {
    canvas.Line({speaker.x - 10.0F, speaker.y + gy}, {speaker.x + 10.0F, speaker.y + gy}, 1.0F, Hex(0x5a4a3a), 0.8F);
  }
  canvas.FillRect(speaker.x - 15.0F, speaker.y + 10.0F, speaker.x + 15.0F, speaker.y + 12.0F, Hex(0x000000), 0.15F);
  camera.Fill(canvas, {{kRight, 1.1F, 3.0F}, {kRight, 1.1F, 6.0F}, {kRight, 2.1F, 6.0F}, {kRight, 2.1F, 3.0F}},
              Hex(0xb08a5a));
  Rng notes(84U);
  for (int i = 0; i < 6; ++i) {
    const float z = 3.2F + static_cast<float>(i) * 0.45F;
    const float y = notes.Uniform(1.3F, 1.7F);
    camera.Fill(canvas,
                {{kRight, y, z}, {kRight, y, z + 0.35F}, {kRight, y + 0.35F, z + 0.35F}, {kRight, y + 0.35F, z}},
                i % 2 == 0 ? Hex(0xf8f4e8) : Hex(0xf0d890));
  }
  // Tall windows on the left wall, bright sky and a tree outside.
  for (float z = 1.2F; z < kFront - 1.0F; z += 2.2F) {
    const std::vector<Vec3> pane{
        {kLeft, 0.85F, z}, {kLeft, 0.85F, z + 1.8F}, {kLeft, 2.7F, z + 1.8F}, {kLeft, 2.7F, z}};
    canvas.ShadePolygon(camera.ProjectPolygon(pane), [](float x, float y) {
      const float leaf =
          SmoothStep(0.5F, 0.62F, Fbm(x / 25.0F, y / 25.0F, 4, 85U)) * SmoothStep(260.0F, 330.0F, y + x * 0.2F);
      return Lerp(Lerp(Hex(0xdff0ff), Hex(0x9ccaf0), Clamp01(1.0F - y / 300.0F)), Hex(0x7aa860), leaf * 0.8F);
    });
    camera.Fill(canvas, {{kLeft, 1.72F, z}, {kLeft, 1.72F, z + 1.8F}, {kLeft, 1.8F, z + 1.8F}, {kLeft, 1.8F, z}},
                Hex(0xe8e4dc));
    camera.Fill(
        canvas,
        {{kLeft, 0.85F, z + 0.86F}, {kLeft, 0.85F, z + 0.94F}, {kLeft, 2.7F, z + 0.94F}, {kLeft, 2.7F, z + 0.86F}},
        Hex(0xe8e4dc));
    // Sunlight from this window lying across the floor.
    camera.Fill(canvas,
                {{kLeft + 0.6F, 0.001F, z + 0.6F},
                 {kLeft + 0.6F, 0.001F, z + 2.4F},
                 {kLeft + 3.8F, 0.001F, z + 2.0F},
                 {kLeft + 3.8F, 0.001F, z + 0.2F}},
                Hex(0xfff0c8), 0.25F);
  }
  // Ceiling lights.
  for (float z = 2.5F; z < kFront; z += 3.0F) {
    for (float x : {-1.8F, 1.8F}) {
      camera.Fill(canvas,
                  {{x - 0.15F, kCeiling - 0.01F, z},
                   {x + 0.15F, kCeiling - 0.01F, z},
                   {x + 0.15F, kCeiling - 0.01F, z + 1.2F},
                   {x - 0.15F, kCeiling - 0.01F, z + 1.2F}},
                  Hex(0xffffff));
    }
  }
  // Desks and chairs in rows, far rows first so near ones overlap them.
  const BoxColours desk{Hex(0xd8b888), Hex(0x8a6a48), Hex(0x7a5a3c)};
  const BoxColours metal{Hex(0x7a7a80), Hex(0x5a5a60), Hex(0x4a4a50)};
  const BoxColours seat{Hex(0xc8a070), Hex(0x8a6440), Hex(0x7a5636)};
  for (float z = 8.0F; z > 1.5F; z -= 1.3F) {
    for (float x : {-3.2F, -1.6F, 0.0F, 1.6F, 3.2F}) {
      const float cx = x - 0.3F;
      DrawBox(canvas, camera, {cx, 0.0F, z - 0.05F}, {cx + 0.05F, 0.7F, z}, metal);
      DrawBox(canvas, camera, {cx + 0.55F, 0.0F, z - 0.05F}, {cx + 0.6F, 0.7F, z}, metal);
      DrawBox(canvas, camera, {cx, 0.66F, z - 0.45F}, {cx + 0.6F, 0.72F, z}, desk);
      DrawBox(canvas, camera, {cx + 0.02F, 0.5F, z - 0.44F}, {cx + 0.58F, 0.66F, z - 0.02F}, metal);
      // The chair behind the desk, its back towards us.
      const float sz = z - 0.75F;
      DrawBox(canvas, camera, {cx + 0.1F, 0.0F, sz}, {cx + 0.14F, 0.42F, sz + 0.04F}, metal);
      DrawBox(canvas, camera, {cx + 0.46F, 0.0F, sz}, {cx + 0.5F, 0.42F, sz + 0.04F}, metal);
      DrawBox(canvas, camera, {cx + 0.08F, 0.42F, sz - 0.05F}, {cx + 0.52F, 0.46F, sz + 0.3F}, seat);
      DrawBox(canvas, camera, {cx + 0.08F, 0.6F, sz - 0.12F}, {cx + 0.52F, 0.85F, sz - 0.09F}, seat);
    }
  }
  canvas.Glow(60.0F, 200.0F, 320.0F, Hex(0xfff4dc), 0.12F);
  canvas.Vignette(0.25F, 0.7F);
  canvas.Grain(0.015F, 18U);
}

}  // namespace velmora::back_gen
