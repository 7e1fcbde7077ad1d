#pragma once

#include "instruments/acquisition_settings.h"

#include <QtGlobal>

#include <array>

class TSchuss;

// One oscilloscope record and everything needed to turn it into a shot record.
struct EvaluationInput {
  // Channel 1 voltage, 2 current, 3 gate voltage; sample 0 is the first of the record.
  std::array<const quint16*, kScopeChannels> raw{};
  qint32 RecordLength = 0;
  qint32 PreSamples = 0;
  quint32 Samplerate_Hz = 0;
  qint32 Oversampling = 1;  // moving-average length W
  ChannelTable channels = DefaultChannelSettings();
  quint16 overflowLimit = OverflowLimit;
  // Measuring window in ms after the trigger, exclusive at both ends.
  double WindowStart = 0.0;
  double WindowEnd = 0.0;
};

// Smooths the record with a moving average over exactly W samples, scales it to physical values
// and fills the shot record: one point per full averaging window (Anzahl = RecordLength - W + 1),
// each stamped with the time of its newest sample; the characteristic point is the mean of the
// points strictly inside the measuring window, KIndex their mean index rounded half to even.
// Overload is flagged from sample W - 1 on (voltage and current channel only).
//
// False when no point lies in the measuring window: KIndex is then 0 and the K values are those
// of the first point; arrays, Endzeit and the overflow flags are valid all the same. False with
// an empty record (Anzahl 0, all K values 0) when W is below 1 or longer than the record, or when
// the arrays cannot be allocated.
bool EvaluateShot(const EvaluationInput& input, TSchuss& shot);

// The measuring window for a pulse of pulseDurationUs and the setting Messpunkt_Offset: 10 µs
// long, starting messpunktOffsetUs before the end of the load pulse.
struct MeasuringWindow {
  double WindowStart = 0.0;
  double WindowEnd = 0.0;
};
MeasuringWindow MeasuringWindowFor(qint32 pulseDurationUs, qint32 messpunktOffsetUs);
