/*
 * Implements the seeded generator and the per-pulse noise. SplitMix expands one 64-bit seed into
 * the four state words, next advances the state, and uniform and normal derive doubles from each
 * output. On every nextPulse, NoiseSource moves the three channel offsets one bounded step using
 * its drift generator, then seeds a fresh sample generator from that generator's next output.
 */
#include "model/noise_source.h"

#include <algorithm>

namespace kt480sim {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// Drift of the converter offsets: a bounded random walk, one step per pulse.
constexpr double kDriftStepCounts = 0.5;
// Each step is at most ±0.5 counts, so an offset starting at zero needs at least six pulses to
// reach the ±3 limit.
constexpr double kDriftLimitCounts = 3.0;

}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) {
  for (auto& word : state_) {
    word = SplitMix(seed);
  }
}

std::uint64_t RandomGenerator::next() {
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

double RandomGenerator::uniform() {
  // The top 53 bits fill a double's mantissa exactly. The largest result is therefore 1 - 2^-53,
  // and 1.0 is never returned.
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

double RandomGenerator::normal() {
  // Four 16-bit uniforms: mean 4 x 32767.5, deviation 2 x 65536 / sqrt(12).
  const std::uint64_t r = next();
  const double sum =
      static_cast<double>((r & 0xffff) + ((r >> 16) & 0xffff) + ((r >> 32) & 0xffff) + (r >> 48));
  constexpr double kMean = 4.0 * 32767.5;
  // The sum lies between 0 and 4 × 65535, so results are bounded to about ±3.46 deviations.
  constexpr double kDeviation = 37837.23;
  return (sum - kMean) / kDeviation;
}

NoiseSource::NoiseSource(std::uint64_t seed, double sigmaCounts)
    : drift_(seed), sigmaCounts_(sigmaCounts) {}

void NoiseSource::reseed(std::uint64_t seed) {
  drift_ = RandomGenerator(seed);
  // The offsets are cleared as well, so after a reseed the source gives the same pulses as a new
  // source built with that seed and the same sigma.
  offsets_ = {};
}

PulseNoise NoiseSource::nextPulse() {
  for (double& offset : offsets_) {
    offset = std::clamp(offset + kDriftStepCounts * (2.0 * drift_.uniform() - 1.0),
                        -kDriftLimitCounts, kDriftLimitCounts);
  }
  PulseNoise noise;
  noise.offsetCounts = offsets_;
  noise.sigmaCounts = sigmaCounts_;
  // Each pulse draws exactly four outputs from the drift generator (three uniforms and this seed),
  // independent of record length.
  noise.samples = RandomGenerator(drift_.next());
  return noise;
}

}  // namespace kt480sim
