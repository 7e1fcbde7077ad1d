#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace kt480sim {

// The bench's probes and the head's measuring outputs match the program's default calibration,
// so that a program with that calibration reads the physical values back.
struct CalibrationRow {
  double fullScale;  // physical value of half the converter span
  double adcRange;   // oscilloscope sensitivity the row asks for, V
};

// Voltage ranges 2, 4, 10 and 20 V: the row is recognised by the sensitivity the scope is given.
inline constexpr std::array<CalibrationRow, 4> kVoltageRows = {
    {{2.0, 2.0}, {4.0, 4.0}, {10.0, 8.0}, {20.0, 20.0}}};
// The head's four current ranges, each read with 8 V sensitivity.
inline constexpr std::array<CalibrationRow, 4> kCurrentRows = {
    {{100.0, 8.0}, {200.0, 8.0}, {400.0, 8.0}, {800.0, 8.0}}};
inline constexpr CalibrationRow kGateRow = {20.0, 8.0};

// Scope input voltage per unit of the measured quantity on channels 1 (device voltage),
// 2 (load current in the head's range) and 3 (gate voltage).
std::array<double, 3> InputGains(const std::array<double, 3>& sensitivityV, int currentRange);

// Rounds raw values to the converter's resolution and clips them to 0 ... 65535. The codes are
// spread over the full 16-bit span, so full scale stays 65535 at every resolution.
class Quantizer {
 public:
  explicit Quantizer(int resolutionBits)
      : levels_(resolutionBits >= 16 ? 65535.0
                                     : static_cast<double>((1 << std::max(resolutionBits, 1)) - 1)),
        toCode_(levels_ / 65535.0),
        fromCode_(65535.0 / levels_) {}

  std::uint16_t operator()(double raw) const {
    const double clipped = std::clamp(raw, 0.0, 65535.0);
    const double code = static_cast<double>(static_cast<int>(clipped * toCode_ + 0.5));
    return static_cast<std::uint16_t>(code * fromCode_ + 0.5);
  }

 private:
  double levels_;
  double toCode_;
  double fromCode_;
};

}  // namespace kt480sim
