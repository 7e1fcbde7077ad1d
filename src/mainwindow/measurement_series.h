#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class TSchuss;

// The operator's series values, read from the controls when the series asks for them.
struct SeriesInputs {
  int Mode = 0;                        // 0 manual operation, 1 output, 2 transfer characteristics
  double LoadCurrent = 10.0;           // editlaststrom, A
  double GateVoltage = 1.0;            // EditGateSpannung, V
  bool Autoinc = false;                // Autoinc_A
  double StartA = 10.0;                // EditStartwert_A, A
  double IncA = 10.0;                  // EditIncwert_A, A
  double MaxA = 10.0;                  // EditMaxStrom_A, A
  QString MaxAText;                    // EditMaxStrom_A as shown, for the notice
  double StartT = 100.0;               // EditStartwert_T, A
  double IncT = 5.0;                   // EditIncwert_T, A
  double MaxT = 400.0;                 // EditMaxStrom_T, A
  QString MaxTText;                    // EditMaxStrom_T as shown
  double VoltageFullrange = 20;        // Fullrange of the voltage range in use, V
  bool StopTransferAtMaximum = false;  // setting Transfer_abbrechen_STrom
};

// The evaluated shot as far as the series reads it.
struct ShotValues {
  double KSpannung = 0.0;
  double KStrom = 0.0;
  double KGate = 0.0;
  // SpannungWerte[KIndex], when the record holds that index.
  std::optional<double> VoltageAtIndex;
  // Overload on the voltage or the current channel.
  bool Overflow = false;

  static ShotValues Of(const TSchuss& shot);
};

// One effect of a series step. A step's events happen in the order of the list.
struct SeriesEvent {
  enum class Kind {
    Trace,     // a line for the debug memo
    AddPoint,  // a characteristic point (x, y) for the curve being measured
    Stop,      // the series has stopped: the notice for the operator
  };
  Kind kind = Kind::Trace;
  QString text;
  double x = 0.0;
  double y = 0.0;
};

struct SeriesStep {
  std::vector<SeriesEvent> Events;
  // AcceptShot: the shot was overloaded and is not taken.
  bool Overload = false;
  // NextPulse: the next pulse is prepared; send CurrentX10 / GateX100 and run the program
  // timer.
  bool SendPulse = false;
};

// The measurement series without its window: the load current steps of the output
// characteristics, the gate voltage bisection of the transfer characteristics, the limits that
// stop a series and the commanded values in the head's units. The window reads its controls
// into SeriesInputs, asks the series, and carries out the returned step: trace lines, points
// and stop notices first, then the pulse.
class MeasurementSeries {
 public:
  bool SeriesRunning() const { return FSeriesRunning; }
  bool NoPulsePending() const { return FNoPulsePending; }
  qint32 StepCount() const { return FStepCount; }
  // Load current of the next (or last) commanded pulse, 0.1 A.
  qint32 CurrentX10() const { return FCurrentX10; }
  qint32 MaxCurrentX10() const { return FMaxCurrentX10; }
  // Gate voltage of the next pulse, 0.01 V.
  qint32 GateX100() const { return FGateX100; }
  double VgNow() const { return FVgNow; }
  double VgLow() const { return FVgLow; }
  double VgHigh() const { return FVgHigh; }
  bool HaveCandidate() const { return FHaveCandidate; }
  double CandStrom() const { return FCandStrom; }
  double CandGate() const { return FCandGate; }
  double SollSpannung() const { return FSollSpannung; }

  // EditSpannung_T changed.
  void SetSollSpannung(double volt) { FSollSpannung = volt; }

  // One manual shot: the pulse of editlaststrom and EditGateSpannung.
  void PrepareManualPulse(const SeriesInputs& in);
  // The pulse of the mode, sent without firing. In an automatic mode the current steps (and
  // the bisection) start again.
  void PrepareParameters(const SeriesInputs& in);

  // Start of an automatic series: the state is reset and the first pulse prepared. The window
  // sends it and then calls MarkRunning.
  SeriesStep Start(const SeriesInputs& in);
  void MarkRunning() { FSeriesRunning = true; }
  // The operator stops the series (no notice).
  void StopRunning() { FSeriesRunning = false; }

  // A processed shot, in two stages: the overload check and the point (the window shows the
  // readouts between them), then the limits.
  SeriesStep AcceptShot(const SeriesInputs& in, const ShotValues& shot);
  SeriesStep CheckLimits(const SeriesInputs& in, const ShotValues& shot);

  // The pulse after a shot. BeginNextPulse marks it as not prepared yet; NextPulse then
  // prepares it in the automatic modes (manual operation prepares none).
  void BeginNextPulse() { FNoPulsePending = true; }
  SeriesStep NextPulse(const SeriesInputs& in, const ShotValues& shot);

  // A tick of the program timer that is not paused: a series whose next pulse could not be
  // prepared ends here. True when the pending pulse is to be fired.
  bool TakePendingPulse();

 private:
  friend class MainWindowAccess;  // tests put the series into states a run reaches slowly

  void stopSeries(SeriesStep& step, const QString& message);
  void nextOutputPulse(const SeriesInputs& in, SeriesStep& step);
  void nextTransferPulse(const SeriesInputs& in, const ShotValues& shot, SeriesStep& step);

  bool FSeriesRunning = false;
  bool FNoPulsePending = false;
  qint32 FStepCount = 0;
  qint32 FCurrentX10 = 0;
  qint32 FMaxCurrentX10 = 0;
  qint32 FGateX100 = 0;
  double FVgNow = 10.0;
  double FVgLow = 0.0;
  double FVgHigh = 20.0;
  bool FHaveCandidate = false;
  double FCandStrom = 0.0;
  double FCandGate = 0.0;
  double FSollSpannung = 1.0;
};
