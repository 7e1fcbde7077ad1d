/*
 * Computes each step of a measurement series apart from the window. Start resets the state and
 * prepares the first pulse. AcceptShot and CheckLimits judge a processed shot. NextPulse prepares
 * the following pulse: a fixed or stepped load current in mode 1, or a gate voltage bisection for
 * each current step in mode 2. Every call returns a SeriesStep whose events the caller carries out
 * in order, while commanded values are kept as integers from CurrentToX10 and VoltageToX100. A
 * stop clears FSeriesRunning, and a pulse left unprepared keeps FNoPulsePending set, which ends
 * the series at the next TakePendingPulse.
 */
#include "mainwindow/measurement_series.h"

#include "base/text_utils.h"
#include "dialogkit/translator.h"
#include "instruments/shot_record.h"
#include "instruments/tracer_protocol.h"

namespace {

// Bounds of the gate voltage bisection and the width at which it has converged, V.
constexpr double kVgLowest = 0.0;
constexpr double kVgHighest = 20.0;
// The bisection stops once FVgHigh - FVgLow is below this. From the 20 V interval, eleven halvings
// give 20/2048 ≈ 9.8 mV, so the first current step of a series takes twelve shots before its point
// is reported.
constexpr double kVgResolution = 0.01;

SeriesEvent TraceEvent(const QString& line) {
  return SeriesEvent{SeriesEvent::Kind::Trace, line, 0.0, 0.0};
}

SeriesEvent PointEvent(double x, double y) {
  return SeriesEvent{SeriesEvent::Kind::AddPoint, QString(), x, y};
}

QString AddValueLine(const ShotValues& shot) {
  return QStringLiteral("add Value : V ") + FloatToStrDec(shot.KSpannung, 3) +
         QStringLiteral(" I ") + FloatToStrDec(shot.KStrom, 3);
}

// The maximum goes into the notice as the operator's field shows it, not reformatted from the
// number.
QString MaximumReached(const QString& maximumText) {
  return Translate(QStringLiteral("! Messreihe beendet !<BR>Maximalstrom ")) + maximumText +
         Translate(QStringLiteral(" A erreicht."));
}

QString WouldExceedMaximum() {
  return Translate(QStringLiteral(
      "! Messreihe abgebrochen !<BR>Maximalstrom würde beim<BR>nächsten Impuls überschritten"));
}

}  // namespace

// VoltageAtIndex stays empty when KIndex lies outside SpannungWerte, and CheckLimits then skips
// the range limit. An overload on either channel counts as one Overflow.
ShotValues ShotValues::Of(const TSchuss& shot) {
  ShotValues values;
  values.KSpannung = shot.KSpannung;
  values.KStrom = shot.KStrom;
  values.KGate = shot.KGate;
  if (shot.KIndex >= 0 && shot.KIndex < shot.SpannungWerte.size()) {
    values.VoltageAtIndex = shot.SpannungWerte[shot.KIndex];
  }
  values.Overflow = shot.OverflowSpannung || shot.OverflowStrom;
  return values;
}

// Only the commanded current and gate voltage change; the running flag, step count and bisection
// bounds stay as they are.
void MeasurementSeries::PrepareManualPulse(const SeriesInputs& in) {
  FCurrentX10 = CurrentToX10(in.LoadCurrent);
  FGateX100 = VoltageToX100(in.GateVoltage);
}

// Unlike Start, this leaves FMaxCurrentX10, FNoPulsePending and FHaveCandidate untouched and never
// marks the series running.
void MeasurementSeries::PrepareParameters(const SeriesInputs& in) {
  switch (in.Mode) {
    case 0:
      PrepareManualPulse(in);
      break;
    case 1:
      FStepCount = 0;
      FCurrentX10 = CurrentToX10(in.StartA);
      FGateX100 = VoltageToX100(in.GateVoltage);
      break;
    // Any mode other than 0 or 1 is treated as the transfer characteristics.
    default:
      FStepCount = 0;
      FVgLow = kVgLowest;
      FVgHigh = kVgHighest;
      FVgNow = 10.0;
      // This is the same probe as FVgNow = 10.0, written in 0.01 V units.
      FGateX100 = 1000;
      FCurrentX10 = CurrentToX10(in.StartT);
      break;
  }
}

