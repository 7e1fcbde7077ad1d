#pragma once

#include <QString>

#include <array>

// One displayable axis scale. Texts are at most 10 characters long.
struct TScaleEntry {
  QString Range;  // name of the scale, kept in the settings only
  double SkalaMax = 0.0;
  int Decimals = 0;    // decimals of the readouts of this scale; fixed, not in the settings
  QString Einheit;     // unit: axis title and suffix of the readouts
  double Ticks = 0.0;  // label distance, also the margin unit of the axis range
  QString Format;      // label format, e.g. "#0.00" ("#" optional digit, "0" digit, "." point)
};

inline constexpr int kScaleACount = 12;
inline constexpr int kScaleVCount = 5;

// The fixed axis scales: current (ScaleA), device voltage (ScaleV) and gate voltage (ScaleVg).
// The range rows of the oscilloscope point into ScaleA and ScaleV with their scale numbers.
struct ChartScales {
  std::array<TScaleEntry, kScaleACount> ScaleA;
  std::array<TScaleEntry, kScaleVCount> ScaleV;
  TScaleEntry ScaleVg;

  ChartScales();  // the built-in tables

  // A scale number from the settings may point outside its table; it is limited to the table.
  const TScaleEntry& EntryA(int code) const;
  const TScaleEntry& EntryV(int code) const;
};

// Replace the text and number fields of the tables from sections SCALE_A (Range_nn,
// SkalaMax_nn, Einheit_nn, Ticks_nn, Format_nn; nn 00 ... 11), SCALE_V (nn 00 ... 04) and
// SCALE_VG (keys without number), each read with the present value as default. Texts are cut
// to 10 characters; Decimals stays. Three calls, because the window reads its voltage range
// between the current and the voltage tables.
void ReadScaleA(ChartScales& scales);
void ReadScaleV(ChartScales& scales);
void ReadScaleVg(ChartScales& scales);

// How a read-only number field shows a value of one scale: the scale's Format followed by a
// blank and its unit, rounded to the scale's decimals.
struct ReadoutFormat {
  QString DisplayFormat;  // e.g. "#0 A"
  int Decimals = 0;
  QString Text(double value) const;
};
ReadoutFormat ReadoutFormatFor(const TScaleEntry& entry);
