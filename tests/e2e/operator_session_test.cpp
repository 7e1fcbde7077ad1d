// The main window driven by keys as an operator would, against the virtual bench: start-up,
// manual shots, output and transfer series with their stop conditions, pause, the head's error
// and echo faults, storing curves and ending the program.

#include "e2e/bench_window.h"
#include "mainwindow/arrow_indicator.h"
#include "mainwindow/readout_field.h"

#include <QCheckBox>
#include <QSerialPort>
#include <QTimer>

namespace {

using OperatorSessionTest = BenchWindowTest;

const QString kWouldExceed = QStringLiteral(
    "! Messreihe abgebrochen !<BR>Maximalstrom würde beim<BR>nächsten Impuls überschritten");

TEST_F(OperatorSessionTest, StartUpBringsBothInstrumentsOnLine) {
  window = makeWindow({"[BETRIEBSART]", "SampleTime_ns=200000"});
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  win.Startuptimer()->start();
  QStringList captions;
  QObject::connect(win.ADCTimer(), &QTimer::timeout, window.get(), [&] {
    if (captions.isEmpty() || captions.back() != win.StatusLed()->text()) {
      captions.append(win.StatusLed()->text());
    }
  });
  EXPECT_TRUE(waitFor([&] { return captions.contains(QStringLiteral("  Aktiv ")); }, kSureMs));
  EXPECT_EQ(captions.value(0), QStringLiteral("  Online "));
  EXPECT_TRUE(win.StatusLed()->isLit());
  EXPECT_TRUE(win.Link().IsOpen());
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(OperatorSessionTest, ManualShotAddsOnePoint) {
  ASSERT_NO_FATAL_FAILURE(startWindow({"[BETRIEBSART]", "LastStrom=50"}));
  key(Qt::Key_Space);
  ASSERT_TRUE(waitFor([&] { return points() == 1; }, kSureMs));
  EXPECT_NEAR(point(0).y(), 50.0, 1.0);
  EXPECT_GT(point(0).x(), 0.5);
  EXPECT_LT(point(0).x(), 3.0);
  EXPECT_NEAR(win.StromKPunkt()->Value(), point(0).y(), 1e-9);
  // The head chose its 100 A range; the scope was armed for it before the shot.
  EXPECT_EQ(win.FRangeA(), 0);
  EXPECT_TRUE(waitFor([&] { return win.FScopeState() == 2; }, kSureMs)) << "re-armed";
  EXPECT_EQ(points(), 1);
}

TEST_F(OperatorSessionTest, OutputSeriesStepsToTheMaximumCurrent) {
  ASSERT_NO_FATAL_FAILURE(
      startWindow({"[BETRIEBSART]", "Betriebsart=1", "Automatik_autoinc=ja",
                   "Automatik_StartWert=10", "Automatik_IncWert=10", "Automatik_MaxStrom=50"}));
  key(Qt::Key_Space);
  ASSERT_TRUE(seriesEnded(20000));
  ASSERT_EQ(points(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(point(i).y(), 10.0 * (i + 1), 0.5) << i;
    if (i > 0) {
      EXPECT_GT(point(i).x(), point(i - 1).x()) << i;
    }
  }
  // The notice that the maximum was reached depends on the measured current being 50 A or
  // more; the next current of 60 A always ends the series.
  ASSERT_FALSE(notices.isEmpty());
  EXPECT_EQ(notices.back(), kWouldExceed);
  if (point(4).y() >= 50.0) {
    EXPECT_EQ(notices,
              (QStringList{QStringLiteral("! Messreihe beendet !<BR>Maximalstrom 50 A erreicht."),
                           kWouldExceed}));
  }
}

TEST_F(OperatorSessionTest, TransferSeriesConvergesForEveryCurrent) {
  ASSERT_NO_FATAL_FAILURE(
      startWindow({"[BETRIEBSART]", "Betriebsart=2", "Transfer_StartWert=100",
                   "Transfer_IncWert=50", "Transfer_MaxStrom=200", "Transfer_Spannung=2"}));
  key(Qt::Key_Space);
  ASSERT_TRUE(seriesEnded(60000));
  EXPECT_EQ(notices, QStringList{kWouldExceed});
  ASSERT_EQ(points(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // (gate voltage, current): the current is the commanded one, the gate voltage lies above
    // the device's threshold and rises with the current.
    EXPECT_NEAR(point(i).y(), 100.0 + 50.0 * i, 2.0);
    EXPECT_GT(point(i).x(), 5.5);
    EXPECT_LT(point(i).x(), 20.0);
    if (i > 0) {
      EXPECT_GT(point(i).x(), point(i - 1).x());
    }
  }
}

TEST_F(OperatorSessionTest, PauseHoldsThePendingPulse) {
  ASSERT_NO_FATAL_FAILURE(
      startWindow({"[BETRIEBSART]", "Betriebsart=1", "Automatik_autoinc=ja",
                   "Automatik_StartWert=10", "Automatik_IncWert=10", "Automatik_MaxStrom=30"}));
  key(Qt::Key_Space);
  key(Qt::Key_P);
  EXPECT_TRUE(win.FPaused());
  EXPECT_TRUE(win.Pausenpanel()->isVisible());
  QTest::qWait(800);
  EXPECT_EQ(points(), 0);
  EXPECT_TRUE(win.FSeriesRunning());
  EXPECT_TRUE(win.Progtimer()->isActive());
  key(Qt::Key_P);
  EXPECT_FALSE(win.Pausenpanel()->isVisible());
  ASSERT_TRUE(seriesEnded(20000));
  EXPECT_EQ(points(), 3);
}

TEST_F(OperatorSessionTest, OverloadStopsTheSeriesWithoutAPoint) {
  // At 8 V gate the device saturates near 125 A: at 150 A it desaturates, its voltage runs to
  // the head's limit and clips the 2 V range.
  ASSERT_NO_FATAL_FAILURE(startWindow(
      {"[BETRIEBSART]", "Betriebsart=1", "MessbereichV=0", "Gatespannung=8", "Automatik_autoinc=ja",
       "Automatik_StartWert=50", "Automatik_IncWert=50", "Automatik_MaxStrom=400"}));
  key(Qt::Key_Space);
  ASSERT_TRUE(seriesEnded(20000));
  EXPECT_EQ(notices, QStringList{QStringLiteral("Messabbruch wegen Overflow")});
  EXPECT_EQ(points(), 2);
  EXPECT_TRUE(win.XYChart()->OverV()->isVisible() || !win.Settings().Schussanzeige_oc);
}

TEST_F(OperatorSessionTest, VoltageAboveTheRangeStopsAfterAddingThePoint) {
  // A calibration offset of 1 V lifts the readings of the 2 V range, so the range limit of
  // 1.98 V is passed well before the converter clips.
  ASSERT_NO_FATAL_FAILURE(
      startWindow({"[BETRIEBSART]", "Betriebsart=1", "MessbereichV=0", "Automatik_autoinc=ja",
                   "Automatik_StartWert=20", "Automatik_IncWert=20", "Automatik_MaxStrom=400",
                   "[ADC_V]", "Offset_00=1"}));
  key(Qt::Key_Space);
  ASSERT_TRUE(seriesEnded(20000));
  EXPECT_EQ(notices, QStringList{QStringLiteral("! Messreihe beendet !<BR>VF > Messbereich")});
  ASSERT_GE(points(), 1);
  EXPECT_GT(win.Schuss().SpannungWerte[win.Schuss().KIndex], 1.98);
  EXPECT_NEAR(point(points() - 1).y(), win.Schuss().KStrom, 1e-9);
}

TEST_F(OperatorSessionTest, ErrorReplyIsShownAndTheShotKeepsWaiting) {
  ASSERT_NO_FATAL_FAILURE(startWindow({"[BETRIEBSART]", "LastStrom=30"}));
  ASSERT_TRUE(bench.setFault("echo-error", "1"));
  bool busyWhileWaiting = false;
  QStringList errorsWhileWaiting;
  // The shot sequence waits inside the key press; the check and the head's recovery run in it.
  QTimer::singleShot(1000, window.get(), [&] {
    busyWhileWaiting = win.FShotBusy();
    errorsWhileWaiting = errors;
    bench.resetFaults();
    win.Link().SendCommand(QStringLiteral("G"));
  });
  key(Qt::Key_Space);
  EXPECT_TRUE(busyWhileWaiting);
  EXPECT_EQ(errorsWhileWaiting.value(0), QStringLiteral("Fehlertext_1"));
  EXPECT_TRUE(waitFor([&] { return points() == 1; }, kSureMs));
  EXPECT_NEAR(point(0).y(), 30.0, 1.0);
}

TEST_F(OperatorSessionTest, EchoOfAnotherCurrentFallsBackToManualOperation) {
  ASSERT_NO_FATAL_FAILURE(
      startWindow({"[BETRIEBSART]", "Betriebsart=1", "Automatik_autoinc=ja",
                   "Automatik_StartWert=20", "Automatik_IncWert=10", "Automatik_MaxStrom=100"}));
  ASSERT_TRUE(bench.setFault("echo-current", "5"));
  key(Qt::Key_Space);
  // The pending shot still fires; then no further pulse is prepared.
  ASSERT_TRUE(waitFor([&] { return points() == 1; }, kSureMs));
  EXPECT_EQ(win.ModeIndex(), 0);
  QTest::qWait(600);
  EXPECT_EQ(points(), 1);
  EXPECT_TRUE(win.FSeriesRunning());
  // Back in output characteristics the first Space clears the stale flag, the next one starts.
  ASSERT_TRUE(bench.resetFaults());
  win.EditBetriebsart()->setCurrentIndex(1);
  key(Qt::Key_Space);
  EXPECT_FALSE(win.FSeriesRunning());
  key(Qt::Key_Space);
  EXPECT_TRUE(win.FSeriesRunning());
}

TEST_F(OperatorSessionTest, InsertStoresCurvesWithTheirProposedTitles) {
  ASSERT_NO_FATAL_FAILURE(startWindow({"[PROGRAMM]", "AutoTraceInc=ja"}));
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    win.EditGateSpannung()->setValue(10.0 + n);
    win.editlaststrom()->setValue(20.0 * n);
    key(Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return points() == 1; }, kSureMs));
    answerNextDialog(true);
    key(Qt::Key_Insert);
    EXPECT_TRUE(win.Family()->IsStored(n));
    EXPECT_EQ(win.XYChart()->SeriesTitle(CurveChart::CurveIndex(n)),
              QStringLiteral("Ugate = %1 V").arg(10 + n));
    EXPECT_EQ(win.XYChart()->PointCount(CurveChart::CurveIndex(n)), 1);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(points(), 0);
  }
  EXPECT_EQ(win.Family().FCurveNo(), 3);
}

TEST_F(OperatorSessionTest, EndClosesTheLinkAndWritesTheSettings) {
  ASSERT_NO_FATAL_FAILURE(startWindow({"[BETRIEBSART]", "LastStrom=40"}));
  key(Qt::Key_Space);
  ASSERT_TRUE(waitFor([&] { return points() == 1; }, kSureMs));
  win.EditBetriebsart()->setCurrentIndex(2);
  win.EditSpannung_T()->setValue(3.5);
  key(Qt::Key_End);
  EXPECT_TRUE(Env().ProgramEnding);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(win.Link().IsOpen());
  EXPECT_EQ(configValue("BETRIEBSART", "Betriebsart"), QStringLiteral("2"));
  EXPECT_EQ(configValue("BETRIEBSART", "Transfer_Spannung"), QStringLiteral("3,50"));
  EXPECT_EQ(configValue("BETRIEBSART", "MessbereichV"), QStringLiteral("3"));
  EXPECT_FALSE(configValue("FORMS", "FOKT480.bounds").isEmpty());
}

}  // namespace
