#pragma once

#include "chartkit/chart_scales.h"
#include "instruments/shot_record.h"
#include "instruments/tracer_link.h"
#include "mainwindow/curve_family.h"
#include "mainwindow/measurement_series.h"
#include "mainwindow/program_settings.h"
#include "mainwindow/range_table.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class CurveChart;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTimer;
class QToolButton;
class RawWaveformDisplay;
class ReadoutField;
class StatusLamp;
class TFoTrace;

// The main window of the tracer: the chart with the curve family, the operator's controls and
// the measurement cycle that fires pulses, reads the records and steps the series. It owns the
// shot record, the chart, the link to the head, the measurement series and the five timers,
// and keeps the operating settings for the life of the program. Its logic is spread over
// files by concern: creation and exit here, the layout, the operator controls and the
// measurement cycle in files of their own; the series logic is MeasurementSeries, the curve
// group CurveFamily, the head's protocol TracerLink.
class TFoKT480 : public QMainWindow, private TracerLinkOwner, private CurveFamilyOwner {
  Q_OBJECT

 public:
  // Reads every setting, creates the shot record and prepares the chart. One second later the
  // start-up timer brings the instruments on line.
  explicit TFoKT480(QWidget* parent = nullptr);
  ~TFoKT480() override;

  // The windows the program entry creates after this one: the raw waveform window (F2) and the
  // trace window that asks for a curve's number and title.
  void SetRawWindow(std::unique_ptr<RawWaveformDisplay> display);
  void SetTraceWindow(TFoTrace* window);

 signals:
  // The window has closed at the end of the exit procedure.
  void ProgramEnded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class MainWindowAccess;  // the tests' one way in

  // Operating mode and connection (measurement cycle).
  int ModeIndex() const override;
  bool CheckConnection();
  void ShowScopeState(int state);
  void ApplyRanges();
  void FireShot();
  void StartStop();
  void NextPulse();
  void ADCTimerTimer();
  void ProgtimerTimer();
  // Steps after a record has been read: trace, picture, characteristic point, limits, next
  // pulse. Separate from the read-out so the cycle can be exercised with a prepared record.
  void ProcessShot();
  // The controls' values as the series takes them.
  SeriesInputs ReadSeriesInputs() const;
  // Carries out a series step's trace lines, points and stop notices, in their order.
  void ApplySeriesEvents(const SeriesStep& step);
  void SendPulse();
  void ShowCharacteristicPoint();
  void RefreshRawWindow();

  // Operator controls.
  void StartuptimerTimer();
  void UpdateModeControls();
  void EditBetriebsartChange();
  void Editchange();
  void ParamTimerTimer();
  void SendParameters();
  void EditStartwertChange();
  void EditSpannung_TChange();
  void MessbereichVChange();
  void StatusLedClick();
  // The key map; true when the key is consumed.
  bool FormKeyDown(QKeyEvent* event);
  void KeyTrace(const QString& germanWord);
  bool IsKeyForThisWindow(QObject* watched, QEvent* event);
  void PlacePausePanel();

  // The exit procedure: the only way the window closes.
  void ProgramEnd();
  // Exit: the operator's values go back into the settings before they are written.
  void CollectSettings();

  // The chart set-up with the window's present state; the readouts take its formats.
  void SetupChart();

  // Functions of later stages of the program, reached by keys and buttons.
  void ToggleRawWindow();
  bool SaveSeriesText();
  bool SaveSeriesPictures();
  void SaveSeriesWithDialog();
  void PrintCurves();
  void ApplyScopeSetup();
  void ReportUnavailable(const QString& function, bool isError);

  // A line in the debug memo (debug mode only).
  void DebugLine(const QString& text);

  // Creation, in its order.
  void CreateControls();
  void ConnectControls();
  void FormCreate();

  // TracerLinkOwner
  void FallBackToManualOperation() override;
  qint32 CommandedCurrentX10() const override { return Series.CurrentX10(); }
  void ShowEchoedParameters(qint32 durationUs, qint32 gateCurrentMa, double gateVoltage,
                            double loadCurrent) override;
  qint32 CurrentRangeIndex() const override { return FRangeA; }
  void TakeOverCurrentRange(qint32 index) override;
  bool UseRisetime() const override { return Settings.Use_Risetime; }

