#pragma once

#include "chartkit/axis_setup.h"
#include "chartkit/chart_scales.h"
#include "framelib/tcolor.h"

class CurveChart;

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

// Formats the window applies to its readouts, and the axes just set (the raw waveform window
// copies the voltage and current axes).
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
