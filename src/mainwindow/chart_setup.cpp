/*
 * Applies colours and the voltage and current axis scales to the chart, and returns readout
 * formats for the window's fields. Each axis comes from one table entry through axisForScale. The
 * same entries supply the cursor and characteristic-point formats.
 */
#include "mainwindow/chart_setup.h"

#include "mainwindow/curve_chart.h"

ChartSetupResult SetupChart(CurveChart& chart, const ChartScales& scales,
                            const ChartSetupInputs& inputs, int& FScaleCodeA, bool& FRangeChanged) {
  const ChartColours& c = inputs.Colours;
  chart.SetBackWallColor(c.Farbescope);
  chart.SetPanelColor(c.FarbeWall);
  chart.SetAxisTextColors(c.FarbeVSkala, c.FarbeASkala);

  // A range change moves FScaleCodeA to the range row's scale; the flag is then cleared for later
  // calls.
  if (FRangeChanged) {
    FScaleCodeA = inputs.CurrentRangeScaleA;
  }
  FRangeChanged = false;

  const TScaleEntry& voltage =
      inputs.ModeIndex == 2 ? scales.ScaleVg : scales.EntryV(inputs.FScaleCodeV);
  const TScaleEntry& current = scales.EntryA(FScaleCodeA);

  ChartSetupResult result;
  result.Bottom = axisForScale(voltage);
  result.Left = axisForScale(current);
  chart.SetAxisScale(chart.xAxis, result.Bottom.Minimum, result.Bottom.Maximum,
                     result.Bottom.Increment, result.Bottom.Format, result.Bottom.Title);
  chart.SetAxisScale(chart.yAxis, result.Left.Minimum, result.Left.Maximum, result.Left.Increment,
                     result.Left.Format, result.Left.Title);

  result.Spannungcursor = ReadoutFormatFor(voltage);
  // This readout always follows the ScaleV entry, even in mode 2, where the bottom axis uses
  // ScaleVg.
  result.SpannungKPunkt = ReadoutFormatFor(scales.EntryV(inputs.FScaleCodeV));
  result.GatespannungKpunkt = ReadoutFormatFor(scales.ScaleVg);
  result.Stromcursor = ReadoutFormatFor(current);
  result.StromKPunkt = ReadoutFormatFor(current);
  chart.replot(QCustomPlot::rpQueuedReplot);
  return result;
}