  // CurveFamilyOwner
  QString GateVoltageText() const override;
  QString SetVoltageText() const override;
  void RunChartSetup() override { SetupChart(); }
  bool RangeChanged() const override { return FRangeChanged; }
  bool Updating() const override { return FUpdating; }
  void SetUpdating(bool on) override { FUpdating = on; }
  bool SpeichernSofort() const override { return Settings.SpeichernSofort; }
  bool EndeOhneSpeichern() const override { return Settings.EndeOhneSpeichern; }
  bool Schussanzeige(int mode) const override;
  TColor Farbeansteigend() const override { return Settings.Farbeansteigend; }
  TColor Farbeabfallend() const override { return Settings.Farbeabfallend; }
  void SaveStoredCurve(int n) override;

  // Settings, shot record, range and scale tables.
  ProgramSettings Settings;
  TSchuss Schuss;
  RangeTable RangeTableV = DefaultRangeTableV();
  RangeTable RangeTableA = DefaultRangeTableA();
  ChartScales Scales;

  // The series being measured: current steps, bisection, limits, commanded values.
  MeasurementSeries Series;

  // Measurement cycle state.
  bool FPaused = false;
  bool FShotBusy = false;
  qint32 FScopeState = 0;
  qint32 FRangeV = 3;
  qint32 FRangeA = 2;
  qint32 FScaleCodeV = 4;
  qint32 FScaleCodeA = 8;
  // Re-entry guard: set while the window itself changes its controls.
  bool FUpdating = false;
  // The head has reported another current range; the next chart set-up takes it over.
  bool FRangeChanged = false;

  // Where the notices of the cycle go (stopped series, unavailable functions): the message
  // window.
  std::function<void(const QString&)> NoticeReporter;

  // The link to the head (FSuppressEcho, FReplyReceived and FReadout live there).
  TracerLink* Link;
  // The raw waveform window, when the program entry has handed one in.
  std::unique_ptr<RawWaveformDisplay> m_rawWindow;

  // Timers.
  QTimer* ADCTimer;
  QTimer* Progtimer;
  QTimer* ParamTimer;
  QTimer* Startuptimer;
  QTimer* InputTimer;

  // Top strip.
  QToolButton* OriginalBtn;
  QToolButton* SaveallBtn;
  QToolButton* printallBtn;
  QToolButton* SetupBtn;
  QToolButton* ExitBtn;

  // Strip above the chart.
  StatusLamp* StatusLed;
  QCheckBox* usecursor;
  ReadoutField* StromKPunkt;
  ReadoutField* SpannungKPunkt;
  ReadoutField* GatespannungKpunkt;

  // Chart, pause panel, debug memo.
  CurveChart* XYChart;
  QFrame* Pausenpanel;
  QLabel* PausenpanelCaption;
  QLabel* PausenpanelText;
  QPlainTextEdit* Debugmemo;

  // Right-hand panel.
  QComboBox* EditBetriebsart;
  QGroupBox* Betriebsparameter;
  QSpinBox* EditGateStrom;
  QDoubleSpinBox* EditGateSpannung;
  QDoubleSpinBox* editlaststrom;
  QSpinBox* editLastdauer;
  QComboBox* MessbereichV;
  QSpinBox* EditAnstieg;
  QLabel* LabelAnstieg;
  QLabel* LabelAnstiegUnit;
  QCheckBox* loeschenbeimstart;
  QGroupBox* OutputGroup;
  QDoubleSpinBox* EditStartwert_A;
  QCheckBox* Autoinc_A;
  QDoubleSpinBox* EditIncwert_A;
  QDoubleSpinBox* EditMaxStrom_A;
  QGroupBox* TransferGroup;
  QDoubleSpinBox* EditSpannung_T;
  QDoubleSpinBox* EditStartwert_T;
  QDoubleSpinBox* EditIncwert_T;
  QDoubleSpinBox* EditMaxStrom_T;
  CurveFamily* Family;

  // The key event the preview handled last and the widget it reached, so that the same event
  // propagating to the parents is not handled again.
  const QEvent* m_previewedKey = nullptr;
  QPointer<QObject> m_previewedReceiver;
};
