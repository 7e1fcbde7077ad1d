/*
 * Exercises the main window's measurement cycle with prepared shot records instead of an
 * instrument. A series is started through the window and its program timer is stopped, so the test
 * drives each step by hand through ProcessShot, NextPulse, ProgtimerTimer and ADCTimerTimer. Tests
 * then check the notices shown, whether the series still runs, the points on the chart's point
 * series, the commanded current and gate values, and the scope lamp.
 */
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
    win.Family().KLSchar()->setChecked(true);
  }

  // A record of three points whose characteristic point is the middle one.
  void prepareShot(double vce, double vceAtIndex, double current, double gate) {
    // Only the sample at KIndex can differ from the mean KSpannung, which lets tests tell the
    // range check at the index apart from the mean.
    TSchuss& shot = win.Schuss();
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
    // Cleared here, so each case sets the overflow it needs after the call.
    shot.OverflowSpannung = false;
    shot.OverflowStrom = false;
  }

  void startSeries(int mode) {
    win.EditBetriebsart()->setCurrentIndex(mode);
    win.StartStop();
    // The start pulse must have gone out for the series to count as running.
    ASSERT_TRUE(win.FSeriesRunning());
    // Stopped so that ticks happen only when a test calls them.
    win.Progtimer()->stop();
  }

  int points() const { return win.XYChart()->PointCount(CurveChart::kPointSeries); }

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
  // Range index 0 and a 50 A maximum with a 10 A start, so the next pulse stays below the maximum
  // in every case.
  win.MessbereichV()->setCurrentIndex(0);
  win.EditMaxStrom_A()->setValue(50.0);
  win.EditStartwert_A()->setValue(10.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty shot store and no notices.
    win.Family()->ClearShotData();
    notices.clear();
    startSeries(1);
    prepareShot(c.vce, c.vceAtIndex, c.current, 15.0);
    win.Schuss().OverflowStrom = c.overflow;
    win.ProcessShot();
    // Only the overload case ends without a point; the other stopping cases add their point before
    // they stop.
    EXPECT_EQ(notices, c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
    EXPECT_EQ(win.FSeriesRunning(), c.notice.isEmpty());
    EXPECT_EQ(points(), c.points);
    // The next pulse is prepared in any case (the start current stays below the maximum).
    EXPECT_FALSE(win.FNoPulsePending());
    EXPECT_TRUE(win.Progtimer()->isActive());
    // Marked stopped by hand so that the next startSeries begins a new series.
    win.FSeriesRunning() = false;
  }
}

TEST_F(MeasurementCycleTest, TransferModeIgnoresOverloadAndAddsNoPointPerShot) {
  win.EditSpannung_T()->setValue(2.0);
  startSeries(2);
  prepareShot(5.0, 5.0, 100.0, 10.0);
  win.Schuss().OverflowSpannung = true;
  // Transfer mode adds no point per shot and does not stop on the overflow. The 5 V shot lies
  // above the 2 V set voltage, so it only moves the gate probe from 10 V up to 15 V, the middle of
  // 10 and 20 V.
  win.ProcessShot();
  EXPECT_TRUE(notices.isEmpty());
  EXPECT_TRUE(win.FSeriesRunning());
  EXPECT_EQ(points(), 0);
  EXPECT_DOUBLE_EQ(win.FVgNow(), 15.0);
}

TEST_F(MeasurementCycleTest, NextCurrentAboveMaximumStopsBeforeSending) {
  win.Autoinc_A()->setChecked(true);
  win.EditStartwert_A()->setValue(10.0);
  win.EditIncwert_A()->setValue(10.0);
  win.EditMaxStrom_A()->setValue(50.0);
  startSeries(1);
  std::vector<qint32> currents;
  // Bounded at ten calls so that a series that never stops cannot hang the test.
  while (win.FSeriesRunning() && currents.size() < 10) {
    win.NextPulse();
    // Recorded after each call, so the last entry is the 600 that exceeded the maximum and was not
    // sent.
    currents.push_back(win.FCurrentX10());
  }
  // The 10 A start is 100 in tenths, and each step adds 10 A until 60 A (600) lies above the 50 A
  // maximum of 500.
  EXPECT_EQ(currents, (std::vector<qint32>{200, 300, 400, 500, 600}));
  EXPECT_EQ(notices, QStringList{QStringLiteral("! Messreihe abgebrochen !<BR>Maximalstrom "
                                                "würde beim<BR>nächsten Impuls überschritten")});
  EXPECT_TRUE(win.FNoPulsePending());
  EXPECT_FALSE(win.Progtimer()->isActive());
  // With the increment off every pulse uses the start value.
  win.Autoinc_A()->setChecked(false);
  startSeries(1);
  win.NextPulse();
  win.NextPulse();
  EXPECT_EQ(win.FCurrentX10(), 100);
}