// FStepCount is reset here, but FSeriesRunning is not set; the window calls MarkRunning after
// sending. Any mode other than 1 takes the bisection branch.
SeriesStep MeasurementSeries::Start(const SeriesInputs& in) {
  SeriesStep step;
  step.SendPulse = true;
  FStepCount = 0;
  if (in.Mode == 1) {
    FCurrentX10 = CurrentToX10(in.StartA);
    FMaxCurrentX10 = CurrentToX10(in.MaxA);
    FGateX100 = VoltageToX100(in.GateVoltage);
    FNoPulsePending = false;
    return step;
  }
  // A candidate left over from an earlier series must not be reported as this series' first point.
  FHaveCandidate = false;
  FVgLow = kVgLowest;
  FVgHigh = kVgHighest;
  FVgNow = (FVgLow + FVgHigh) / 2.0;
  FCurrentX10 = CurrentToX10(in.StartT);
  FMaxCurrentX10 = CurrentToX10(in.MaxT);
  FNoPulsePending = false;
  step.Events.push_back(
      TraceEvent(QStringLiteral("Vge   = ") + FloatToStrDec(FVgNow, 3) + QStringLiteral(" V")));
  FGateX100 = VoltageToX100(FVgNow);
  return step;
}

// This only clears the running flag and queues the notice. Whether a pulse is still prepared is
// left to the caller.
void MeasurementSeries::stopSeries(SeriesStep& step, const QString& message) {
  FSeriesRunning = false;
  step.Events.push_back(SeriesEvent{SeriesEvent::Kind::Stop, message, 0.0, 0.0});
}

SeriesStep MeasurementSeries::AcceptShot(const SeriesInputs& in, const ShotValues& shot) {
  SeriesStep step;
  // The transfer characteristics run the device up to its limits on purpose: no overload check,
  // and a point only once the bisection has converged.
  if (in.Mode == 2) {
    return step;
  }
  // An overloaded shot adds no point, and Overload makes the window skip the readouts and
  // CheckLimits.
  if (shot.Overflow) {
    step.Overload = true;
    stopSeries(step, Translate(QStringLiteral("Messabbruch wegen Overflow")));
    return step;
  }
  step.Events.push_back(TraceEvent(AddValueLine(shot)));
  step.Events.push_back(PointEvent(shot.KSpannung, shot.KStrom));
  return step;
}

SeriesStep MeasurementSeries::CheckLimits(const SeriesInputs& in, const ShotValues& shot) {
  SeriesStep step;
  // The range check comes first, so a shot over both limits shows only the range notice. With a 20
  // V full range the limit is 19.8 V. Writing !(MaxA > KStrom) also counts a NaN current as
  // reaching the maximum.
  if (in.Mode == 1) {
    // The range limit looks at the sample at the measuring point, not at the window's mean.
    if (shot.VoltageAtIndex && *shot.VoltageAtIndex > 0.99 * in.VoltageFullrange) {
      stopSeries(step, Translate(QStringLiteral("! Messreihe beendet !<BR>VF > Messbereich")));
    } else if (!(in.MaxA > shot.KStrom)) {
      stopSeries(step, MaximumReached(in.MaxAText));
    }
  } else if (in.Mode == 2 && in.StopTransferAtMaximum && !(in.MaxT > shot.KStrom)) {
    // This only applies with StopTransferAtMaximum set. Otherwise a transfer series runs until the
    // next current would exceed MaxT in nextTransferPulse.
    stopSeries(step, MaximumReached(in.MaxTText));
    step.Events.push_back(TraceEvent(QStringLiteral("Abbruch A erreicht")));
    step.Events.push_back(TraceEvent(AddValueLine(shot)));
  }
  return step;
}

