#pragma once

#include <QtGlobal>

#include <array>

// Calibration of one oscilloscope channel for the measuring range in force.
struct ChannelSettings {
  quint8 Coupling = 1;
  quint8 DcLevel = 1;
  double Sensitivity = 8.0;
  // Physical value of half the 16-bit raw span.
  double FullScale = 8000.0;
  // Raw zero correction: the evaluation adds ZeroBin - 32768 to every raw sample.
  qint32 ZeroBin = 0;
  // Physical offset added after scaling.
  double ValueOffset = 0.0;
};

// The channels have fixed roles; channel number = index + 1.
enum ScopeChannel { ChannelVoltage = 0, ChannelCurrent = 1, ChannelGate = 2 };
inline constexpr int kScopeChannels = 3;
using ChannelTable = std::array<ChannelSettings, kScopeChannels>;

// The defaults of the three channels: device voltage, load current, gate voltage.
ChannelTable DefaultChannelSettings();

// A raw sample above this value counts as overload of its channel.
inline constexpr quint16 OverflowLimit = 65504;
// Samples after the trigger are limited to this count.
inline constexpr qint32 MaxSampleCount = 250000;
// Capacity of each raw buffer in samples; the record length asked of the scope stays within it.
inline constexpr qint32 RawBufferCapacity = 524290;

// Acquisition values read from section BETRIEBSART at start and edited by the setup window.
struct AcquisitionSettings {
  quint8 Triggersource = 4;
  quint8 TriggerMode = 0;
  qint32 TriggerOffset = 10;  // pre-trigger share, percent of the record time after the trigger
  quint8 ADCResolution = 12;  // bits; replaced by the resolution the scope reports
  quint32 SampleTime_ns = 10000000;
  quint32 Samplerate_Hz = 50000000;  // replaced by the rate the scope accepts
  qint32 Oversampling = 1;           // length of the moving average in samples
  qint32 Messpunkt_Offset = 10;      // µs from the end of the load pulse to the measuring window
};
