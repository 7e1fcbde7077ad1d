/*
 * Tests the chart scale layer: conversion between TColor values and QColor, the number patterns
 * rendered by FormatFloatPattern, the built-in and settings-read scale tables, and how SetupChart
 * and CurveChart::SetAxisScale turn a scale into axis ranges, tick labels and readout formats. The
 * SetupChart tests share one fixture whose scaleCodeA and rangeChanged are handed to SetupChart,
 * which may overwrite both, so the tests check those variables after each call. Expected texts use
 * a decimal comma throughout, even for tick labels generated with QLocale::c().
 */
#include "mainwindow/chart_scales.h"

#include "framelib/config_store.h"
#include "framelib/tcolor.h"
#include "mainwindow/curve_chart.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Each pair is checked in both directions; 0x123456 becoming QColor(0x56, 0x34, 0x12) shows that
// the lowest byte holds red, the next green and the third blue.
TEST(TColorTest, WindowsColourValuesConvertBothWays) {
  struct Case {
    TColor value;
    QColor color;
  };
  const Case cases[] = {
      {clRed, QColor(255, 0, 0)},           {clLime, QColor(0, 255, 0)},
      {clBlue, QColor(0, 0, 255)},          {clYellow, QColor(255, 255, 0)},
      {clGreen, QColor(0, 128, 0)},         {clGray, QColor(128, 128, 128)},
      {0x123456, QColor(0x56, 0x34, 0x12)}, {clWhite, QColor(255, 255, 255)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TColorToQColor(c.value), c.color) << c.value;
    EXPECT_EQ(QColorToTColor(c.color), c.value) << c.value;
  }
  // Pins the numeric values of the named constants, so a changed definition fails here and not
  // only in the round trip above.
  EXPECT_EQ(clLime, 65280);
  EXPECT_EQ(clYellow, 65535);
  EXPECT_EQ(clGray, 8421504);
  // The alpha of 10 is dropped: red 1, green 2 and blue 3 pack into 1 + 2*256 + 3*65536 = 197121.
  EXPECT_EQ(QColorToTColor(QColor(1, 2, 3, 10)), 1 + 2 * 256 + 3 * 65536);
}

// System colour constants map to fixed colours (button face to grey 240, window text to black),
// and a value with bits set above its three colour bytes still yields the colour of those low
// bytes.
TEST(TColorTest, SystemAndDamagedValuesStillGiveAColour) {
  EXPECT_EQ(TColorToQColor(clBtnFace), QColor(240, 240, 240));
  EXPECT_EQ(TColorToQColor(clWindowText), QColor(0, 0, 0));
  EXPECT_EQ(TColorToQColor(static_cast<TColor>(0x7F00FF00)), QColor(0, 255, 0));
}

// Sections split by ';' pick the positive, negative and zero format, '#' is an optional digit and
// '0' a forced one, quoted text is copied, and the output uses a decimal comma. A value rounded to
// zero loses its sign: -0.4 with "#0" gives "0". A leading ',' adds no grouping (1234.5 gives
// "1234,500 A"), and an empty pattern still prints the value.
TEST(FormatFloatPatternTest, RendersLabelAndReadoutFormats) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"#0.00", 2.0, "2,00"},
      {"#0.00", -2.2, "-2,20"},
      {"#0", 550.0, "550"},
      {"#0", -0.4, "0"},
      {"#0.0", -0.04, "0,0"},
      {"#0.0 A", 12.25, "12,3 A"},
      {"#0 A", 499.5, "500 A"},
      {",0.000 A", 1234.5, "1234,500 A"},
      {",0.0 A;-,0.0 A", -5.0, "-5,0 A"},
      {"0.0;(0.0)", -5.0, "(5,0)"},
      {"0.0;-0.0;\"null\"", 0.0, "null"},
      {"#.##", 0.5, ",5"},
      {"0.0#", 1.25, "1,25"},
      {"0.0#", 1.5, "1,5"},
      {"0000", 42.0, "0042"},
      {"\"U=\"0.0' V'", 3.0, "U=3,0 V"},
      {"", 1.5, "1,5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloatPattern(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.text))
        << c.format << " " << c.value;
  }
}

