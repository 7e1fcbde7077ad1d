/*
 * Checks how the main window takes the settings in MORVAK.INI into its controls, timers and chart
 * when it is created. Each test builds the window through makeWindow and compares control values
 * and internal fields. With configValue and configKeys it also compares what was written back to
 * the file. An empty file shows the defaults and the order in which keys are read. Stored values,
 * including decimal commas, out-of-range voltage ranges and kept series names, show how each
 * setting reaches its control.
 */
#include "mainwindow/status_led.h"
#include "mainwindow/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

namespace {

using SettingsTest = MainWindowTest;

TEST_F(SettingsTest, EmptyConfigurationGivesManualOperationWithDesignedValues) {
  auto window = makeWindow();
  // With no stored keys the window starts in mode 0; the voltage range is 3, the 20 V entry with
  // scale code 4, and the current range 2 with scale code 8.
  EXPECT_EQ(win.ModeIndex(), 0);
  EXPECT_EQ(win.EditGateStrom()->value(), 100);
  EXPECT_DOUBLE_EQ(win.editlaststrom()->value(), 10.0);
  EXPECT_DOUBLE_EQ(win.EditGateSpannung()->value(), 1.0);
  EXPECT_EQ(win.editLastdauer()->value(), 100);
  EXPECT_EQ(win.MessbereichV()->currentText(), QStringLiteral("20 V"));
  EXPECT_EQ(win.FRangeV(), 3);
  EXPECT_EQ(win.FRangeA(), 2);
  EXPECT_EQ(win.FScaleCodeV(), 4);
  EXPECT_EQ(win.FScaleCodeA(), 8);
  EXPECT_DOUBLE_EQ(win.EditStartwert_T()->value(), 100.0);
  EXPECT_DOUBLE_EQ(win.EditMaxStrom_T()->value(), 400.0);
  EXPECT_DOUBLE_EQ(win.FSollSpannung(), 1.0);
  EXPECT_TRUE(win.loeschenbeimstart()->isChecked());
  EXPECT_TRUE(win.usecursor()->isChecked());
  EXPECT_FALSE(win.Family().KLSchar()->isChecked());
  EXPECT_DOUBLE_EQ(win.editlaststrom()->maximum(), 5000.0);
  EXPECT_EQ(win.ParamTimer()->interval(), 500);
  EXPECT_EQ(win.Progtimer()->interval(), 200);
  EXPECT_EQ(win.ADCTimer()->interval(), 55);
  EXPECT_EQ(window->objectName(), QStringLiteral("FoKT480"));

  // Every key read was written back with its default.
  EXPECT_EQ(configValue("BETRIEBSART", "MaximalStrom"), QStringLiteral("5000"));
  EXPECT_EQ(configValue("BETRIEBSART", "Gatespannung"), QStringLiteral("1"));
  EXPECT_EQ(configValue("BETRIEBSART", "Transfer_StartWert"), QStringLiteral("100"));
  EXPECT_EQ(configValue("BETRIEBSART", "MessbereichV"), QStringLiteral("3"));
  EXPECT_EQ(configValue("CHARTEINSTELLUNGEN", "Farbe_01"), QStringLiteral("65535"));
  EXPECT_EQ(configValue("CHARTEINSTELLUNGEN", "Farbe_02"), QStringLiteral("65280"));
  EXPECT_EQ(configValue("CHARTEINSTELLUNGEN", "FarbeWall"), QStringLiteral("8421504"));
  // Name_00 is written back with an empty value.
  EXPECT_EQ(configValue("CHARTEINSTELLUNGEN", "Name_00"), QString());
  EXPECT_EQ(configValue("FEHLERCODES", "E3"), QStringLiteral("Fehlertext_3"));
  EXPECT_EQ(configValue("SCALE_A", "SkalaMax_08"), QStringLiteral("500"));
  EXPECT_EQ(configValue("ADC_V", "ADCrange_02"), QStringLiteral("8"));
  EXPECT_EQ(configValue("ADC_A", "Fullrange_03"), QStringLiteral("800"));
  EXPECT_EQ(configValue("ADC_VG", "Fullrange"), QStringLiteral("20"));

  // The reads follow the steps of the creation, so a fresh file lists the keys in that order.
  const QStringList keys = configKeys("BETRIEBSART");
  ASSERT_GE(keys.size(), 3);
  // Kennliniennamenspeichern is read first, then MaximalStrom and Gatespannung, and each later key
  // lands after the ones read before it.
  EXPECT_EQ(keys.mid(0, 3),
            (QStringList{"Kennliniennamenspeichern", "MaximalStrom", "Gatespannung"}));
  EXPECT_LT(keys.indexOf("Messpunkt_Offset"), keys.indexOf("Betriebsart"));
  EXPECT_LT(keys.indexOf("Transfer_Spannung"), keys.indexOf("MessbereichV"));
}

TEST_F(SettingsTest, StoredValuesComeBackIntoTheirControls) {
  // Gatespannung and Transfer_Spannung use decimal commas, read as 15.5 and 2.5; Verstelldelay and
  // Timerdelay become the intervals of the parameter and program timers.
  auto window =
      makeWindow({"[BETRIEBSART]", "Betriebsart=2", "Gatespannung=15,5", "GateStrom=250",
                  "LastStrom=125", "Lastdauer=1000", "Anstiegdauer=200", "MaximalStrom=8000",
                  "Transfer_StartWert=6000", "Transfer_Spannung=2,5", "Verstelldelay=300",
                  "Timerdelay=50", "Automatik_autoinc=ja", "[PROGRAMM]", "AutoTraceInc=ja",
                  "Use_Risetime=nein", "[CHARTEINSTELLUNGEN]", "FarbeaKennlinie=255"});
  EXPECT_EQ(win.ModeIndex(), 2);
  EXPECT_DOUBLE_EQ(win.EditGateSpannung()->value(), 15.5);
  EXPECT_EQ(win.EditGateStrom()->value(), 250);
  EXPECT_DOUBLE_EQ(win.editlaststrom()->value(), 125.0);
  EXPECT_EQ(win.editLastdauer()->value(), 1000);
  EXPECT_EQ(win.EditAnstieg()->value(), 200);
  // The current limit comes from MaximalStrom, so a start value above 5000 A is kept.
  EXPECT_DOUBLE_EQ(win.EditStartwert_T()->maximum(), 8000.0);
  EXPECT_DOUBLE_EQ(win.EditStartwert_T()->value(), 6000.0);
  EXPECT_DOUBLE_EQ(win.FSollSpannung(), 2.5);
  EXPECT_EQ(win.ParamTimer()->interval(), 300);
  EXPECT_EQ(win.Progtimer()->interval(), 50);
  EXPECT_TRUE(win.Autoinc_A()->isChecked());
  EXPECT_TRUE(win.Family().KLSchar()->isChecked());
  // Use_Risetime=nein hides both the rise-time field and its label.
  EXPECT_TRUE(win.EditAnstieg()->isHidden());
  EXPECT_TRUE(win.LabelAnstieg()->isHidden());
  // FarbeaKennlinie sets the color of the point series.
  EXPECT_EQ(win.XYChart()->SeriesColor(CurveChart::kPointSeries), 255);
  // Loading the fields is no operator edit: nothing waits to be sent to the head.
  EXPECT_FALSE(win.ParamTimer()->isActive());
}

TEST_F(SettingsTest, VoltageRangeIsLimitedToTheFourRanges) {
  // A stored range above 3 is clamped to 3 and a negative one to 0; in each case the scale code
  // comes from that range's table row.
  const std::pair<const char*, int> cases[] = {{"7", 3}, {"-1", 0}, {"1", 1}};
  for (const auto& [stored, range] : cases) {
    SCOPED_TRACE(stored);
    auto window = makeWindow({"[BETRIEBSART]", QStringLiteral("MessbereichV=") + stored});
    EXPECT_EQ(win.FRangeV(), range);
    EXPECT_EQ(win.MessbereichV()->currentIndex(), range);
    EXPECT_EQ(win.FScaleCodeV(), win.RangeTableV()[range].Scale);
  }
}

TEST_F(SettingsTest, SeriesTitlesSurviveOnlyWhenNamesAreKept) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    auto window = makeWindow({"[BETRIEBSART]",
                              QStringLiteral("Kennliniennamenspeichern=") +
                                  (keep ? QStringLiteral("ja") : QStringLiteral("nein")),
                              "[CHARTEINSTELLUNGEN]", "Name_03=Ugate = 12 V"});
    // Name_03 is kept only with Kennliniennamenspeichern=ja; otherwise series 3 shows trace02.
    EXPECT_EQ(win.XYChart()->SeriesTitle(3),
              keep ? QStringLiteral("Ugate = 12 V") : QStringLiteral("trace02"));
  }
}

}  // namespace