// Any other mode returns an empty step, so FNoPulsePending stays set from BeginNextPulse.
SeriesStep MeasurementSeries::NextPulse(const SeriesInputs& in, const ShotValues& shot) {
  SeriesStep step;
  if (in.Mode == 1) {
    nextOutputPulse(in, step);
  } else if (in.Mode == 2) {
    nextTransferPulse(in, shot, step);
  }
  return step;
}

// With Autoinc the n-th call commands StartA + IncA·n: with StartA 10 A and IncA 10 A, the third
// call asks for 40 A. Without it, every shot repeats StartA until a limit or the operator stops
// the series.
void MeasurementSeries::nextOutputPulse(const SeriesInputs& in, SeriesStep& step) {
  if (in.Autoinc) {
    ++FStepCount;
    FCurrentX10 = CurrentToX10(in.IncA * FStepCount + in.StartA);
  } else {
    FCurrentX10 = CurrentToX10(in.StartA);
  }
  // On this stop FNoPulsePending stays set and SendPulse stays false, so no pulse follows.
  if (FCurrentX10 > FMaxCurrentX10) {
    stopSeries(step, WouldExceedMaximum());
    return;
  }
  FNoPulsePending = false;
  FGateX100 = VoltageToX100(in.GateVoltage);
  step.SendPulse = true;
}

// The gate voltage is bisected until the interval is narrower than 10 mV; the point reported is
// the last probe whose device voltage did not exceed the set voltage. The next current starts
// at the last probe with fresh bounds.
void MeasurementSeries::nextTransferPulse(const SeriesInputs& in, const ShotValues& shot,
                                          SeriesStep& step) {
  // The candidate is taken before the bounds move, so the probe just measured can become the
  // reported point.
  if (!(shot.KSpannung > FSollSpannung)) {
    FHaveCandidate = true;
    FCandGate = shot.KGate;
    FCandStrom = shot.KStrom;
  }
  if (FVgHigh - FVgLow >= kVgResolution) {
    // At or above the set voltage the lower bound rises to the probe, so the next probe lies
    // higher; below it the upper bound comes down. An exact match is both a candidate and a rise.
    if (shot.KSpannung >= FSollSpannung) {
      FVgLow = FVgNow;
    } else {
      FVgHigh = FVgNow;
    }
    FVgNow = (FVgLow + FVgHigh) / 2.0;
  } else if (FHaveCandidate) {
    step.Events.push_back(TraceEvent(QStringLiteral("add Value : Vg ") +
                                     FloatToStrDec(FCandGate, 3) + QStringLiteral(" I ") +
                                     FloatToStrDec(FCandStrom, 3)));
    step.Events.push_back(PointEvent(FCandGate, FCandStrom));
    FHaveCandidate = false;
    ++FStepCount;
    FVgLow = kVgLowest;
    FVgHigh = kVgHighest;
  } else {
    // Converged without any probe at or below the set voltage.
    stopSeries(step, Translate(QStringLiteral("Abbruch_Meldung1")));
  }
  // Even after a stop the next pulse is prepared and sent; with the series stopped the program
  // timer then fires nothing.
  FCurrentX10 = CurrentToX10(in.IncT * FStepCount + in.StartT);
  step.Events.push_back(
      TraceEvent(QStringLiteral("Vge = ") + FloatToStrDec(FVgNow, 3) + QStringLiteral(" V")));
  FGateX100 = VoltageToX100(FVgNow);
  // With StartT 100 A, IncT 5 A and MaxT 400 A, the current after n points is 100 + 5·n A. At n =
  // 61 that is 405 A, so the series stops before that pulse.
  if (FCurrentX10 > FMaxCurrentX10) {
    stopSeries(step, WouldExceedMaximum());
    return;
  }
  FNoPulsePending = false;
  step.SendPulse = true;
}

// A set FNoPulsePending means NextPulse prepared nothing since BeginNextPulse, so the series ends
// here. Otherwise the result is the running flag, which a Stop event may already have cleared.
bool MeasurementSeries::TakePendingPulse() {
  if (FNoPulsePending) {
    FSeriesRunning = false;
  }
  return FSeriesRunning;
}
