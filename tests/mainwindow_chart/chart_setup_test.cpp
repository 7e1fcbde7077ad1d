/*
 * Runs the SetupChart tests against the chart_setup header: default scale tables and inputs,
 * current scale code 8 and no pending range change, with checks on axis ranges, tick labels,
 * readout formats, colours and the scale code and flag that SetupChart may overwrite.
 */
#include "mainwindow/chart_setup.h"

#include "framelib/tcolor.h"
#include "mainwindow/curve_chart.h"
#include "support/qt_printers.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Labels come from the axis ticker for its current range; the expected comma decimals show that
// the ticker ignores the C locale passed here.
QStringList tickLabels(QCPAxis* axis) {
  QVector<double> ticks;
  QVector<double> subTicks;
  QVector<QString> labels;
  axis->ticker()->generate(axis->range(), QLocale::c(), QLatin1Char('g'), 6, ticks, &subTicks,
                           &labels);
  return QStringList(labels.begin(), labels.end());
}

class SetupChartTest : public ::testing::Test {
 protected:
  CurveChart chart;
  ChartScales scales;
  ChartSetupInputs inputs;
  int scaleCodeA = 8;
  bool rangeChanged = false;
};

// The expected bounds are the scale maximum plus and minus 11 %: 500 A gives -55 and 555, 20 V
// gives -2.2 and 22.2, and labels every 50 from -50 to 550 make 13.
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

// Mode index 2 draws the gate-voltage scale on the bottom axis in steps of 2 with two decimals,
// while the voltage readouts keep the two-decimal format of voltage scale 1.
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

// The flag is consumed by the first call; scale 6 ends at 100, so its upper bound is 100 + 11 =
// 111, and scale 9 gives 1000 + 110 = 1110.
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

// Each colour input lands on its own element: the scope colour on background and back wall, the
// wall colour on the panel, the scale colours on the axis labels.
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

}  // namespace
