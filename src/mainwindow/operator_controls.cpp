/*
 * Handles the operator's side of the main window: the delayed start-up sequence, enabling and
 * showing controls by mode, parameter edits that reach the head after a pause, the measuring-range
 * change and the key map. Key presses from any widget of the window pass through eventFilter.
 * IsKeyForThisWindow lets each press through once, and FormKeyDown then maps it to start/stop,
 * pause, storing, saving, printing and other actions. Parameter edits restart ParamTimer, whose
 * tick sends the pulse parameters and writes them to the settings. Most handlers catch exceptions
 * and write them to the debug memo.
 */
#include "base/text_utils.h"
#include "dialogkit/translator.h"
#include "dialogkit/window_placement.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "instruments/hs4_binding.h"
#include "mainwindow/curve_chart.h"
#include "mainwindow/curve_family.h"
#include "mainwindow/fokt480.h"
#include "mainwindow/raw_waveform_display.h"
#include "mainwindow/status_led.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {

// Spin step of a current field, from its own value.
double CurrentStep(double value) {
  // For example, 150 A steps by 0.1, 200 A by 1 and 800 A by 10. The step is recomputed only in
  // UpdateModeControls, not on each edit.
  if (value >= 800.0) {
    return 10.0;
  }
  if (value >= 200.0) {
    return 1.0;
  }
  return 0.1;
}

