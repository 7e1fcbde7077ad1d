#include "base/text_utils.h"
#include "dialogkit/translator.h"
#include "framelib/environment.h"
#include "framelib/waiting.h"
#include "instruments/hs4_binding.h"
#include "mainwindow/curve_family.h"
#include "mainwindow/fokt480.h"
#include "mainwindow/readout_field.h"
#include "mainwindow/status_led.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QSerialPort>
#include <QSpinBox>
#include <QTimer>

#include <exception>

namespace {

// Clears a flag when the scope ends, whichever way it ends.
class FlagReset {
 public:
  explicit FlagReset(bool& flag) : m_flag(flag) {}
  ~FlagReset() { m_flag = false; }
  FlagReset(const FlagReset&) = delete;
  FlagReset& operator=(const FlagReset&) = delete;

 private:
  bool& m_flag;
};

}  // namespace

int TFoKT480::ModeIndex() const {
  return std::max(0, EditBetriebsart->currentIndex());
}

bool TFoKT480::CheckConnection() {
  if (!Link->ktport->isOpen()) {
    Link->OpenPort();
  }
  return true;
}

void TFoKT480::ShowScopeState(int state) {
  StatusLed->setLitColor(TColorToQColor(clLime));
  switch (state) {
    case 0:
      StatusLed->setText(Translate(QStringLiteral("  Offline ")));
      StatusLed->setLit(false);
      StatusLed->setDarkColor(TColorToQColor(clRed));
      break;
    case 1:
      StatusLed->setText(Translate(QStringLiteral("  Online ")));
      StatusLed->setLit(false);
      StatusLed->setDarkColor(TColorToQColor(clGreen));
      break;
    case 2:
      StatusLed->setText(Translate(QStringLiteral("  Aktiv ")));
      StatusLed->setLit(true);
      StatusLed->setDarkColor(TColorToQColor(clGreen));
      break;
    case 3:
      StatusLed->setText(Translate(QStringLiteral("  Daten ")));
      StatusLed->setLit(true);
      StatusLed->setDarkColor(TColorToQColor(clYellow));
      break;
    default:
      break;
  }
}

// Programs both measuring ranges into the channel values and arms the scope.
void TFoKT480::ApplyRanges() {
  const RangeRow& voltage = RangeTableV[std::clamp(FRangeV, 0, kRangeRows - 1)];
  FScaleCodeV = voltage.Scale;
  ApplyRangeRow(voltage, HS4().Channels[ChannelVoltage]);
  const RangeRow& current = RangeTableA[std::clamp(FRangeA, 0, kRangeRows - 1)];
  FScaleCodeA = current.Scale;
  ApplyRangeRow(current, HS4().Channels[ChannelCurrent]);
  if (!SetupHS4()) {
    Link->DebugLine(QStringLiteral("ADC failed"));
  }
}

void TFoKT480::SendPulse() {
  PulseCommand pulse;
  pulse.currentX10 = FCurrentX10;
  pulse.durationUs = editLastdauer->value();
  pulse.riseUs = EditAnstieg->value();
  pulse.gateCurrentMa = EditGateStrom->value();
  pulse.gateX100 = FGateX100;
  Link->SendParameterCommand(pulse);
}

// One shot: ask the head for its parameters, wait for the echo (which may change the current
// range), arm the scope for those ranges and fire.
void TFoKT480::FireShot() {
  if (FShotBusy) {
    return;
  }
  FShotBusy = true;
  const FlagReset busy(FShotBusy);
  Link->FReplyReceived = false;
  Link->SendCommand(QStringLiteral("G"));
  // No time limit: the operator sees the head's error messages and can end the program. The
  // wait sleeps in the event loop between events, so the window stays alive without load.
  while (!Link->FReplyReceived && !Env().ProgramEnding) {
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    if (loop.exec() < 0) {
      return;
    }
  }
  if (Env().ProgramEnding) {
    return;
  }
  ApplyRanges();
  Link->SendCommand(QStringLiteral("S"));
}

