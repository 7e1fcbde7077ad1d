#include "mainwindow/status_led.h"
#include "mainwindow/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>

#include <cmath>
#include <functional>

namespace {

// The cycle's reaction to a processed shot, fed with prepared shot records (no instrument).
class MeasurementCycleTest : public MainWindowTest {
 protected:
  void SetUp() override {
    window = makeWindow();
    window->Family->KLSchar->setChecked(true);
  }

  // A record of three points whose characteristic point is the middle one.
  void prepareShot(double vce, double vceAtIndex, double current, double gate) {
    TSchuss& shot = window->Schuss;
    shot.Anzahl = 3;
    shot.SpannungWerte = {0.0, vceAtIndex, 0.0};
    shot.StromWerte = {0.0, current, 0.0};
    shot.GateWerte = {gate, gate, gate};
    shot.ZeitWerte = {0.0, 0.1, 0.2};
    shot.FarbWerte = {0, 0, 0};
    shot.KIndex = 1;
    shot.KSpannung = vce;
    shot.KStrom = current;
    shot.KGate = gate;
    shot.OverflowSpannung = false;
    shot.OverflowStrom = false;
  }

  void startSeries(int mode) {
    window->EditBetriebsart->setCurrentIndex(mode);
    window->StartStop();
    ASSERT_TRUE(window->FSeriesRunning);
    window->Progtimer->stop();
  }

  int points() const { return window->XYChart->PointCount(CurveChart::kPointSeries); }

