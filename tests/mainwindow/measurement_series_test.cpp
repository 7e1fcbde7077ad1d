// The measurement series on its own, without a window: what it commands, which points it adds
// and when and why it stops.

#include "mainwindow/measurement_series.h"

#include "support/qt_printers.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A step's events as text, in their order.
QStringList Describe(const SeriesStep& step) {
  // Events keep their order, and send is added after all of them whatever the step holds.
  QStringList lines;
  for (const SeriesEvent& event : step.Events) {
    switch (event.kind) {
      case SeriesEvent::Kind::Trace:
        lines << QStringLiteral("trace ") + event.text;
        break;
      case SeriesEvent::Kind::AddPoint:
        // Numbers go through arg's default format, so they read 1.5 and 20, unlike the comma
        // decimals in trace texts.
        lines << QStringLiteral("point %1 %2").arg(event.x).arg(event.y);
        break;
      case SeriesEvent::Kind::Stop:
        lines << QStringLiteral("stop ") + event.text;
        break;
    }
  }
  if (step.SendPulse) {
    lines << QStringLiteral("send");
  }
  return lines;
}

// The voltage at the characteristic index equals the mean unless a test overrides it; the gate
// defaults to 15 V.
ShotValues Shot(double vce, double current, double gate = 15.0) {
  ShotValues shot;
  shot.KSpannung = vce;
  shot.KStrom = current;
  shot.KGate = gate;
  shot.VoltageAtIndex = vce;
  return shot;
}

// Output mode from 10 A in 10 A steps up to 50 A at a 15 V gate; in tenths the start is 100 and
// the maximum 500.
SeriesInputs OutputInputs(bool autoinc) {
  SeriesInputs in;
  in.Mode = 1;
  in.Autoinc = autoinc;
  in.StartA = 10.0;
  in.IncA = 10.0;
  in.MaxA = 50.0;
  in.MaxAText = QStringLiteral("50");
  in.GateVoltage = 15.0;
  return in;
}

const QString kWouldExceed = QStringLiteral(
    "stop ! Messreihe abgebrochen !<BR>Maximalstrom würde beim<BR>nächsten Impuls überschritten");

// What the window does with a series, shot by shot: accept, limits, next pulse. The device
// gives measuredCurrent(commanded) at 2 V.
struct OutputRun {
  std::vector<qint32> currents;  // commanded, the start pulse first
  QStringList stops;
  int points = 0;
};

// The device is always seen at 2 V and carries measuredCurrent of the commanded current in
// amperes.
OutputRun RunOutputSeries(const SeriesInputs& in,
                          const std::function<double(double)>& measuredCurrent, int maxShots) {
  MeasurementSeries series;
  OutputRun run;
  series.Start(in);
  // A series runs only after MarkRunning; Start alone leaves it stopped.
  series.MarkRunning();
  run.currents.push_back(series.CurrentX10());
  for (int shot = 0; shot < maxShots && series.SeriesRunning(); ++shot) {
    const ShotValues values = Shot(2.0, measuredCurrent(series.CurrentX10() / 10.0));
    // Follows the window's order: accept the shot, check its limits, begin the next pulse, then
    // compute it. A braced list is evaluated left to right, so AcceptShot runs before CheckLimits.
    std::vector<SeriesStep> steps = {series.AcceptShot(in, values), series.CheckLimits(in, values)};
    series.BeginNextPulse();
    steps.push_back(series.NextPulse(in, values));
    for (const SeriesStep& step : steps) {
      for (const QString& line : Describe(step)) {
        if (line.startsWith(QLatin1String("stop"))) {
          run.stops << line;
        } else if (line.startsWith(QLatin1String("point"))) {
          ++run.points;
        }
      }
    }
    // Only a step that sends adds a current, so a pulse refused at the maximum is not recorded.
    if (steps.back().SendPulse) {
      run.currents.push_back(series.CurrentX10());
    }
  }
  return run;
}

