#pragma once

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

// Rounds a raw value to the converter's resolution (the codes are spread over the full 16-bit
// span, so full scale stays 65535 at every resolution) and clips it to 0 ... 65535.
std::uint16_t Quantize(double raw, int resolutionBits);

}  // namespace kt480sim