  std::unique_ptr<TFoKT480> window;
};

TEST_F(MeasurementCycleTest, OutputSeriesLimits) {
  struct Case {
    const char* name;
    double vce;
    double vceAtIndex;
    double current;
    bool overflow;
    QString notice;  // empty: the series goes on
    int points;
  };
  const QString maximum = QStringLiteral("! Messreihe beendet !<BR>Maximalstrom 50 A erreicht.");
  const Case cases[] = {
      // The range limit looks at the sample at the characteristic index, not at the mean.
      {"above range at index", 1.5, 1.985, 20.0, false,
       QStringLiteral("! Messreihe beendet !<BR>VF > Messbereich"), 1},
      {"mean above, index below", 1.99, 1.975, 20.0, false, QString(), 1},
      {"maximum reached", 1.0, 1.0, 50.0, false, maximum, 1},
      {"just below maximum", 1.0, 1.0, 49.99, false, QString(), 1},
      {"overload", 1.0, 1.0, 20.0, true, QStringLiteral("Messabbruch wegen Overflow"), 0},
  };
  window->MessbereichV->setCurrentIndex(0);
  window->EditMaxStrom_A->setValue(50.0);
  window->EditStartwert_A->setValue(10.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->Family->ClearShotData();
    notices.clear();
    startSeries(1);
    prepareShot(c.vce, c.vceAtIndex, c.current, 15.0);
    window->Schuss.OverflowStrom = c.overflow;
    window->ProcessShot();
    EXPECT_EQ(notices, c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
    EXPECT_EQ(window->FSeriesRunning, c.notice.isEmpty());
    EXPECT_EQ(points(), c.points);
    // The next pulse is prepared in any case (the start current stays below the maximum).
    EXPECT_FALSE(window->FNoPulsePending);
    EXPECT_TRUE(window->Progtimer->isActive());
    window->FSeriesRunning = false;
  }
}

TEST_F(MeasurementCycleTest, TransferModeIgnoresOverloadAndAddsNoPointPerShot) {
  window->EditSpannung_T->setValue(2.0);
  startSeries(2);
  prepareShot(5.0, 5.0, 100.0, 10.0);
  window->Schuss.OverflowSpannung = true;
  window->ProcessShot();
  EXPECT_TRUE(notices.isEmpty());
  EXPECT_TRUE(window->FSeriesRunning);
  EXPECT_EQ(points(), 0);
  EXPECT_DOUBLE_EQ(window->FVgNow, 15.0);
}

TEST_F(MeasurementCycleTest, NextCurrentAboveMaximumStopsBeforeSending) {
  window->Autoinc_A->setChecked(true);
  window->EditStartwert_A->setValue(10.0);
  window->EditIncwert_A->setValue(10.0);
  window->EditMaxStrom_A->setValue(50.0);
  startSeries(1);
  std::vector<qint32> currents;
  while (window->FSeriesRunning && currents.size() < 10) {
    window->NextPulse();
    currents.push_back(window->FCurrentX10);
  }
  EXPECT_EQ(currents, (std::vector<qint32>{200, 300, 400, 500, 600}));
  EXPECT_EQ(notices, QStringList{QStringLiteral("! Messreihe abgebrochen !<BR>Maximalstrom "
                                                "würde beim<BR>nächsten Impuls überschritten")});
  EXPECT_TRUE(window->FNoPulsePending);
  EXPECT_FALSE(window->Progtimer->isActive());
  // With the increment off every pulse uses the start value.
  window->Autoinc_A->setChecked(false);
  startSeries(1);
  window->NextPulse();
  window->NextPulse();
  EXPECT_EQ(window->FCurrentX10, 100);
}

// Bisection of the gate voltage against a device that stays above the set voltage below a
// gate voltage of 12.34 V.
TEST_F(MeasurementCycleTest, TransferBisectionConvergesOnTheLastProbeAtOrBelowTheSetVoltage) {
  window->EditSpannung_T->setValue(2.0);
  window->EditStartwert_T->setValue(100.0);
  window->EditIncwert_T->setValue(50.0);
  window->EditMaxStrom_T->setValue(400.0);
  startSeries(2);
  EXPECT_EQ(window->FGateX100, 1000);
  std::vector<double> probes;
  double lastGood = 0.0;
  while (points() == 0 && probes.size() < 30) {
    const double gate = window->FVgNow;
    probes.push_back(gate);
    const double vce = gate < 12.34 ? 5.0 : 0.5;
    if (vce <= 2.0) {
      lastGood = gate;
    }
    prepareShot(vce, vce, window->FCurrentX10 / 10.0, gate);
    window->ProcessShot();
  }
  ASSERT_EQ(probes.size(), 12u);
  EXPECT_DOUBLE_EQ(probes[1], 15.0);
  EXPECT_DOUBLE_EQ(probes[2], 12.5);
  const QPointF point = window->XYChart->PointAt(CurveChart::kPointSeries, 0);
  EXPECT_DOUBLE_EQ(point.x(), lastGood);
  EXPECT_NEAR(point.x(), 12.34, 0.01);
  EXPECT_DOUBLE_EQ(point.y(), 100.0);
  // The next current starts where the last gate voltage was, with fresh bounds.
  EXPECT_EQ(window->FCurrentX10, 1500);
  EXPECT_DOUBLE_EQ(window->FVgNow, probes.back());
  EXPECT_DOUBLE_EQ(window->FVgLow, 0.0);
  EXPECT_DOUBLE_EQ(window->FVgHigh, 20.0);
  EXPECT_TRUE(window->FSeriesRunning);
}

TEST_F(MeasurementCycleTest, TransferBisectionWithoutAnyProbeBelowTheSetVoltageStops) {
  window->EditSpannung_T->setValue(2.0);
  startSeries(2);
  int probes = 0;
  while (window->FSeriesRunning && probes < 30) {
    prepareShot(5.0, 5.0, 100.0, window->FVgNow);
    window->ProcessShot();
    ++probes;
  }
  EXPECT_EQ(probes, 12);
  EXPECT_EQ(notices, QStringList{QStringLiteral("Abbruch_Meldung1")});
  EXPECT_EQ(points(), 0);
  // The parameters of the next pulse still go out; the timer then fires nothing.
  EXPECT_TRUE(window->Progtimer->isActive());
  EXPECT_EQ(window->FCurrentX10, 1000);
}

TEST_F(MeasurementCycleTest, TransferSeriesStopsAtTheFinalCurrentWhenConfigured) {
  window.reset();
  window = makeWindow({"[CHARTEINSTELLUNGEN]", "Transfer_abbrechen_STrom=ja"});
  window->EditMaxStrom_T->setValue(150.0);
  startSeries(2);
  prepareShot(1.0, 1.0, 150.0, 12.0);
  window->ProcessShot();
  EXPECT_EQ(notices,
            QStringList{QStringLiteral("! Messreihe beendet !<BR>Maximalstrom 150 A erreicht.")});
  EXPECT_FALSE(window->FSeriesRunning);
  EXPECT_EQ(points(), 0);
}

TEST_F(MeasurementCycleTest, PausedSeriesKeepsItsPulsePending) {
  startSeries(1);
  window->FPaused = true;
  window->Progtimer->start();
  window->ProgtimerTimer();
  EXPECT_TRUE(window->Progtimer->isActive());
  EXPECT_TRUE(window->FSeriesRunning);
  // A series whose next pulse could not be prepared ends at the next tick.
  window->FPaused = false;
  window->FNoPulsePending = true;
  window->ProgtimerTimer();
  EXPECT_FALSE(window->FSeriesRunning);
  EXPECT_FALSE(window->Progtimer->isActive());
}

TEST_F(MeasurementCycleTest, ScopeStatesOnTheLamp) {
  struct Case {
    int state;
    QString caption;
    bool lit;
    TColor dark;
  };
  const Case cases[] = {{0, "  Offline ", false, clRed},
                        {1, "  Online ", false, clGreen},
                        {2, "  Aktiv ", true, clGreen},
                        {3, "  Daten ", true, clYellow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    window->ShowScopeState(c.state);
    EXPECT_EQ(window->StatusLed->text(), c.caption);
    EXPECT_EQ(window->StatusLed->isLit(), c.lit);
    EXPECT_EQ(window->StatusLed->darkColor(), TColorToQColor(c.dark));
    EXPECT_EQ(window->StatusLed->litColor(), TColorToQColor(clLime));
  }
}

TEST_F(MeasurementCycleTest, WithoutScopeNoShotIsProcessed) {
  window->ADCTimerTimer();
  EXPECT_EQ(window->FScopeState, 0);
  EXPECT_EQ(window->StatusLed->text(), QStringLiteral("  Offline "));
  EXPECT_TRUE(window->Family->FSeriesSaved);
}

}  // namespace
