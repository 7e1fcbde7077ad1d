#include "base/text_utils.h"
#include "dialogkit/translator.h"
#include "framelib/environment.h"
#include "framelib/waiting.h"
#include "instruments/hs4_binding.h"
#include "mainwindow/curve_family.h"
#include "mainwindow/fokt480.h"
#include "mainwindow/raw_waveform_display.h"
#include "mainwindow/readout_field.h"
#include "mainwindow/status_led.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEventLoop>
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
  if (!Link->IsOpen()) {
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
    DebugLine(QStringLiteral("ADC failed"));
  }
}

void TFoKT480::SendPulse() {
  PulseCommand pulse;
  pulse.currentX10 = Series.CurrentX10();
  pulse.durationUs = editLastdauer->value();
  pulse.riseUs = EditAnstieg->value();
  pulse.gateCurrentMa = EditGateStrom->value();
  pulse.gateX100 = Series.GateX100();
  Link->SendParameterCommand(pulse);
}

SeriesInputs TFoKT480::ReadSeriesInputs() const {
  SeriesInputs in;
  in.Mode = ModeIndex();
  in.LoadCurrent = editlaststrom->value();
  in.GateVoltage = EditGateSpannung->value();
  in.Autoinc = Autoinc_A->isChecked();
  in.StartA = EditStartwert_A->value();
  in.IncA = EditIncwert_A->value();
  in.MaxA = EditMaxStrom_A->value();
  in.MaxAText = EditMaxStrom_A->text();
  in.StartT = EditStartwert_T->value();
  in.IncT = EditIncwert_T->value();
  in.MaxT = EditMaxStrom_T->value();
  in.MaxTText = EditMaxStrom_T->text();
  in.VoltageFullrange = RangeTableV[std::clamp(FRangeV, 0, kRangeRows - 1)].Fullrange;
  in.StopTransferAtMaximum = Settings.Transfer_abbrechen_STrom;
  return in;
}

// A stop shows its notice and rests the program timer; the series has already cleared
// FSeriesRunning.
void TFoKT480::ApplySeriesEvents(const SeriesStep& step) {
  for (const SeriesEvent& event : step.Events) {
    switch (event.kind) {
      case SeriesEvent::Kind::Trace:
        DebugLine(event.text);
        break;
      case SeriesEvent::Kind::AddPoint:
        Family->AddCharacteristicPoint(event.x, event.y);
        break;
      case SeriesEvent::Kind::Stop:
        NoticeReporter(event.text);
        Progtimer->stop();
        break;
    }
  }
}

// One shot: ask the head for its parameters, wait for the echo (which may change the current
// range), arm the scope for those ranges and fire.
void TFoKT480::FireShot() {
  if (FShotBusy) {
    return;
  }
  FShotBusy = true;
  const FlagReset busy(FShotBusy);
  Link->ClearReplyReceived();
  Link->SendCommand(QStringLiteral("G"));
  // No time limit: the operator sees the head's error messages and can end the program. The
  // wait sleeps in the event loop between events, so the window stays alive without load.
  while (!Link->ReplyReceived() && !Env().ProgramEnding) {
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

// Space or the status lamp: one manual shot, or the start or stop of a series.
void TFoKT480::StartStop() {
  CheckConnection();
  const int mode = ModeIndex();
  if (mode == 0) {
    DelayMs(10);
    Series.PrepareManualPulse(ReadSeriesInputs());
    SendPulse();
    FireShot();
    return;
  }
  if (Series.SeriesRunning()) {
    Series.StopRunning();
    Progtimer->stop();
    return;
  }
  if (loeschenbeimstart->isChecked()) {
    Family->ClearShotData();
  }
  ApplySeriesEvents(Series.Start(ReadSeriesInputs()));
  SendPulse();
  Series.MarkRunning();
  Progtimer->start();
}

// Prepares the pulse after a processed shot: the next load current of an output series, the
// next gate voltage probe (and, once the bisection has converged, the next current) of a
// transfer series, or a re-armed scope in manual operation.
void TFoKT480::NextPulse() {
  Series.BeginNextPulse();
  CheckConnection();
  const SeriesInputs in = ReadSeriesInputs();
  if (in.Mode == 0) {
    ApplyRanges();
    return;
  }
  const SeriesStep step = Series.NextPulse(in, ShotValues::Of(Schuss));
  ApplySeriesEvents(step);
  if (step.SendPulse) {
    Progtimer->start();
    SendPulse();
    DelayMs(10);
  }
}

// Fires the pending pulse of a series. A paused series keeps the timer running, so the pulse
// follows as soon as the pause ends.
void TFoKT480::ProgtimerTimer() {
  if (FPaused || Env().ProgramEnding) {
    return;
  }
  try {
    const bool fire = Series.TakePendingPulse();
    Progtimer->stop();
    if (fire) {
      FireShot();
    }
  } catch (const std::exception& error) {
    DebugLine(QString::fromUtf8(error.what()));
  } catch (...) {
    DebugLine(QStringLiteral("Progtimer failed"));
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
      Family->SetSeriesSaved(false);
      Link->SetReadout(true);
      HS4().SetMeasuringWindow(editLastdauer->value());
      ReadShot(Schuss);
      Link->SetReadout(false);
      ProcessShot();
    } catch (const std::exception& error) {
      DebugLine(QString::fromUtf8(error.what()));
    } catch (...) {
      DebugLine(QStringLiteral("ADCTimer failed"));
    }
    Link->SetReadout(false);
    if (!Env().ProgramEnding) {
      ADCTimer->start();
    }
  } catch (...) {
    // A failing scope query must not stop the polling.
  }
}

void TFoKT480::ProcessShot() {
  DebugLine(QStringLiteral("VGate = ") + FloatToStrDec(Schuss.KGate, 3) +
            QStringLiteral("V  Vce = ") + FloatToStrDec(Schuss.KSpannung, 3) +
            QStringLiteral("V  Ic = ") + FloatToStrDec(Schuss.KStrom, 1) + QStringLiteral("A"));
  const SeriesInputs in = ReadSeriesInputs();
  const ShotValues shot = ShotValues::Of(Schuss);
  Family->ShowShotPicture(Schuss);
  RefreshRawWindow();
  const SeriesStep accepted = Series.AcceptShot(in, shot);
  ApplySeriesEvents(accepted);
  if (!accepted.Overload) {
    ShowCharacteristicPoint();
    ApplySeriesEvents(Series.CheckLimits(in, shot));
  }
  NextPulse();
}

void TFoKT480::ShowCharacteristicPoint() {
  StromKPunkt->SetValue(Schuss.KStrom);
  SpannungKPunkt->SetValue(Schuss.KSpannung);
  GatespannungKpunkt->SetValue(Schuss.KGate);
}

void TFoKT480::RefreshRawWindow() {
  if (m_rawWindow != nullptr && m_rawWindow->IsShown()) {
    m_rawWindow->DrawShot(Schuss);
  }
}
