/*
 * Tests the chart scale tables, the number-format patterns and the axis tick labels.
 * FormatFloatPattern renders a pattern with a comma as the decimal separator. ChartScales starts
 * with built-in tables ScaleA, ScaleV and ScaleVg, which ReadScaleA, ReadScaleV and ReadScaleVg
 * override from the settings of a TempProgramFolder. ReadoutFormatFor derives a readout pattern
 * from one table entry. The last test sets up a QCustomPlot axis through applyAxisSetup and reads
 * the labels its ticker generates.
 */
#include "chartkit/chart_scales.h"

#include "chartkit/axis_setup.h"
#include "chartkit/label_format.h"
#include "framelib/config_store.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QLocale>
#include <qcustomplot.h>

#include <gtest/gtest.h>

namespace {

TEST(FormatFloatPatternTest, RendersLabelAndReadoutFormats) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  };
  // The rows cover rounding half away from zero (499.5 to 500, 12.25 to 12,3) and -0.4 shown as
  // "0" without a sign. Sections split by ";" give separate negative and zero forms, and quoted or
  // apostrophed text is copied literally. A "," in the pattern adds no thousands grouping (1234.5
  // gives "1234,500"), "#." drops the leading zero, and an empty pattern falls back to the
  // shortest form.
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

  // The readout pattern is the entry's format with the unit appended, so 412.6 under "#0 A" gives
  // "413 A"; the volt entry gets two decimals, giving "1,50 V".
  const ReadoutFormat a = ReadoutFormatFor(scales.ScaleA[8]);
  EXPECT_EQ(a.DisplayFormat, QStringLiteral("#0 A"));
  EXPECT_EQ(a.Decimals, 0);
  EXPECT_EQ(a.Text(412.6), QStringLiteral("413 A"));
  const ReadoutFormat v = ReadoutFormatFor(scales.ScaleV[4]);
  EXPECT_EQ(v.Text(1.5), QStringLiteral("1,50 V"));
  EXPECT_EQ(v.Decimals, 2);
}

TEST(ChartScalesTest, TablesAreReadFromTheSettingsWithTextsCut) {
  // TempProgramFolder supplies the settings file that the Read functions and IniReadString use, so
  // it must be created before ChartScales is read.
  TempProgramFolder folder;
  folder.writeConfig({QStringLiteral("[SCALE_A]"), QStringLiteral("Range_08=A very long name"),
                      QStringLiteral("SkalaMax_08=400"), QStringLiteral("Ticks_08=40"),
                      QStringLiteral("Format_08=#0.0 Amperes"), QStringLiteral("[SCALE_V]"),
                      QStringLiteral("Einheit_02=Volt"), QStringLiteral("[SCALE_VG]"),
                      QStringLiteral("SkalaMax=15"), QStringLiteral("Ticks=1,5")});
  ChartScales scales;
  ReadScaleA(scales);
  ReadScaleV(scales);
  ReadScaleVg(scales);
  // Texts read from the settings are cut to 10 characters: "A very long name" becomes "A very lon"
  // and "#0.0 Amperes" becomes "#0.0 Amper".
  EXPECT_EQ(scales.ScaleA[8].Range, QStringLiteral("A very lon"));
  EXPECT_EQ(scales.ScaleA[8].SkalaMax, 400.0);
  EXPECT_EQ(scales.ScaleA[8].Ticks, 40.0);
  EXPECT_EQ(scales.ScaleA[8].Format, QStringLiteral("#0.0 Amper"));
  EXPECT_EQ(scales.ScaleA[8].Decimals, 0);
  // Entries without keys in the settings keep their built-in values.
  EXPECT_EQ(scales.ScaleA[7].SkalaMax, 200.0);
  EXPECT_EQ(scales.ScaleV[2].Einheit, QStringLiteral("Volt"));
  EXPECT_EQ(scales.ScaleVg.SkalaMax, 15.0);
  // "1,5" is read with a comma as the decimal separator, giving 1.5.
  EXPECT_EQ(scales.ScaleVg.Ticks, 1.5);
  EXPECT_EQ(scales.ScaleVg.Decimals, 2);
  // Missing keys are written back with their defaults.
  EXPECT_EQ(IniReadString(QStringLiteral("SCALE_A"), QStringLiteral("Range_11"), QString{}),
            QStringLiteral("5000 A"));
  EXPECT_EQ(IniReadString(QStringLiteral("SCALE_VG"), QStringLiteral("Format"), QString{}),
            QStringLiteral("#0.00"));
}

// Asks the axis's own ticker for the ticks of its current range, using the C locale, 'g' format
// and precision 6, and returns only the label texts.
QStringList tickLabels(QCPAxis* axis) {
  QVector<double> ticks;
  QVector<double> subTicks;
  QVector<QString> labels;
  axis->ticker()->generate(axis->range(), QLocale::c(), QLatin1Char('g'), 6, ticks, &subTicks,
                           &labels);
  return QStringList(labels.begin(), labels.end());
}

TEST(FormatTickerTest, ZoomedInOrFarOutTheLabelsStayReadable) {
  QCustomPlot chart;
  auto setAxis = [](QCPAxis* axis, double minimum, double maximum, double step, const char* format,
                    const char* title) {
    applyAxisSetup(axis, AxisSetup{QString::fromUtf8(title), minimum, maximum, step,
                                   QString::fromUtf8(format)});
  };
  // This range and step of 50 are the set-up that the zoom below narrows to a span of 2.
  setAxis(chart.yAxis, -55, 555, 50, "#0", "A");
  // Zoomed to less than two steps: the automatic step with enough decimals.
  chart.yAxis->setRange(10, 12);
  QStringList labels = tickLabels(chart.yAxis);
  EXPECT_GE(labels.size(), 3);
  EXPECT_TRUE(labels.contains(QStringLiteral("11,0")) || labels.contains(QStringLiteral("11,5")) ||
              labels.contains(QStringLiteral("11")))
      << labels.join(QLatin1Char(' ')).toStdString();
  // A tiny step over a wide range is thinned to multiples of the step.
  setAxis(chart.yAxis, 0, 1000, 0.1, "#0.0", "A");
  labels = tickLabels(chart.yAxis);
  EXPECT_LE(labels.size(), 60);
  // No step: the automatic labels.
  setAxis(chart.yAxis, 0, 10, 0, "#0.0", "A");
  EXPECT_GE(tickLabels(chart.yAxis).size(), 3);
  // A minimum above the maximum is swapped.
  setAxis(chart.xAxis, 5, -1, 1, "#0", "V");
  EXPECT_EQ(chart.xAxis->range().lower, -1.0);
  EXPECT_EQ(chart.xAxis->range().upper, 5.0);
}

}  // namespace
