#pragma once

#include <array>
#include <cstdint>

namespace kt480sim {

// xoshiro256** seeded through splitmix64: fast, and the same seed gives the same sequence on
// every machine.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0);
  std::uint64_t next();
  // Uniform in [0, 1).
  double uniform();
  // Approximately normal with mean 0 and deviation 1 (sum of four uniforms), cheap enough for
  // every sample of a record.
  double normal();

 private:
  std::array<std::uint64_t, 4> state_{};
};

// Noise of one pulse: a slowly drifting offset per channel plus sample noise, in converter
// counts.
struct PulseNoise {
  std::array<double, 3> offsetCounts{};
  double sigmaCounts = 0.0;
  RandomGenerator samples;
};

// The bench's one seeded generator. Each pulse takes the next drift step from it and gets a
// sample generator of its own, so a record does not depend on how many samples earlier records
// had: the same pulses after the same seed give the same samples.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint64_t seed, double sigmaCounts = 2.0);
  void reseed(std::uint64_t seed);
  PulseNoise nextPulse();

 private:
  RandomGenerator drift_;
  std::array<double, 3> offsets_{};
  double sigmaCounts_;
};

}  // namespace kt480sim
