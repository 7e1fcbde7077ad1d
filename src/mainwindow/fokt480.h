#pragma once

#include "chartkit/chart_scales.h"
#include "instruments/shot_record.h"
#include "instruments/tracer_link.h"
#include "mainwindow/curve_family.h"
#include "mainwindow/program_settings.h"
#include "mainwindow/range_table.h"
#include "rawview/raw_waveform_window.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <functional>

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
class ReadoutField;
class StatusLamp;
class TFoTrace;

// The main window of the tracer: the chart with the curve family, the operator's controls and
// the measurement cycle that fires pulses, reads the records and steps the series. It owns the
// shot record, the chart, the serial link to the head and the five timers, and keeps the
// operating settings for the life of the program. The window's logic is spread over several
// files by concern: creation and exit here, the layout, the operator controls and the
// measurement cycle in files of their own.
class TFoKT480 : public QMainWindow, public TracerLinkOwner, public CurveFamilyOwner {
  Q_OBJECT

 public:
  // Reads every setting, creates the shot record and prepares the chart. One second later the
  // start-up timer brings the instruments on line.
  explicit TFoKT480(QWidget* parent = nullptr);
  ~TFoKT480() override;

  // The windows the program entry creates after this one.
  void SetRawWindow(TFoOriginal* window) { m_rawWindow = window; }
  void SetTraceWindow(TFoTrace* window);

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

  // The exit procedure: the only way the window closes.
  void ProgramEnd();

  // The chart set-up with the window's present state; the readouts take its formats.
  void SetupChart();

  // Functions of later stages of the program, reached by keys and buttons.
  void ToggleRawWindow();
  bool SaveSeriesText();
  bool SaveSeriesPictures();
  void SaveSeriesWithDialog();
  void PrintCurves();
  void ApplyScopeSetup();

  // TracerLinkOwner
  void FallBackToManualOperation() override;
  qint32 CommandedCurrentX10() const override { return FCurrentX10; }
  void ShowEchoedParameters(qint32 durationUs, qint32 gateCurrentMa, double gateVoltage,
                            double loadCurrent) override;
  qint32 CurrentRangeIndex() const override { return FRangeA; }
  void TakeOverCurrentRange(qint32 index) override;
  bool UseRisetime() const override { return Settings.Use_Risetime; }

  // CurveFamilyOwner
  QString GateVoltageText() const override;
  QString SetVoltageText() const override;
  void RunChartSetup() override { SetupChart(); }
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

  // Measurement cycle state.
  bool FSeriesRunning = false;
  bool FPaused = false;
  bool FNoPulsePending = false;
  bool FShotBusy = false;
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
  qint32 FScopeState = 0;
  qint32 FRangeV = 3;
  qint32 FRangeA = 2;
  qint32 FScaleCodeV = 4;
  qint32 FScaleCodeA = 8;
  // Re-entry guard: set while the window itself changes its controls.
  bool FUpdating = false;

  // Where the notices of the cycle go (stopped series, unavailable functions): the message
  // window by default.
  std::function<void(const QString&)> NoticeReporter;

  // Serial link to the head (FSuppressEcho, FReplyReceived and FReadout live there).
  TracerLink* Link;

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

 signals:
  // The window has closed at the end of the exit procedure.
  void ProgramEnded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Creation, in its order.
  void CreateControls();
  void ConnectControls();
  void FormCreate();
  void ApplySettingsToControls();
  // Exit: the operator's values go back into the settings before they are written.
  void CollectSettings();
  // Stops a series with a notice to the operator.
  void StopSeries(const QString& message);
  void SendPulse();
  void ShowCharacteristicPoint();
  void KeyTrace(const QString& germanWord);
  void ReportUnavailable(const QString& function, bool isError);
  bool IsKeyForThisWindow(QObject* watched, QEvent* event);
  void PlacePausePanel();

  QPointer<TFoOriginal> m_rawWindow;
  // The key event the preview handled last and the widget it reached, so that the same event
  // propagating to the parents is not handled again.
  const QEvent* m_previewedKey = nullptr;
  QPointer<QObject> m_previewedReceiver;
};