// The walk starts at the object's parent, so an object is not its own ancestor, and a null object
// gives false.
bool IsStrictAncestor(const QObject* candidate, const QObject* object) {
  for (const QObject* parent = object != nullptr ? object->parent() : nullptr; parent != nullptr;
       parent = parent->parent()) {
    if (parent == candidate) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The start-up sequence, one second after the window was created.
void TFoKT480::StartuptimerTimer() {
  // The timer is stopped first so the sequence runs only once, even when a later step throws.
  Startuptimer->stop();
  try {
    if (Settings.Fullscreen) {
      setWindowState(windowState() | Qt::WindowMaximized);
    } else {
      setGeometry(FitToScreens(IniReadFormBounds(QStringLiteral("FoKT480"), geometry()),
                               WindowFrame(*this)));
      update();
    }
    OpenHS4();
    ADCTimer->start();
    CheckConnection();
    UpdateModeControls();
    // Either the field values are pushed to the head, or the head is asked for its parameters with
    // G. In both cases ApplyRanges then arms the scope for the current ranges.
    if (Settings.IniWertebeiStart) {
      SendParameters();
    } else {
      Link->SendCommand(QStringLiteral("G"));
    }
    ApplyRanges();
    SetupChart();
  } catch (const std::exception& error) {
    DebugLine(QString::fromUtf8(error.what()));
  } catch (...) {
    DebugLine(QStringLiteral("Startup failed"));
  }
}

void TFoKT480::UpdateModeControls() {
  const int mode = ModeIndex();
  for (QWidget* control :
       std::initializer_list<QWidget*>{EditStartwert_A, EditIncwert_A, Autoinc_A, EditMaxStrom_A}) {
    control->setEnabled(mode == 1);
  }
  for (QWidget* control : std::initializer_list<QWidget*>{EditStartwert_T, EditIncwert_T,
                                                          EditMaxStrom_T, EditSpannung_T}) {
    control->setEnabled(mode == 2);
  }
  loeschenbeimstart->setEnabled(mode != 0);
  editlaststrom->setEnabled(mode == 0);
  // In mode 2 the gate voltage comes from the bisection, not from this field.
  EditGateSpannung->setEnabled(mode != 2);

  OutputGroup->setVisible(mode == 1);
  TransferGroup->setVisible(mode == 2);
  if (mode == 2) {
    // Transfer characteristics run the device up to the set voltage: always the 20 V range.
    MessbereichV->setCurrentIndex(3);
    MessbereichV->setEnabled(false);
  } else {
    MessbereichV->setEnabled(true);
  }

  for (QDoubleSpinBox* field :
       {editlaststrom, EditMaxStrom_A, EditStartwert_A, EditMaxStrom_T, EditStartwert_T}) {
    field->setSingleStep(CurrentStep(field->value()));
  }

  // A curve slot is active in the chart only while the family holds a stored curve for it.
  for (int n = 1; n <= CurveChart::kCurveCount; ++n) {
    XYChart->SetSeriesActive(CurveChart::CurveIndex(n), Family->IsStored(n));
  }
}

void TFoKT480::EditBetriebsartChange() {
  UpdateModeControls();
  StatusLed->setFocus();
}

void TFoKT480::StatusLedClick() {
  try {
    StartStop();
  } catch (const std::exception& error) {
    DebugLine(QString::fromUtf8(error.what()));
  }
}

// A parameter edit: the transfer to the head waits until the operator has stopped editing for
// one Verstelldelay.
void TFoKT480::Editchange() {
  // Each edit restarts ParamTimer, so a run of edits is sent once, one interval after the last.
  // While SuppressEcho holds, no transfer is scheduled.
  ParamTimer->stop();
  // The rise time may not exceed the pulse duration.
  EditAnstieg->setMaximum(editLastdauer->value());
  if (!Link->SuppressEcho()) {
    ParamTimer->start();
  }
}

void TFoKT480::ParamTimerTimer() {
  ParamTimer->stop();
  // The check is repeated because the flag may have become set after the timer was started.
  if (Link->SuppressEcho()) {
    return;
  }
  try {
    SendParameters();
    Settings.Gatespannung = EditGateSpannung->value();
    Settings.GateStrom = EditGateStrom->value();
    // The load current is stored truncated to whole amperes: 150.7 becomes 150.
    Settings.LastStrom = static_cast<int>(editlaststrom->value());
    Settings.Lastdauer = editLastdauer->value();
    Settings.Anstiegdauer = EditAnstieg->value();
    Settings.WritePulseParameters();
    EditAnstieg->setMaximum(editLastdauer->value());
  } catch (const std::exception& error) {
    DebugLine(QString::fromUtf8(error.what()));
  } catch (...) {
    DebugLine(QStringLiteral("Parameter transfer failed"));
  }
}

// Sends the pulse parameters of the mode without firing. In an automatic mode this restarts
// the current steps (and the bisection of the transfer characteristics).
void TFoKT480::SendParameters() {
  CheckConnection();
  Series.PrepareParameters(ReadSeriesInputs());
  SendPulse();
}

void TFoKT480::EditStartwertChange() {
  // Only the pending pulse is stopped. The series stays marked running, so the next Start/Stop in
  // an automatic mode ends it rather than starting anew.
  if (Progtimer->isActive()) {
    Progtimer->stop();
  }
}

void TFoKT480::EditSpannung_TChange() {
  Series.SetSollSpannung(EditSpannung_T->value());
}

void TFoKT480::MessbereichVChange() {
  // The index is stored before the re-entry check, so a change that arrives while this handler
  // runs still records it but does no more.
  FRangeV = std::clamp(MessbereichV->currentIndex(), 0, kRangeRows - 1);
  if (FUpdating) {
    return;
  }
  FUpdating = true;
  try {
    FScaleCodeV = RangeTableV[FRangeV].Scale;
    ApplyRangeRow(RangeTableV[FRangeV], HS4().Channels[ChannelVoltage]);
    SetupChart();
    Settings.MessbereichV = FRangeV;
    Settings.WriteMessbereichV();
    ApplyRanges();
  } catch (const std::exception& error) {
    DebugLine(QString::fromUtf8(error.what()));
  }
  FUpdating = false;
  StatusLed->setFocus();
}

void TFoKT480::KeyTrace(const QString& germanWord) {
  DebugLine(Translate(germanWord));
}

// The key map. A consumed key does not reach the focused control.
bool TFoKT480::FormKeyDown(QKeyEvent* event) {
  const int key = event->key();
  switch (key) {
    // Focus goes to the chart unless a family name field has it. Space is consumed even while
    // paused, when it starts nothing.
    case Qt::Key_Space: {
      QWidget* focus = QApplication::focusWidget();
      if (!Family->IsNameField(focus)) {
        XYChart->setFocus();
      }
      if (!FPaused) {
        KeyTrace(QStringLiteral("Start/Stop"));
        StartStop();
      }
      return true;
    }
    case Qt::Key_End:
      KeyTrace(QStringLiteral("Progend"));
      ProgramEnd();
      return true;
    case Qt::Key_Insert:
      KeyTrace(QStringLiteral("Trace"));
      Family->StoreCurve();
      return true;
    case Qt::Key_Delete:
      // Delete without Ctrl passes on to the focused control.
      if ((event->modifiers() & Qt::ControlModifier) == 0) {
        return false;
      }
      KeyTrace(QStringLiteral("Clear"));
      Family->ClearShotData();
      return true;
    // Pause toggles only in an automatic mode; in manual operation P passes on. Either way the
    // panel is shown or hidden to match FPaused.
    case Qt::Key_P: {
      bool consumed = false;
      if (ModeIndex() != 0) {
        KeyTrace(QStringLiteral("Pause on/off"));
        FPaused = !FPaused;
        consumed = true;
      }
      Pausenpanel->setVisible(FPaused);
      if (FPaused) {
        PlacePausePanel();
      }
      return consumed;
    }
    case Qt::Key_F1: {
      const bool show = !Debugmemo->isVisible();
      Debugmemo->setVisible(show);
      if (show && !Env().DebugModus) {
        Debugmemo->appendPlainText(QStringLiteral("Debugmode is off"));
      }
      return true;
    }
    case Qt::Key_F2:
      // F2 is not consumed, so the focused control still receives it.
      ToggleRawWindow();
      return false;
    case Qt::Key_F3:
      KeyTrace(QStringLiteral("Speichern"));
      // The series counts as saved only when both the text and the pictures were written; the &&
      // skips the pictures if the text fails.
      if (SaveSeriesText() && SaveSeriesPictures()) {
        Family->SetSeriesSaved(true);
      }
      return true;
    case Qt::Key_F4:
      KeyTrace(QStringLiteral("Drucken"));
      PrintCurves();
      return true;
    case Qt::Key_F5:
      KeyTrace(QStringLiteral("Setup"));
      ApplyScopeSetup();
      return true;
    default:
      return false;
  }
}

// F2 and the x-t button: the raw waveform window is hidden when shown, otherwise shown with the
// current shot. The main window comes forward again in both cases.
void TFoKT480::ToggleRawWindow() {
  if (m_rawWindow == nullptr) {
    return;
  }
  if (m_rawWindow->IsShown()) {
    m_rawWindow->HideDisplay();
  } else {
    m_rawWindow->ShowDisplay();
    m_rawWindow->DrawShot(Schuss);
  }
  raise();
  activateWindow();
}

// The window previews every key pressed in it, before the focused control. A key event that
// the control ignores travels on to its parents; that is the same key, not a new one.
bool TFoKT480::IsKeyForThisWindow(QObject* watched, QEvent* event) {
  // A Space ignored by a spin box reaches its group box as the same event. The pointer matches and
  // the group box is the spin box's ancestor, so the call returns false and the key is not handled
  // twice.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) {
    return false;
  }
  if (event == m_previewedKey && IsStrictAncestor(watched, m_previewedReceiver.data())) {
    m_previewedReceiver = watched;
    return false;
  }
  // A new press becomes the previewed one. A pointer equal by chance still counts as new here when
  // the receiver is not an ancestor.
  m_previewedKey = event;
  m_previewedReceiver = watched;
  return true;
}

bool TFoKT480::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (IsKeyForThisWindow(watched, event)) {
        try {
          if (FormKeyDown(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
          }
        } catch (const std::exception& error) {
          DebugLine(QString::fromUtf8(error.what()));
          // A throwing key handler still consumes the key.
          return true;
        }
      }
      // The range list never reacts to Space (it would open its list).
      if (watched == MessbereichV && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        return true;
      }
      break;
    case QEvent::KeyRelease:
      // A release ends the press, so the next press at the same address counts as new.
      m_previewedKey = nullptr;
      m_previewedReceiver = nullptr;
      if (watched == MessbereichV && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        return true;
      }
      break;
    case QEvent::Resize:
      if (watched == XYChart) {
        // The pause panel is placed again on every chart resize.
        PlacePausePanel();
      }
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}
