#pragma once

#include "fixture/virtual_bench.h"
#include "mainwindow/status_led.h"
#include "mainwindow/window_fixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QStringList>
#include <QTest>

#include <memory>

// The main window against a virtual bench of its own: the settings name the bench's port and
// its oscilloscope library. Records are kept short (200 µs after the trigger) and the program
// timer fast, so a series takes a few seconds.
class BenchWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bench.start()) << bench.error();
    bench.useInThisProcess();
    portPath = QString::fromStdString(bench.portPath());
    scopeLibrary = QString::fromStdString(VirtualBench::libraryPath());
  }

  void TearDown() override {
    if (window && !Env().ProgramEnding) {
      win.Family().FShotShown() = false;
      win.ProgramEnd();
    }
    window.reset();
  }

  // The window with both instruments on line, as after its start-up timer.
  void startWindow(const QStringList& settings) {
    // A key given twice counts where it stands first: the test's settings come first.
    QStringList lines = settings;
    lines += {"[BETRIEBSART]",   "SampleTime_ns=200000", "Timerdelay=20",       "Lastdauer=100",
              "Gatespannung=15", "[PROGRAMM]",           "SpeichernSofort=nein"};
    window = makeWindow(lines);
    ASSERT_NO_FATAL_FAILURE(activate(*window));
    win.StartuptimerTimer();
    ASSERT_TRUE(waitFor([this] { return win.FScopeState() == 2; }, kSureMs))
        << "the scope is not armed";
  }

  // What must happen is given time to spare: the suite also runs under the sanitizers on a
  // busy machine.
  static constexpr int kSureMs = 20000;

  static bool waitFor(const std::function<bool()>& done, int milliseconds) {
    return QTest::qWaitFor(done, milliseconds);
  }

  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.get(), key, modifiers);
  }

  int points() const { return win.XYChart()->PointCount(CurveChart::kPointSeries); }
  QPointF point(int i) const { return win.XYChart()->PointAt(CurveChart::kPointSeries, i); }

  bool seriesEnded(int milliseconds) {
    return waitFor([this] { return !win.FSeriesRunning(); }, milliseconds);
  }

  VirtualBench bench;
  std::unique_ptr<TFoKT480> window;
};
