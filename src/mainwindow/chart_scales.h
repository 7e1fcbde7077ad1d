#pragma once

#include "framelib/tcolor.h"

#include <QSharedPointer>
#include <QString>

#include <array>

class CurveChart;
class QCPAxisTicker;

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

// Renders a number by a label format: sections "positive;negative;zero", "0" a digit always
// shown, "#" a digit shown when significant, "." the decimal point (written as the program's
// decimal separator), "," grouping (not used: the program writes no thousands separator),
// text in quotes and any other character literally. An empty format gives the general form.
QString FormatFloatPattern(const QString& format, double value);

// How a read-only number field shows a value of one scale: the scale's Format followed by a
// blank and its unit, rounded to the scale's decimals.
struct ReadoutFormat {
  QString DisplayFormat;  // e.g. "#0 A"
  int Decimals = 0;
  QString Text(double value) const;
};
ReadoutFormat ReadoutFormatFor(const TScaleEntry& entry);

// Axis labels at every multiple of a fixed step, rendered by a label format. A step of 0 or
// less leaves the label positions to the automatic ticker.
QSharedPointer<QCPAxisTicker> MakeFormatTicker(double step, const QString& format);

// The colours the chart set-up applies (settings of section CHARTEINSTELLUNGEN).
struct ChartColours {
  TColor Farbescope = clBlack;    // back wall (plot area)
  TColor FarbeWall = clGray;      // panel around the plot (and the range sliders)
  TColor FarbeVSkala = clBlack;   // title and labels of the voltage (bottom) axis
  TColor FarbeASkala = clBlack;   // title and labels of the current (left) axis
  TColor FarbeCursor = clYellow;  // cursor pens
};

// What the chart set-up reads from the window. The user scale and the range sliders plug in
// here: with a user scale in force the ranges come from it instead of the tables.
struct ChartSetupInputs {
  int ModeIndex = 0;           // 2 = transfer characteristics: bottom axis from ScaleVg
  int FScaleCodeV = 4;         // voltage scale in use
  int CurrentRangeScaleA = 8;  // scale number of the current range row in use
  ChartColours Colours;
};

// One axis as the set-up left it; the raw waveform window copies the voltage and current axes.
struct AxisSetup {
  QString Title;
  double Minimum = 0.0;
  double Maximum = 0.0;
  double Increment = 0.0;
  QString Format;
  QSharedPointer<QCPAxisTicker> Ticker;
};

// Formats the window applies to its readouts, and the axes just set.
struct ChartSetupResult {
  ReadoutFormat Spannungcursor;
  ReadoutFormat Stromcursor;
  ReadoutFormat SpannungKPunkt;
  ReadoutFormat GatespannungKpunkt;
  ReadoutFormat StromKPunkt;
  AxisSetup Bottom;  // voltage
  AxisSetup Left;    // current
};

// Applies colours, axis ranges, titles and label formats to the chart. When FRangeChanged is
// set, FScaleCodeA first takes the scale number of the current range in use; FRangeChanged is
// cleared. Axis range of an entry E: -1.1 × E.Ticks ... E.SkalaMax + 1.1 × E.Ticks, labels
// every E.Ticks. Bottom axis from ScaleVg in transfer characteristics, else from
// ScaleV[FScaleCodeV]; left axis from ScaleA[FScaleCodeA].
ChartSetupResult SetupChart(CurveChart& chart, const ChartScales& scales,
                            const ChartSetupInputs& inputs, int& FScaleCodeA, bool& FRangeChanged);