// A default-constructed ChartScales already holds the built-in tables: ScaleA[8] is the 400 A
// range drawn up to 500 with whole-number labels, and the gate-voltage scale runs to 20.
TEST(ChartScalesTest, BuiltInTablesAndReadoutFormats) {
  const ChartScales scales;
  EXPECT_EQ(scales.ScaleA[8].Range, QStringLiteral("400 A"));
  EXPECT_EQ(scales.ScaleA[8].SkalaMax, 500.0);
  EXPECT_EQ(scales.ScaleA[9].SkalaMax, 1000.0);
  EXPECT_EQ(scales.ScaleA[6].Format, QStringLiteral("#0.0"));
  EXPECT_EQ(scales.ScaleA[7].Decimals, 0);
  EXPECT_EQ(scales.ScaleA[0].Ticks, 0.1);
  EXPECT_EQ(scales.ScaleA[11].Ticks, 500.0);
  EXPECT_EQ(scales.ScaleV[4].Range, QStringLiteral("20 V"));
  EXPECT_EQ(scales.ScaleV[1].Ticks, 0.2);
  EXPECT_EQ(scales.ScaleVg.SkalaMax, 20.0);
  // Scale numbers of the settings that point outside a table use its last entry.
  EXPECT_EQ(scales.EntryA(40).Range, QStringLiteral("5000 A"));
  EXPECT_EQ(scales.EntryV(-3).Range, QStringLiteral("1 V"));

  // The readout format carries the unit after the number pattern; Text rounds 412.6 to "413 A",
  // and the 20 V scale reads with two decimals ("1,50 V").
  const ReadoutFormat a = ReadoutFormatFor(scales.ScaleA[8]);
  EXPECT_EQ(a.DisplayFormat, QStringLiteral("#0 A"));
  EXPECT_EQ(a.Decimals, 0);
  EXPECT_EQ(a.Text(412.6), QStringLiteral("413 A"));
  const ReadoutFormat v = ReadoutFormatFor(scales.ScaleV[4]);
  EXPECT_EQ(v.Text(1.5), QStringLiteral("1,50 V"));
  EXPECT_EQ(v.Decimals, 2);
}

// The settings override only some fields of entry 8, one unit of ScaleV and the gate-voltage
// scale; entries not named keep their built-in values (ScaleA[7] stays at 200). Texts longer than
// ten characters are cut to ten: "A very long name" becomes "A very lon".
TEST(ChartScalesTest, TablesAreReadFromTheSettingsWithTextsCut) {
  TempProgramFolder folder;
  folder.writeConfig({QStringLiteral("[SCALE_A]"), QStringLiteral("Range_08=A very long name"),
                      QStringLiteral("SkalaMax_08=400"), QStringLiteral("Ticks_08=40"),
                      QStringLiteral("Format_08=#0.0 Amperes"), QStringLiteral("[SCALE_V]"),
                      QStringLiteral("Einheit_02=Volt"), QStringLiteral("[SCALE_VG]"),
                      QStringLiteral("SkalaMax=15"), QStringLiteral("Ticks=1,5")});
  // Each Read function fills only its own table from its own section, so all three are called
  // before checking.
  ChartScales scales;
  ReadScaleA(scales);
  ReadScaleV(scales);
  ReadScaleVg(scales);
  EXPECT_EQ(scales.ScaleA[8].Range, QStringLiteral("A very lon"));
  EXPECT_EQ(scales.ScaleA[8].SkalaMax, 400.0);
  EXPECT_EQ(scales.ScaleA[8].Ticks, 40.0);
  EXPECT_EQ(scales.ScaleA[8].Format, QStringLiteral("#0.0 Amper"));
  // Reading Format_08 with one decimal place leaves Decimals at 0, so Decimals is not taken from
  // the stored format text.
  EXPECT_EQ(scales.ScaleA[8].Decimals, 0);
  EXPECT_EQ(scales.ScaleA[7].SkalaMax, 200.0);
  EXPECT_EQ(scales.ScaleV[2].Einheit, QStringLiteral("Volt"));
  EXPECT_EQ(scales.ScaleVg.SkalaMax, 15.0);
  // "1,5" in the settings is read with a decimal comma as 1.5.
  EXPECT_EQ(scales.ScaleVg.Ticks, 1.5);
  EXPECT_EQ(scales.ScaleVg.Decimals, 2);
  // Missing keys are written back with their defaults.
  EXPECT_EQ(IniReadString(QStringLiteral("SCALE_A"), QStringLiteral("Range_11"), QString{}),
            QStringLiteral("5000 A"));
  EXPECT_EQ(IniReadString(QStringLiteral("SCALE_VG"), QStringLiteral("Format"), QString{}),
            QStringLiteral("#0.00"));
}