void TFoKT480::StartStop() {
  CheckConnection();
  const int mode = ModeIndex();
  if (mode == 0) {
    DelayMs(10);
    FCurrentX10 = CurrentToX10(editlaststrom->value());
    FGateX100 = VoltageToX100(EditGateSpannung->value());
    SendPulse();
    FireShot();
    return;
  }
  if (FSeriesRunning) {
    FSeriesRunning = false;
    Progtimer->stop();
    return;
  }
  if (loeschenbeimstart->isChecked()) {
    Family->ClearShotData();
  }
  FStepCount = 0;
  if (mode == 1) {
    FCurrentX10 = CurrentToX10(EditStartwert_A->value());
    FMaxCurrentX10 = CurrentToX10(EditMaxStrom_A->value());
    FGateX100 = VoltageToX100(EditGateSpannung->value());
    FNoPulsePending = false;
  } else {
    FHaveCandidate = false;
    FVgLow = 0.0;
    FVgHigh = 20.0;
    FVgNow = (FVgLow + FVgHigh) / 2.0;
    FCurrentX10 = CurrentToX10(EditStartwert_T->value());
    FMaxCurrentX10 = CurrentToX10(EditMaxStrom_T->value());
    FNoPulsePending = false;
    Link->DebugLine(QStringLiteral("Vge   = ") + FloatToStrDec(FVgNow, 3) + QStringLiteral(" V"));
    FGateX100 = VoltageToX100(FVgNow);
  }
  SendPulse();
  FSeriesRunning = true;
  Progtimer->start();
}

void TFoKT480::StopSeries(const QString& message) {
  NoticeReporter(message);
  FSeriesRunning = false;
  Progtimer->stop();
}

// Prepares the pulse after a processed shot: the next load current of an output series, the
// next gate voltage probe (and, once the bisection has converged, the next current) of a
// transfer series, or a re-armed scope in manual operation.
void TFoKT480::NextPulse() {
  FNoPulsePending = true;
  CheckConnection();
  const int mode = ModeIndex();
  if (mode == 0) {
    ApplyRanges();
    return;
  }
  const QString overMaximum =
      Translate(QStringLiteral("! Messreihe abgebrochen !<BR>Maximalstrom würde beim<BR>nächsten "
                               "Impuls überschritten"));
  if (mode == 1) {
    if (Autoinc_A->isChecked()) {
      ++FStepCount;
      FCurrentX10 = CurrentToX10(EditIncwert_A->value() * FStepCount + EditStartwert_A->value());
    } else {
      FCurrentX10 = CurrentToX10(EditStartwert_A->value());
    }
    if (FCurrentX10 > FMaxCurrentX10) {
      StopSeries(overMaximum);
      return;
    }
    Progtimer->start();
    FNoPulsePending = false;
    FGateX100 = VoltageToX100(EditGateSpannung->value());
    SendPulse();
    DelayMs(10);
    return;
  }

  const TSchuss& shot = Schuss;
  if (!(shot.KSpannung > FSollSpannung)) {
    FHaveCandidate = true;
    FCandGate = shot.KGate;
    FCandStrom = shot.KStrom;
  }
  if (FVgHigh - FVgLow >= 0.01) {
    if (shot.KSpannung >= FSollSpannung) {
      FVgLow = FVgNow;
    } else {
      FVgHigh = FVgNow;
    }
    FVgNow = (FVgLow + FVgHigh) / 2.0;
  } else if (FHaveCandidate) {
    Link->DebugLine(QStringLiteral("add Value : Vg ") + FloatToStrDec(FCandGate, 3) +
                    QStringLiteral(" I ") + FloatToStrDec(FCandStrom, 3));
    Family->AddCharacteristicPoint(FCandGate, FCandStrom);
    FHaveCandidate = false;
    ++FStepCount;
    FVgLow = 0.0;
    FVgHigh = 20.0;
  } else {
    StopSeries(Translate(QStringLiteral("Abbruch_Meldung1")));
  }
  FCurrentX10 = CurrentToX10(EditIncwert_T->value() * FStepCount + EditStartwert_T->value());
  Link->DebugLine(QStringLiteral("Vge = ") + FloatToStrDec(FVgNow, 3) + QStringLiteral(" V"));
  FGateX100 = VoltageToX100(FVgNow);
  if (FCurrentX10 > FMaxCurrentX10) {
    StopSeries(overMaximum);
    return;
  }
  Progtimer->start();
  FNoPulsePending = false;
  SendPulse();
  DelayMs(10);
}

