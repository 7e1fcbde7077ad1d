/*
 * Turns one PulseShape into a raw three-channel record. BuildKnots evaluates the shape at knots
 * that cover the record window. GenerateRecord interpolates each sample linearly between knots,
 * clips it at the input limit, scales it to counts, adds the pulse's offset and sample noise, and
 * quantizes it. The record stores voltage, current and gate one after another, each length samples
 * long. Sample noise is drawn in record order, so equal PulseNoise and inputs give equal records.
 */
#include "model/record_generator.h"

#include "model/scope_inputs.h"

#include <algorithm>
#include <cmath>

namespace kt480sim {

namespace {

// The device is evaluated on a grid of knots and the samples are interpolated between them:
// fine steps inside the current edges, growing ones on the flat top, none where no current flows.
constexpr double kFineStepUs = 0.1;
constexpr double kCoarseStepUs = 1.0;
// An edge piece gets at least 32 knots even if that needs steps below 0.1 µs, unless the sample
// period is longer.
constexpr int kMinStepsPerEdge = 32;
// On the flat top each step is at least t / 32, so by 320 µs it has grown to 10 µs.
constexpr double kHeatingStepsPerTime = 32.0;

struct Knot {
  double timeUs;
  PhysicalSample value;
};

std::vector<Knot> BuildKnots(const PulseShape& shape, double firstUs, double lastUs,
                             double samplePeriodUs) {
  const std::vector<double> breakpoints = shape.breakpoints();
  // The window ends are always knots, so every sample time lies between the first and last knot.
  std::vector<double> fixed = {firstUs, lastUs};
  for (double t : breakpoints) {
    if (t > firstUs && t < lastUs) {
      fixed.push_back(t);
    }
  }
  std::sort(fixed.begin(), fixed.end());
  fixed.erase(std::unique(fixed.begin(), fixed.end()), fixed.end());

  std::vector<Knot> knots;
  for (std::size_t i = 0; i + 1 < fixed.size(); ++i) {
    const double a = fixed[i];
    const double b = fixed[i + 1];
    knots.push_back({a, shape.at(a)});
    const double middle = 0.5 * (a + b);
    if (shape.inCurrentEdge(middle)) {
      const double step =
          std::max(std::min(kFineStepUs, (b - a) / kMinStepsPerEdge), samplePeriodUs);
      const int count = static_cast<int>(std::ceil((b - a) / step));
      for (int k = 1; k < count; ++k) {
        const double t = a + (b - a) * k / count;
        knots.push_back({t, shape.at(t)});
      }
    } else if (shape.inFlatTop(middle)) {
      // Only the heating changes here, with the square root of the time: steps may grow with it.
      for (double t = a + std::max({kCoarseStepUs, a / kHeatingStepsPerTime, samplePeriodUs});
           t < b - 0.5 * kCoarseStepUs;
           t += std::max({kCoarseStepUs, t / kHeatingStepsPerTime, samplePeriodUs})) {
        knots.push_back({t, shape.at(t)});
      }
    }
    // Elsewhere no current flows and the gate moves in straight lines between breakpoints.
  }
  knots.push_back({fixed.back(), shape.at(fixed.back())});
  return knots;
}

}  // namespace

void GenerateRecord(const PulseShape& shape, const ScopeSetup& setup, int currentRange,
                    PulseNoise& noise, std::vector<std::uint16_t>& record) {
  const std::uint32_t length = setup.recordLength;
  record.resize(static_cast<std::size_t>(length) * 3);
  // A zero length leaves the record empty and skips building knots entirely.
  if (length == 0) {
    return;
  }
  const double periodUs = 1e6 / setup.sampleRateHz;
  // postSamples beyond the length is capped, giving no pre-samples. For example, length 10000 with
  // 2500 post-samples at 50 MHz gives 7500 pre-samples, so the record starts at -150 µs.
  const double preSamples = static_cast<double>(length - std::min(setup.postSamples, length));
  const double firstUs = -preSamples * periodUs;
  const double lastUs = (length - 1 - preSamples) * periodUs;
  const std::vector<Knot> knots = BuildKnots(shape, firstUs, lastUs, periodUs);

  const Quantizer quantize(setup.resolutionBits);
  const std::array<double, 3> gains = InputGains(setup.sensitivityV, currentRange);
  std::array<double, 3> countsPerUnit{};
  std::array<double, 3> inputLimit{};
  for (int c = 0; c < 3; ++c) {
    // A value of sensitivity / gain maps to 32767.5 counts above the midpoint of 32768.
    countsPerUnit[c] = gains[c] / setup.sensitivityV[c] * 32767.5;
    // The input clips a little beyond the sensitivity; the converter saturates there.
    inputLimit[c] = 1.01 * setup.sensitivityV[c] / gains[c];
  }
  std::uint16_t* out[3] = {record.data(), record.data() + length, record.data() + 2 * length};

  std::size_t k = 0;
  for (std::uint32_t j = 0; j < length; ++j) {
    const double t = firstUs + j * periodUs;
    // k only moves forward because sample times rise, so the whole pass is linear in knots plus
    // samples. The k + 2 bound keeps k + 1 a valid index.
    while (k + 2 < knots.size() && knots[k + 1].timeUs <= t) {
      ++k;
    }
    const Knot& a = knots[k];
    // A one-sample record with no pre-samples has its window start equal to its end, so it yields
    // a single knot. b then falls back to a, and the zero span gives a weight of 0.
    const Knot& b = knots[k + 1 < knots.size() ? k + 1 : k];
    const double span = b.timeUs - a.timeUs;
    const double w = span > 0.0 ? std::clamp((t - a.timeUs) / span, 0.0, 1.0) : 0.0;
    const double values[3] = {a.value.voltageV + w * (b.value.voltageV - a.value.voltageV),
                              a.value.currentA + w * (b.value.currentA - a.value.currentA),
                              a.value.gateV + w * (b.value.gateV - a.value.gateV)};
    for (int c = 0; c < 3; ++c) {
      // Clipping happens before offset and noise are added, so a clipped sample still varies by
      // the noise.
      const double value = std::clamp(values[c], -inputLimit[c], inputLimit[c]);
      const double raw = 32768.0 + value * countsPerUnit[c] + noise.offsetCounts[c] +
                         noise.sigmaCounts * noise.samples.normal();
      out[c][j] = quantize(raw);
    }
  }
}

}  // namespace kt480sim