// Asks the axis ticker for the labels it would draw on the axis's current range; the expected
// labels use a decimal comma although the C locale and 'g' format are passed, so the chart's
// ticker formats them itself.
QStringList tickLabels(QCPAxis* axis) {
  QVector<double> ticks;
  QVector<double> subTicks;
  QVector<QString> labels;
  axis->ticker()->generate(axis->range(), QLocale::c(), QLatin1Char('g'), 6, ticks, &subTicks,
                           &labels);
  return QStringList(labels.begin(), labels.end());
}

// Starts from default scales and inputs with current scale 8 (400 A) and no pending range change.
class SetupChartTest : public ::testing::Test {
 protected:
  CurveChart chart;
  ChartScales scales;
  ChartSetupInputs inputs;
  int scaleCodeA = 8;
  bool rangeChanged = false;
};

// Each axis gets a margin of 11 % of the scale maximum on both sides: 500 A gives -55 ... 555 and
// 20 V gives -2.2 ... 22.2. Labels every 50 from -50 to 550 make 13 labels.
TEST_F(SetupChartTest, CurrentScale400AGivesMarginsAndLabelsEvery50A) {
  const ChartSetupResult result = SetupChart(chart, scales, inputs, scaleCodeA, rangeChanged);
  EXPECT_DOUBLE_EQ(chart.yAxis->range().lower, -55.0);
  EXPECT_DOUBLE_EQ(chart.yAxis->range().upper, 555.0);
  EXPECT_EQ(chart.yAxis->label(), QStringLiteral("A"));
  const QStringList labels = tickLabels(chart.yAxis);
  ASSERT_EQ(labels.size(), 13);
  EXPECT_EQ(labels.first(), QStringLiteral("-50"));
  EXPECT_EQ(labels.at(1), QStringLiteral("0"));
  EXPECT_EQ(labels.last(), QStringLiteral("550"));
  EXPECT_EQ(result.Left.Increment, 50.0);
  EXPECT_EQ(result.StromKPunkt.DisplayFormat, QStringLiteral("#0 A"));
  EXPECT_EQ(result.Stromcursor.DisplayFormat, QStringLiteral("#0 A"));
  // Voltage scale 4 (20 V) in output characteristics.
  EXPECT_DOUBLE_EQ(chart.xAxis->range().lower, -2.2);
  EXPECT_DOUBLE_EQ(chart.xAxis->range().upper, 22.2);
  EXPECT_EQ(scaleCodeA, 8);
}

// Mode index 2 puts the gate-voltage scale (0 ... 20 in steps of 2, two decimals) on the bottom
// axis, while the voltage readouts keep following voltage scale 1.
TEST_F(SetupChartTest, TransferCharacteristicsUseTheGateVoltageScaleOnTheBottomAxis) {
  inputs.ModeIndex = 2;
  inputs.FScaleCodeV = 1;
  const ChartSetupResult result = SetupChart(chart, scales, inputs, scaleCodeA, rangeChanged);
  EXPECT_DOUBLE_EQ(chart.xAxis->range().lower, -2.2);
  EXPECT_DOUBLE_EQ(chart.xAxis->range().upper, 22.2);
  EXPECT_EQ(chart.xAxis->label(), QStringLiteral("V"));
  const QStringList labels = tickLabels(chart.xAxis);
  ASSERT_EQ(labels.size(), 13);
  EXPECT_EQ(labels.first(), QStringLiteral("-2,00"));
  EXPECT_EQ(labels.at(1), QStringLiteral("0,00"));
  EXPECT_EQ(labels.at(2), QStringLiteral("2,00"));
  EXPECT_EQ(result.Bottom.Format, QStringLiteral("#0.00"));
  EXPECT_EQ(result.Bottom.Increment, 2.0);
  // The characteristic-point voltage stays with the voltage scale in use (2 V).
  EXPECT_EQ(result.SpannungKPunkt.DisplayFormat, QStringLiteral("#0.00 V"));
  EXPECT_EQ(result.GatespannungKpunkt.DisplayFormat, QStringLiteral("#0.00 V"));
  EXPECT_EQ(result.Spannungcursor.Decimals, 2);
}