TEST(MeasurementSeriesTest, OutputSeriesStepsTheLoadCurrent) {
  const QString reached =
      QStringLiteral("stop ! Messreihe beendet !<BR>Maximalstrom 50 A erreicht.");
  struct Case {
    const char* name;
    bool autoinc;
    std::function<double(double)> device;
    std::vector<qint32> currents;
    QStringList stops;
    int points;
  };
  // First case: the 500 shot reads 50 A, which reaches the maximum, and the next 600 would exceed
  // it, so both stops appear. Second case: 49.9 A never reaches 50 A, so only the refusal of 600
  // stops the series. Third case: every pulse is 100, so the loop runs all five shots and ends on
  // maxShots with six currents, the start pulse included.
  const Case cases[] = {
      {"the device carries the commanded current",
       true,
       [](double a) { return a; },
       {100, 200, 300, 400, 500},
       {reached, kWouldExceed},
       5},
      {"the device stays just below the maximum",
       true,
       [](double a) { return a - 0.1; },
       {100, 200, 300, 400, 500},
       {kWouldExceed},
       5},
      {"without the increment every pulse is the start value",
       false,
       [](double a) { return a; },
       {100, 100, 100, 100, 100, 100},
       {},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OutputRun run = RunOutputSeries(OutputInputs(c.autoinc), c.device, 5);
    EXPECT_EQ(run.currents, c.currents);
    EXPECT_EQ(run.stops, c.stops);
    EXPECT_EQ(run.points, c.points);
  }
}

TEST(MeasurementSeriesTest, StartAndNextPulseCommandTheHeadsUnits) {
  MeasurementSeries series;
  SeriesInputs in = OutputInputs(true);
  in.StartA = 12.25;
  in.MaxA = 12.75;
  in.GateVoltage = 15.125;
  EXPECT_EQ(Describe(series.Start(in)), QStringList{"send"});
  EXPECT_EQ(series.CurrentX10(), 122);  // halves go to the even neighbour
  EXPECT_EQ(series.MaxCurrentX10(), 128);
  // 15.125 V is 1512.5 hundredths and also goes to the even neighbour, 1512.
  EXPECT_EQ(series.GateX100(), 1512);
  EXPECT_FALSE(series.SeriesRunning()) << "running only once the start pulse is sent";

  // start + 0.25 A per step: 12.5 A, 12.75 A (127.5 rounds to 128), then above the maximum
  in.IncA = 0.25;
  in.GateVoltage = 15.0;
  series.MarkRunning();
  for (const qint32 expected : {125, 128}) {
    series.BeginNextPulse();
    EXPECT_EQ(Describe(series.NextPulse(in, Shot(1, 1))), QStringList{"send"});
    EXPECT_EQ(series.CurrentX10(), expected);
    // The gate follows the changed input at each pulse: 15.0 V gives 1500.
    EXPECT_EQ(series.GateX100(), 1500);
    EXPECT_FALSE(series.NoPulsePending());
  }
  series.BeginNextPulse();
  EXPECT_EQ(Describe(series.NextPulse(in, Shot(1, 1))), QStringList{kWouldExceed});
  // The refused value 130 stays in CurrentX10 although it is never sent.
  EXPECT_EQ(series.CurrentX10(), 130);
  EXPECT_TRUE(series.NoPulsePending());
  // Refusing the next pulse also stops the series and leaves no pulse pending for the timer.
  EXPECT_FALSE(series.SeriesRunning());
  // The timer tick that follows fires nothing.
  EXPECT_FALSE(series.TakePendingPulse());
}

TEST(MeasurementSeriesTest, EveryShotLimitWithItsMessage) {
  // Trace texts use a comma and three decimals, while the point events use the plain numbers.
  const QString point = QStringLiteral("trace add Value : V 1,500 I 20,000");
  struct Case {
    const char* name;
    int mode;
    ShotValues shot;
    bool stopTransfer;
    QStringList accepted;
    QStringList limits;
  };
  ShotValues overload = Shot(1.5, 20.0);
  overload.Overflow = true;
  ShotValues aboveRangeAtIndex = Shot(1.5, 20.0);
  aboveRangeAtIndex.VoltageAtIndex = 1.985;  // above 0.99 x 2 V
  ShotValues meanAboveIndexBelow = Shot(1.5, 20.0);
  meanAboveIndexBelow.KSpannung = 1.99;
  meanAboveIndexBelow.VoltageAtIndex = 1.975;
  ShotValues noIndex = Shot(1.5, 20.0);
  // Without an index sample the range check is skipped and the point is still added.
  noIndex.VoltageAtIndex.reset();
  // Overload stops manual and output series at acceptance and adds no point; transfer mode skips
  // that check. In transfer mode AcceptShot adds nothing, and reaching the maximum stops the
  // series only with StopTransferAtMaximum set, followed by two traces.
  const Case cases[] = {
      {"overload, manual", 0, overload, false, {"stop Messabbruch wegen Overflow"}, {}},
      {"overload, output", 1, overload, false, {"stop Messabbruch wegen Overflow"}, {}},
      {"overload, transfer: not checked", 2, overload, false, {}, {}},
      {"voltage at the index above the range",
       1,
       aboveRangeAtIndex,
       false,
       {point, "point 1.5 20"},
       {"stop ! Messreihe beendet !<BR>VF > Messbereich"}},
      {"mean above the range, index below",
       1,
       meanAboveIndexBelow,
       false,
       {"trace add Value : V 1,990 I 20,000", "point 1.99 20"},
       {}},
      {"record without the index", 1, noIndex, false, {point, "point 1.5 20"}, {}},
      {"maximum current reached",
       1,
       Shot(1.5, 50.0),
       false,
       {"trace add Value : V 1,500 I 50,000", "point 1.5 50"},
       {"stop ! Messreihe beendet !<BR>Maximalstrom 50 A erreicht."}},
      {"manual operation has no limits",
       0,
       Shot(1.99, 500.0),
       false,
       {"trace add Value : V 1,990 I 500,000", "point 1.99 500"},
       {}},
      {"transfer at the maximum, switch off", 2, Shot(1.5, 150.0), false, {}, {}},
      {"transfer at the maximum, switch on",
       2,
       Shot(1.5, 150.0),
       true,
       {},
       {"stop ! Messreihe beendet !<BR>Maximalstrom 150 A erreicht.", "trace Abbruch A erreicht",
        "trace add Value : V 1,500 I 150,000"}},
      {"transfer below the maximum, switch on", 2, Shot(1.5, 149.9), true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeriesInputs in;
    in.Mode = c.mode;
    in.VoltageFullrange = 2.0;
    in.MaxA = 50.0;
    in.MaxAText = QStringLiteral("50");
    in.MaxT = 150.0;
    in.MaxTText = QStringLiteral("150");
    in.StopTransferAtMaximum = c.stopTransfer;
    MeasurementSeries series;
    series.MarkRunning();
    const SeriesStep accepted = series.AcceptShot(in, c.shot);
    EXPECT_EQ(Describe(accepted), c.accepted);
    // Overload is reported in every mode except transfer.
    EXPECT_EQ(accepted.Overload, c.shot.Overflow && c.mode != 2);
    // Limits are checked only for shots that were not overloaded.
    if (!accepted.Overload) {
      EXPECT_EQ(Describe(series.CheckLimits(in, c.shot)), c.limits);
    }
    // The series must still run exactly when neither list holds a stop line.
    EXPECT_EQ(series.SeriesRunning(),
              c.accepted.filter("stop").isEmpty() && c.limits.filter("stop").isEmpty());
  }
}

// The transfer characteristics against a device that stays above the set voltage of 2 V below
// a gate threshold: the bisection probes from 10 V and reports the last probe at or below the
// set voltage.
struct TransferRun {
  std::vector<double> probes;
  QStringList points;
  QStringList stops;
};

TransferRun RunTransferSeries(MeasurementSeries& series, const SeriesInputs& in, double threshold,
                              int maxShots) {
  TransferRun run;
  // Only NextPulse is called: in transfer mode it judges the probe and adds the point once a
  // current converges.
  for (int shot = 0; shot < maxShots && series.SeriesRunning(); ++shot) {
    const double gate = series.VgNow();
    run.probes.push_back(gate);
    // At or above the threshold the device reads 0.5 V, which is at or below the 2 V set voltage;
    // below the threshold it reads 5 V. The current fed back is the commanded one.
    const ShotValues values = Shot(gate < threshold ? 5.0 : 0.5, series.CurrentX10() / 10.0, gate);
    series.BeginNextPulse();
    for (const QString& line : Describe(series.NextPulse(in, values))) {
      if (line.startsWith(QLatin1String("point"))) {
        run.points << line;
      } else if (line.startsWith(QLatin1String("stop"))) {
        run.stops << line;
      }
    }
  }
  return run;
}

SeriesInputs TransferInputs() {
  SeriesInputs in;
  in.Mode = 2;
  // 100 A start, 50 A steps and a 200 A maximum give three currents before 250 A is refused.
  in.StartT = 100.0;
  in.IncT = 50.0;
  in.MaxT = 200.0;
  return in;
}

TEST(MeasurementSeriesTest, TransferBisectionFindsTheGateVoltageOfEachCurrent) {
  struct Case {
    const char* name;
    double threshold;
  };
  // Thresholds above and below the first probe of 10 V.
  for (const Case& c :
       {Case{"candidates above 10 V", 12.34}, Case{"candidates below 10 V", 6.78}}) {
    SCOPED_TRACE(c.name);
    MeasurementSeries series;
    // The set voltage the bisection compares each probe against.
    series.SetSollSpannung(2.0);
    const SeriesInputs in = TransferInputs();
    // Start traces the first gate voltage with a comma and three decimals, and then sends.
    EXPECT_EQ(Describe(series.Start(in)), (QStringList{"trace Vge   = 10,000 V", "send"}));
    EXPECT_EQ(series.GateX100(), 1000);
    // Current in tenths: 1000 is the 100 A start.
    EXPECT_EQ(series.CurrentX10(), 1000);
    series.MarkRunning();

    const TransferRun run = RunTransferSeries(series, in, c.threshold, 100);
    // 100, 150 and 200 A converge; the next current of 250 A ends the series.
    ASSERT_EQ(run.points.size(), 3);
    EXPECT_EQ(run.stops, QStringList{kWouldExceed});
    // More than twelve probes, because the later currents need probes of their own.
    EXPECT_GT(run.probes.size(), 12u);
    // The first current takes twelve probes from 10 V between 0 and 20 V.
    EXPECT_DOUBLE_EQ(run.probes[1], c.threshold > 10.0 ? 15.0 : 5.0);
    double lastGood = 0.0;
    // The answer for the first current is the last of its twelve probes at or above the threshold,
    // where the device reads 0.5 V.
    for (int i = 0; i < 12; ++i) {
      if (run.probes[i] >= c.threshold) {
        lastGood = run.probes[i];
      }
    }
    EXPECT_EQ(run.points[0], QStringLiteral("point %1 100").arg(lastGood));
    EXPECT_NEAR(lastGood, c.threshold, 0.01);
    EXPECT_FALSE(series.SeriesRunning());
    // One step per converged current: 100, 150 and 200 A.
    EXPECT_EQ(series.StepCount(), 3);
  }
}

TEST(MeasurementSeriesTest, TransferPointStartsTheNextCurrentAtTheLastProbe) {
  MeasurementSeries series;
  series.SetSollSpannung(2.0);
  const SeriesInputs in = TransferInputs();
  series.Start(in);
  series.MarkRunning();
  double lastProbe = 0.0;
  // Exactly twelve shots complete the first current.
  for (int shot = 0; shot < 12; ++shot) {
    lastProbe = series.VgNow();
    series.BeginNextPulse();
    // The arguments are evaluated before the call, so the shot describes the probe about to be
    // judged.
    series.NextPulse(in, Shot(series.VgNow() < 12.34 ? 5.0 : 0.5, 100.0, series.VgNow()));
  }
  EXPECT_EQ(series.StepCount(), 1);
  // 1500 is 150 A, the current after 100 A.
  EXPECT_EQ(series.CurrentX10(), 1500);
  EXPECT_DOUBLE_EQ(series.VgNow(), lastProbe);
  EXPECT_DOUBLE_EQ(series.VgLow(), 0.0);
  EXPECT_DOUBLE_EQ(series.VgHigh(), 20.0);
  // The bracket and the candidate are reset for the new current, while the gate starts at the last
  // probe.
  EXPECT_FALSE(series.HaveCandidate());
  EXPECT_TRUE(series.SeriesRunning());
}

TEST(MeasurementSeriesTest, TransferWithoutAnyProbeAtTheSetVoltageStopsButSendsOn) {
  MeasurementSeries series;
  series.SetSollSpannung(2.0);
  const SeriesInputs in = TransferInputs();
  series.Start(in);
  series.MarkRunning();
  SeriesStep last;
  int shots = 0;
  while (series.SeriesRunning() && shots < 30) {
    series.BeginNextPulse();
    // Every probe reads 5 V, so no probe ever becomes a candidate.
    last = series.NextPulse(in, Shot(5.0, 100.0, series.VgNow()));
    ++shots;
  }
  EXPECT_EQ(shots, 12);
  const QStringList events = Describe(last);
  // The final step holds the stop, a trace of the gate voltage, and still the send.
  ASSERT_EQ(events.size(), 3);
  EXPECT_EQ(events[0], QStringLiteral("stop Abbruch_Meldung1"));
  EXPECT_TRUE(events[1].startsWith(QLatin1String("trace Vge = ")));
  EXPECT_EQ(events[2], QStringLiteral("send"));
  // No current step completed, so the current stays at 1000.
  EXPECT_EQ(series.CurrentX10(), 1000);
  // The pulse goes out; the timer tick after it ends nothing more.
  EXPECT_FALSE(series.TakePendingPulse());
}

TEST(MeasurementSeriesTest, ParametersRestartTheStepsOfTheMode) {
  MeasurementSeries series;
  SeriesInputs in = OutputInputs(true);
  series.Start(in);
  series.BeginNextPulse();
  // One pulse in output mode advances the step count to 1.
  series.NextPulse(in, Shot(1, 1));
  ASSERT_EQ(series.StepCount(), 1);
  in.Mode = 0;
  in.LoadCurrent = 12.75;
  // Manual mode takes LoadCurrent directly (12.75 A rounds to 128) and leaves the step count
  // alone.
  series.PrepareParameters(in);
  EXPECT_EQ(series.StepCount(), 1);
  EXPECT_EQ(series.CurrentX10(), 128);
  in.Mode = 2;
  // Switching to transfer restarts its steps: count 0, current 1000 and gate 10 V.
  series.PrepareParameters(in);
  EXPECT_EQ(series.StepCount(), 0);
  EXPECT_EQ(series.CurrentX10(), 1000);
  EXPECT_EQ(series.GateX100(), 1000);
  EXPECT_DOUBLE_EQ(series.VgNow(), 10.0);
}

}  // namespace