// Bisection of the gate voltage against a device that stays above the set voltage below a
// gate voltage of 12.34 V.
TEST_F(MeasurementCycleTest, TransferBisectionConvergesOnTheLastProbeAtOrBelowTheSetVoltage) {
  win.EditSpannung_T()->setValue(2.0);
  win.EditStartwert_T()->setValue(100.0);
  win.EditIncwert_T()->setValue(50.0);
  win.EditMaxStrom_T()->setValue(400.0);
  startSeries(2);
  // Gate voltages are held in hundredths: 10 V is 1000.
  EXPECT_EQ(win.FGateX100(), 1000);
  std::vector<double> probes;
  double lastGood = 0.0;
  while (points() == 0 && probes.size() < 30) {
    const double gate = win.FVgNow();
    probes.push_back(gate);
    // Below 12.34 V the device stays above the 2 V set voltage.
    const double vce = gate < 12.34 ? 5.0 : 0.5;
    if (vce <= 2.0) {
      // The probe kept as the answer is the last one at or below the set voltage.
      lastGood = gate;
    }
    prepareShot(vce, vce, win.FCurrentX10() / 10.0, gate);
    win.ProcessShot();
  }
  // The search starts between 0 and 20 V and each probe halves the bracket, so after twelve probes
  // it is 20/4096, about 0.005 V. That is why the result lies within 0.01 V of the threshold.
  ASSERT_EQ(probes.size(), 12u);
  // 5 V at the 10 V probe raises the gate to 15 V; 0.5 V there lowers it to 12.5 V.
  EXPECT_DOUBLE_EQ(probes[1], 15.0);
  EXPECT_DOUBLE_EQ(probes[2], 12.5);
  const QPointF point = win.XYChart()->PointAt(CurveChart::kPointSeries, 0);
  EXPECT_DOUBLE_EQ(point.x(), lastGood);
  EXPECT_NEAR(point.x(), 12.34, 0.01);
  // The point pairs the gate voltage found with the 100 A start current.
  EXPECT_DOUBLE_EQ(point.y(), 100.0);
  // The next current starts where the last gate voltage was, with fresh bounds.
  EXPECT_EQ(win.FCurrentX10(), 1500);
  EXPECT_DOUBLE_EQ(win.FVgNow(), probes.back());
  EXPECT_DOUBLE_EQ(win.FVgLow(), 0.0);
  EXPECT_DOUBLE_EQ(win.FVgHigh(), 20.0);
  EXPECT_TRUE(win.FSeriesRunning());
}

TEST_F(MeasurementCycleTest, TransferBisectionWithoutAnyProbeBelowTheSetVoltageStops) {
  win.EditSpannung_T()->setValue(2.0);
  startSeries(2);
  int probes = 0;
  while (win.FSeriesRunning() && probes < 30) {
    // Every probe sees 5 V, so the bisection only ever raises the gate.
    prepareShot(5.0, 5.0, 100.0, win.FVgNow());
    win.ProcessShot();
    ++probes;
  }
  // Twelve probes, as many as a converging search takes, end the series without any point.
  EXPECT_EQ(probes, 12);
  EXPECT_EQ(notices, QStringList{QStringLiteral("Abbruch_Meldung1")});
  EXPECT_EQ(points(), 0);
  // The parameters of the next pulse still go out; the timer then fires nothing.
  EXPECT_TRUE(win.Progtimer()->isActive());
  // No current step completed, so the current stays at its start value of 1000.
  EXPECT_EQ(win.FCurrentX10(), 1000);
}

TEST_F(MeasurementCycleTest, TransferSeriesStopsAtTheFinalCurrentWhenConfigured) {
  // The fixture's window is destroyed before a new one is built with the extra configuration
  // lines.
  window.reset();
  window = makeWindow({"[CHARTEINSTELLUNGEN]", "Transfer_abbrechen_STrom=ja"});
  win.EditMaxStrom_T()->setValue(150.0);
  startSeries(2);
  // A measured 150 A equals the 150 A maximum, which stops a transfer series only with this switch
  // on.
  prepareShot(1.0, 1.0, 150.0, 12.0);
  win.ProcessShot();
  EXPECT_EQ(notices,
            QStringList{QStringLiteral("! Messreihe beendet !<BR>Maximalstrom 150 A erreicht.")});
  EXPECT_FALSE(win.FSeriesRunning());
  EXPECT_EQ(points(), 0);
}

TEST_F(MeasurementCycleTest, PausedSeriesKeepsItsPulsePending) {
  startSeries(1);
  win.FPaused() = true;
  win.Progtimer()->start();
  // A tick while paused leaves the timer running and the series going.
  win.ProgtimerTimer();
  EXPECT_TRUE(win.Progtimer()->isActive());
  EXPECT_TRUE(win.FSeriesRunning());
  // A series whose next pulse could not be prepared ends at the next tick.
  win.FPaused() = false;
  win.FNoPulsePending() = true;
  // The same tick without a prepared pulse ends the series and stops the timer.
  win.ProgtimerTimer();
  EXPECT_FALSE(win.FSeriesRunning());
  EXPECT_FALSE(win.Progtimer()->isActive());
}

TEST_F(MeasurementCycleTest, ScopeStatesOnTheLamp) {
  struct Case {
    int state;
    QString caption;
    bool lit;
    TColor dark;
  };
  // States 2 and 3 light the lamp; the lit colour is lime in all four states.
  const Case cases[] = {{0, "  Offline ", false, clRed},
                        {1, "  Online ", false, clGreen},
                        {2, "  Aktiv ", true, clGreen},
                        {3, "  Daten ", true, clYellow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    win.ShowScopeState(c.state);
    EXPECT_EQ(win.StatusLed()->text(), c.caption);
    EXPECT_EQ(win.StatusLed()->isLit(), c.lit);
    EXPECT_EQ(win.StatusLed()->darkColor(), TColorToQColor(c.dark));
    EXPECT_EQ(win.StatusLed()->litColor(), TColorToQColor(clLime));
  }
}

TEST_F(MeasurementCycleTest, WithoutScopeNoShotIsProcessed) {
  // With no scope the tick finds state 0, shows Offline and processes no shot, so the series still
  // counts as saved.
  win.ADCTimerTimer();
  EXPECT_EQ(win.FScopeState(), 0);
  EXPECT_EQ(win.StatusLed()->text(), QStringLiteral("  Offline "));
  EXPECT_TRUE(win.Family().FSeriesSaved());
}

}  // namespace