// Fires the pending pulse of a series. A paused series keeps the timer running, so the pulse
// follows as soon as the pause ends.
void TFoKT480::ProgtimerTimer() {
  if (FPaused || Env().ProgramEnding) {
    return;
  }
  try {
    if (FNoPulsePending) {
      FSeriesRunning = false;
    }
    Progtimer->stop();
    if (FSeriesRunning) {
      FireShot();
    }
  } catch (const std::exception& error) {
    Link->DebugLine(QString::fromUtf8(error.what()));
  } catch (...) {
    Link->DebugLine(QStringLiteral("Progtimer failed"));
  }
}

// Watches the scope; a finished record is read out and processed once. The timer rests while
// the record is processed, because the processing waits (and so runs other handlers) itself.
void TFoKT480::ADCTimerTimer() {
  if (Env().ProgramEnding) {
    return;
  }
  try {
    FScopeState = StateHS4();
    ShowScopeState(FScopeState);
    if (FScopeState != 3) {
      return;
    }
    ADCTimer->stop();
    try {
      Family->FSeriesSaved = false;
      Link->FReadout = true;
      HS4().SetMeasuringWindow(editLastdauer->value());
      ReadShot(Schuss);
      Link->FReadout = false;
      ProcessShot();
    } catch (const std::exception& error) {
      Link->DebugLine(QString::fromUtf8(error.what()));
    } catch (...) {
      Link->DebugLine(QStringLiteral("ADCTimer failed"));
    }
    Link->FReadout = false;
    if (!Env().ProgramEnding) {
      ADCTimer->start();
    }
  } catch (...) {
    // A failing scope query must not stop the polling.
  }
}

void TFoKT480::ProcessShot() {
  const TSchuss& shot = Schuss;
  Link->DebugLine(QStringLiteral("VGate = ") + FloatToStrDec(shot.KGate, 3) +
                  QStringLiteral("V  Vce = ") + FloatToStrDec(shot.KSpannung, 3) +
                  QStringLiteral("V  Ic = ") + FloatToStrDec(shot.KStrom, 1) + QStringLiteral("A"));
  const int mode = ModeIndex();
  if (mode != 2 && (shot.OverflowSpannung || shot.OverflowStrom)) {
    Family->ShowShotPicture(shot);
    StopSeries(Translate(QStringLiteral("Messabbruch wegen Overflow")));
    NextPulse();
    return;
  }
  Family->ShowShotPicture(shot);
  const QString addValue = QStringLiteral("add Value : V ") + FloatToStrDec(shot.KSpannung, 3) +
                           QStringLiteral(" I ") + FloatToStrDec(shot.KStrom, 3);
  if (mode != 2) {
    Link->DebugLine(addValue);
    Family->AddCharacteristicPoint(shot.KSpannung, shot.KStrom);
  }
  ShowCharacteristicPoint();

  const QString reached = Translate(QStringLiteral(" A erreicht."));
  const QString maximum = Translate(QStringLiteral("! Messreihe beendet !<BR>Maximalstrom "));
  if (mode == 1) {
    const bool hasIndex = shot.KIndex >= 0 && shot.KIndex < shot.SpannungWerte.size();
    const double rangeLimit = 0.99 * RangeTableV[std::clamp(FRangeV, 0, kRangeRows - 1)].Fullrange;
    if (hasIndex && shot.SpannungWerte[shot.KIndex] > rangeLimit) {
      StopSeries(Translate(QStringLiteral("! Messreihe beendet !<BR>VF > Messbereich")));
    } else if (!(EditMaxStrom_A->value() > shot.KStrom)) {
      StopSeries(maximum + EditMaxStrom_A->text() + reached);
    }
  } else if (mode == 2 && Settings.Transfer_abbrechen_STrom &&
             !(EditMaxStrom_T->value() > shot.KStrom)) {
    StopSeries(maximum + EditMaxStrom_T->text() + reached);
    Link->DebugLine(QStringLiteral("Abbruch A erreicht"));
    Link->DebugLine(addValue);
  }
  NextPulse();
}

void TFoKT480::ShowCharacteristicPoint() {
  StromKPunkt->SetValue(Schuss.KStrom);
  SpannungKPunkt->SetValue(Schuss.KSpannung);
  GatespannungKpunkt->SetValue(Schuss.KGate);
}
