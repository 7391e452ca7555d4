// Deterministic randomness for the background generator: a seeded generator and
// smooth value noise, so that every build paints the same pictures.
#pragma once

#include <cstdint>

namespace velmora::back_gen {

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
// Hash as a float in [0, 1).
float HashUnit(std::uint32_t x, std::uint32_t y, std::uint32_t seed);

// Smoothly interpolated lattice noise in [0, 1), one lattice cell per unit.
float ValueNoise(float x, float y, std::uint32_t seed);
// Sum of octaves of value noise, normalised back to [0, 1).
float Fbm(float x, float y, int octaves, std::uint32_t seed);

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  std::uint32_t Next();
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0F; }
  float Uniform(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint64_t state_;
};

}  // namespace velmora::back_gen
