#include "noise.h"

#include <cmath>

namespace velmora::back_gen {

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8DA6B343U ^ y * 0xD8163841U ^ seed * 0xCB1AB31FU;
  h ^= h >> 15;
  h *= 0x2C1B3C6DU;
  h ^= h >> 12;
  h *= 0x297A2D39U;
  h ^= h >> 15;
  return h;
}

float HashUnit(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0F;
}

float ValueNoise(float x, float y, std::uint32_t seed) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // Offset the lattice so negative coordinates hash as well as positive ones.
  const auto ix = static_cast<std::uint32_t>(static_cast<std::int32_t>(fx) + 0x40000);
  const auto iy = static_cast<std::uint32_t>(static_cast<std::int32_t>(fy) + 0x40000);
  float tx = x - fx;
  float ty = y - fy;
  tx = tx * tx * (3.0F - 2.0F * tx);
  ty = ty * ty * (3.0F - 2.0F * ty);
  const float a = HashUnit(ix, iy, seed);
  const float b = HashUnit(ix + 1, iy, seed);
  const float c = HashUnit(ix, iy + 1, seed);
  const float d = HashUnit(ix + 1, iy + 1, seed);
  const float top = a + (b - a) * tx;
  const float bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float Fbm(float x, float y, int octaves, std::uint32_t seed) {
  float sum = 0.0F;
  float amplitude = 1.0F;
  float total = 0.0F;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101U) * amplitude;
    total += amplitude;
    amplitude *= 0.5F;
    // Rotate a little between octaves so the lattice does not show.
    const float nx = x * 1.6F - y * 1.2F;
    y = x * 1.2F + y * 1.6F;
    x = nx;
  }
  return sum / total;
}

std::uint32_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1DULL) >> 32);
}

}  // namespace velmora::back_gen
