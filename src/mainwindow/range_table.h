#pragma once

#include "instruments/acquisition_settings.h"

#include <QString>
#include <QtGlobal>

#include <array>

// Calibration of one measuring range of an oscilloscope channel (sections ADC_V and ADC_A,
// keys ending in the row number 00 ... 03).
struct RangeRow {
  double ADCrange = 8.0;   // oscilloscope sensitivity of the channel
  qint32 Offset_bin = 0;   // raw zero correction
  qint32 Scale = 0;        // axis scale preset of the range
  double Offset = 0.0;     // physical offset
  double Fullrange = 0.0;  // physical full scale; for voltage rows also the range limit
};

inline constexpr int kRangeRows = 4;
using RangeTable = std::array<RangeRow, kRangeRows>;

// Voltage ranges "2 V", "4 V", "10 V", "20 V" (channel 1) and the head's current ranges of
// 100, 200, 400 and 800 A (channel 2).
RangeTable DefaultRangeTableV();
RangeTable DefaultRangeTableA();

// A section ADC_V or ADC_A: the channel's DC level and its four rows, every key read with its
// default (and so written back when missing).
struct RangeSection {
  quint8 DC = 1;
  RangeTable rows{};
};
RangeSection ReadRangeSection(const QString& section, const RangeTable& defaults);

// Section ADC_VG: the gate channel, one row without a scale number.
ChannelSettings ReadGateChannel();

// The channel values a range row sets: full scale, offset, zero bin and sensitivity.
void ApplyRangeRow(const RangeRow& row, ChannelSettings& channel);