// A pending range change copies CurrentRangeScaleA into scaleCodeA and clears the flag, so the
// next call keeps whatever scale the caller holds. Scale 6 ends at 100, giving an upper bound of
// 100 + 11 = 111 and one-decimal labels.
TEST_F(SetupChartTest, ANewCurrentRangeSelectsItsScaleOnce) {
  rangeChanged = true;
  inputs.CurrentRangeScaleA = 6;
  SetupChart(chart, scales, inputs, scaleCodeA, rangeChanged);
  EXPECT_EQ(scaleCodeA, 6);
  EXPECT_FALSE(rangeChanged);
  EXPECT_DOUBLE_EQ(chart.yAxis->range().upper, 111.0);
  EXPECT_EQ(tickLabels(chart.yAxis).at(1), QStringLiteral("0,0"));

  // Without a range change the scale in use stays (a slider may have chosen it).
  scaleCodeA = 9;
  SetupChart(chart, scales, inputs, scaleCodeA, rangeChanged);
  EXPECT_EQ(scaleCodeA, 9);
  EXPECT_DOUBLE_EQ(chart.yAxis->range().upper, 1110.0);
}

// Farbescope colours both the plot background and the back wall, FarbeWall the panel, and each
// scale colour the labels of its own axis.
TEST_F(SetupChartTest, AppliesTheChartColours) {
  inputs.Colours.Farbescope = clNavy;
  inputs.Colours.FarbeWall = clSilver;
  inputs.Colours.FarbeVSkala = clBlue;
  inputs.Colours.FarbeASkala = clRed;
  SetupChart(chart, scales, inputs, scaleCodeA, rangeChanged);
  EXPECT_EQ(chart.axisRect()->backgroundBrush().color(), QColor(0, 0, 128));
  EXPECT_EQ(chart.BackWallColor(), clNavy);
  EXPECT_EQ(chart.PanelColor(), clSilver);
  EXPECT_EQ(chart.xAxis->tickLabelColor(), QColor(0, 0, 255));
  EXPECT_EQ(chart.xAxis->labelColor(), QColor(0, 0, 255));
  EXPECT_EQ(chart.yAxis->tickLabelColor(), QColor(255, 0, 0));
}

// Calls SetAxisScale directly with bounds, a label step, a number pattern and a unit. The zoomed
// case accepts any of three label spellings because the automatic step it falls back to is not
// fixed.
TEST(FormatTickerTest, ZoomedInOrFarOutTheLabelsStayReadable) {
  CurveChart chart;
  // The same range and step SetupChart gives the 400 A scale: -55 ... 555 with labels every 50.
  chart.SetAxisScale(chart.yAxis, -55, 555, 50, QStringLiteral("#0"), QStringLiteral("A"));
  // Zoomed to less than two steps: the automatic step with enough decimals.
  chart.yAxis->setRange(10, 12);
  QStringList labels = tickLabels(chart.yAxis);
  EXPECT_GE(labels.size(), 3);
  EXPECT_TRUE(labels.contains(QStringLiteral("11,0")) || labels.contains(QStringLiteral("11,5")) ||
              labels.contains(QStringLiteral("11")))
      << labels.join(QLatin1Char(' ')).toStdString();
  // A tiny step over a wide range is thinned to multiples of the step.
  chart.SetAxisScale(chart.yAxis, 0, 1000, 0.1, QStringLiteral("#0.0"), QStringLiteral("A"));
  labels = tickLabels(chart.yAxis);
  EXPECT_LE(labels.size(), 60);
  // No step: the automatic labels.
  chart.SetAxisScale(chart.yAxis, 0, 10, 0, QStringLiteral("#0.0"), QStringLiteral("A"));
  EXPECT_GE(tickLabels(chart.yAxis).size(), 3);
  // A minimum above the maximum is swapped.
  chart.SetAxisScale(chart.xAxis, 5, -1, 1, QStringLiteral("#0"), QStringLiteral("V"));
  EXPECT_EQ(chart.xAxis->range().lower, -1.0);
  EXPECT_EQ(chart.xAxis->range().upper, 5.0);
}

}  // namespace
