#include "mainwindow/fokt480.h"

#include "base/text_utils.h"
#include "dialogkit/input_dialogs.h"
#include "dialogkit/message_window.h"
#include "dialogkit/translator.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "framelib/waiting.h"
#include "instruments/hs4_binding.h"
#include "mainwindow/chart_setup.h"
#include "mainwindow/curve_chart.h"
#include "mainwindow/raw_waveform_display.h"
#include "mainwindow/readout_field.h"
#include "mainwindow/status_led.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kDebugMemoLines = 1000;

}  // namespace

TFoKT480::TFoKT480(QWidget* parent)
    : QMainWindow(parent),
      NoticeReporter([](const QString& text) { ShowInfo(text); }),
      Link(new TracerLink(*this, this)) {
  setObjectName(QStringLiteral("FoKT480"));
  CreateControls();
  ConnectControls();
  // The link shows nothing itself: its trace lines go to the debug memo, its errors to the
  // message window. The oscilloscope binding reports through the hooks the program entry
  // registers.
  Debugmemo->setMaximumBlockCount(kDebugMemoLines);
  Link->setTraceSink([this](const QString& line) { Debugmemo->appendPlainText(line); });
  Link->setErrorReporter([](const QString& text) { ShowError(text); });
  FormCreate();
  RegisterTranslatedWindow(this);
  qApp->installEventFilter(this);
}

TFoKT480::~TFoKT480() = default;

void TFoKT480::SetRawWindow(std::unique_ptr<RawWaveformDisplay> display) {
  m_rawWindow = std::move(display);
}

void TFoKT480::SetTraceWindow(TFoTrace* window) {
  Family->SetTraceWindow(window);
}

// The creation of the window, in its fixed order. Reading a setting writes its default back
// when the key is missing, so this order is also the order of the keys in a fresh file.
void TFoKT480::FormCreate() {
  // State flags, place and size, default ranges.
  FUpdating = true;
  setGeometry(0, 0, 640, 480);
  FRangeA = 2;
  FRangeV = 3;
  HS4().Settings.Oversampling = 1;

  // Caption: the product line.
  const QString productLine =
      Env().ProductLine.isEmpty() ? QStringLiteral(KT480_PRODUCT_NAME) : Env().ProductLine;
  setWindowTitle(Translate(productLine));

  // Last series folder: data folder and series name.
  Settings.ReadSeriesPath();
  QString folder;
  QString name;
  if (SplitLastPathPart(Settings.LetzterVersuchsPfad, folder, name)) {
    Family->SetSeriesFolder(folder);
    Family->SetSeriesName(name);
  } else {
    Family->SetSeriesName(Settings.LetzterVersuchsPfad);
  }

  // Titles and colours of the chart series.
  std::array<QString, ProgramSettings::kSeriesCount> titles;
  std::array<TColor, ProgramSettings::kSeriesCount> colours{};
  for (int nn = 0; nn < ProgramSettings::kSeriesCount; ++nn) {
    titles[nn] = CurveChart::DesignTitle(nn);
    colours[nn] = CurveChart::DesignColor(nn);
  }
  Settings.ReadSeriesLook(titles, colours);
  for (int nn = 0; nn < ProgramSettings::kSeriesCount; ++nn) {
    XYChart->SetSeriesTitle(nn, Settings.Name[nn]);
    XYChart->SetSeriesColor(nn, Settings.Farbe[nn]);
  }

  // Pulse parameters into their fields, without sending them to the head. The current
  // limit comes first, so that a stored current above the designed limit is kept.
  Settings.ReadPulseParameters();
  for (QDoubleSpinBox* field :
       {editlaststrom, EditMaxStrom_A, EditMaxStrom_T, EditStartwert_A, EditStartwert_T}) {
    field->setMaximum(Settings.MaximalStrom);
  }
  Link->SetSuppressEcho(true);
  EditGateSpannung->setValue(Settings.Gatespannung);
  EditGateStrom->setValue(Settings.GateStrom);
  editlaststrom->setValue(Settings.LastStrom);
  editLastdauer->setValue(Settings.Lastdauer);
  EditAnstieg->setValue(Settings.Anstiegdauer);
  Link->SetSuppressEcho(false);

  // Acquisition values of the oscilloscope.
  Settings.ReadAcquisition(HS4().Settings);

  // Program switches.
  Settings.ReadProgramSwitches();
  usecursor->setChecked(Settings.UseCursor);
  loeschenbeimstart->setChecked(Settings.Autoloeschen);

  // Error texts of the head and the serial port.
  Link->ReadSettings();

  // Family of curves.
  Settings.ReadAutoTraceInc();
  Family->SetFamilyMode(Settings.AutoTraceInc);

  // Operating mode, timer intervals, the series values.
  Settings.ReadModeAndSeries();
  EditBetriebsart->setCurrentIndex(std::clamp(Settings.Betriebsart, 0, 2));
  UpdateModeControls();
  ParamTimer->setInterval(Settings.Verstelldelay);
  Progtimer->setInterval(Settings.Timerdelay);
  Autoinc_A->setChecked(Settings.Automatik_autoinc);
  EditIncwert_A->setValue(Settings.Automatik_IncWert);
  EditStartwert_A->setValue(Settings.Automatik_StartWert);
  EditMaxStrom_A->setValue(Settings.Automatik_MaxStrom);
  EditIncwert_T->setValue(Settings.Transfer_IncWert);
  EditStartwert_T->setValue(Settings.Transfer_StartWert);
  EditMaxStrom_T->setValue(Settings.Transfer_MaxStrom);
  EditSpannung_T->setValue(Settings.Transfer_Spannung);
  Series.SetSollSpannung(EditSpannung_T->value());

  // Chart look; the characteristic points take their own colour.
  Settings.ReadChartLook(CurveChart::kDesignBackWall);
  XYChart->SetSeriesColor(CurveChart::kPointSeries, Settings.FarbeaKennlinie);

  // Axis scales and the voltage range.
  ReadScaleA(Scales);
  Settings.ReadMessbereichV();
  FRangeV = Settings.MessbereichV;
  ReadScaleV(Scales);
  ReadScaleVg(Scales);

  // Calibration of the three channels.
  const RangeSection currentSection =
      ReadRangeSection(QStringLiteral("ADC_A"), DefaultRangeTableA());
  RangeTableA = currentSection.rows;
  HS4().Channels[ChannelCurrent].DcLevel = currentSection.DC;
  const RangeSection voltageSection =
      ReadRangeSection(QStringLiteral("ADC_V"), DefaultRangeTableV());
  RangeTableV = voltageSection.rows;
  HS4().Channels[ChannelVoltage].DcLevel = voltageSection.DC;
  MessbereichV->setCurrentIndex(FRangeV);
  HS4().Channels[ChannelGate] = ReadGateChannel();

  // Scale codes and channel values of the ranges in force, without touching the scope.
  FScaleCodeA = RangeTableA[FRangeA].Scale;
  ApplyRangeRow(RangeTableA[FRangeA], HS4().Channels[ChannelCurrent]);
  FScaleCodeV = RangeTableV[FRangeV].Scale;
  ApplyRangeRow(RangeTableV[FRangeV], HS4().Channels[ChannelVoltage]);

  // Curves: shot data cleared, curve list filled, curve 1 selected.
  Family->InitializeCurves();

  // Start-up one second from now.
  FUpdating = false;
  Startuptimer->start();

  // Readouts keep their designed format until the first chart set-up.
  StromKPunkt->SetFormat(ReadoutFormat{QStringLiteral(",0.000 A"), 3});
  SpannungKPunkt->SetFormat(ReadoutFormat{QStringLiteral(",0.000 V"), 3});
  GatespannungKpunkt->SetFormat(ReadoutFormat{QStringLiteral(",0.000 V"), 3});

  // Rise time only where the head takes it.
  if (!Settings.Use_Risetime) {
    EditAnstieg->hide();
    LabelAnstieg->hide();
    LabelAnstiegUnit->hide();
  }
}

void TFoKT480::DebugLine(const QString& text) {
  Link->DebugLine(text);
}

void TFoKT480::SetupChart() {
  ChartSetupInputs inputs;
  inputs.ModeIndex = ModeIndex();
  inputs.FScaleCodeV = FScaleCodeV;
  inputs.CurrentRangeScaleA = RangeTableA[std::clamp(FRangeA, 0, kRangeRows - 1)].Scale;
  inputs.Colours.Farbescope = Settings.Farbescope;
  inputs.Colours.FarbeWall = Settings.FarbeWall;
  inputs.Colours.FarbeVSkala = Settings.FarbeVSkala;
  inputs.Colours.FarbeASkala = Settings.FarbeASkala;
  inputs.Colours.FarbeCursor = Settings.FarbeCursor;
  const ChartSetupResult result =
      ::SetupChart(*XYChart, Scales, inputs, FScaleCodeA, FRangeChanged);
  StromKPunkt->SetFormat(result.StromKPunkt);
  SpannungKPunkt->SetFormat(result.SpannungKPunkt);
  GatespannungKpunkt->SetFormat(result.GatespannungKpunkt);
}

// The exit procedure.
void TFoKT480::ProgramEnd() {
  if (Env().ProgramEnding) {
    return;
  }
  if (Family->ShotShown() && !Family->SeriesSaved() && !Settings.EndeOhneSpeichern &&
      !AskYesNo(Translate(QStringLiteral("Beenden ohne Speichern ?")))) {
    return;
  }
  Env().ProgramEnding = true;
  CloseHS4();
  // Every timer stops: none of their handlers may touch the instruments from here on.
  for (QTimer* timer : {ADCTimer, Progtimer, ParamTimer, Startuptimer, InputTimer}) {
    timer->stop();
    timer->disconnect(this);
  }
  DelayMs(500);
  Link->ClosePort();
  CollectSettings();
  Settings.WriteAtExit(HS4().Settings);
  IniClose();
  close();
}

void TFoKT480::CollectSettings() {
  for (int nn = 0; nn < ProgramSettings::kSeriesCount; ++nn) {
    Settings.Name[nn] = XYChart->SeriesTitle(nn);
    Settings.Farbe[nn] = XYChart->SeriesColor(nn);
  }
  Settings.UseCursor = usecursor->isChecked();
  Settings.Betriebsart = ModeIndex();
  Settings.Automatik_autoinc = Autoinc_A->isChecked();
  Settings.Automatik_IncWert = EditIncwert_A->value();
  Settings.Automatik_StartWert = EditStartwert_A->value();
  Settings.Automatik_MaxStrom = EditMaxStrom_A->value();
  Settings.Transfer_IncWert = EditIncwert_T->value();
  Settings.Transfer_StartWert = EditStartwert_T->value();
  Settings.Transfer_MaxStrom = EditMaxStrom_T->value();
  Settings.Transfer_Spannung = EditSpannung_T->value();
  Settings.MessbereichV = FRangeV;
  Settings.AutoTraceInc = Family->FamilyMode();
}

void TFoKT480::closeEvent(QCloseEvent* event) {
  // The exit procedure is the only way out: it asks about unsaved curves and stores the
  // settings.
  if (!Env().ProgramEnding) {
    event->ignore();
    return;
  }
  IniWriteFormBounds(QStringLiteral("FoKT480"), geometry());
  event->accept();
  emit ProgramEnded();
}

void TFoKT480::FallBackToManualOperation() {
  EditBetriebsart->setCurrentIndex(0);
}

void TFoKT480::ShowEchoedParameters(qint32 durationUs, qint32 gateCurrentMa, double gateVoltage,
                                    double loadCurrent) {
  editLastdauer->setValue(durationUs);
  EditGateStrom->setValue(gateCurrentMa);
  EditGateSpannung->setValue(gateVoltage);
  editlaststrom->setValue(loadCurrent);
}

void TFoKT480::TakeOverCurrentRange(qint32 index) {
  FRangeA = index;
  FRangeChanged = true;
}

QString TFoKT480::GateVoltageText() const {
  return EditGateSpannung->text();
}

QString TFoKT480::SetVoltageText() const {
  return EditSpannung_T->text();
}

bool TFoKT480::Schussanzeige(int mode) const {
  switch (mode) {
    case 0:
      return Settings.Schussanzeige_manuell;
    case 1:
      return Settings.Schussanzeige_oc;
    case 2:
      return Settings.Schussanzeige_tc;
    default:
      return false;
  }
}

// Functions that later stages of the program provide. Until then the operator is told, and
// nothing is reported as done: a series that was not written is not marked saved.
void TFoKT480::ReportUnavailable(const QString& function, bool isError) {
  const QString text =
      Translate(function) + Translate(QStringLiteral(" ist noch nicht verfügbar."));
  if (isError) {
    ShowError(text);
  } else {
    NoticeReporter(text);
  }
}

bool TFoKT480::SaveSeriesText() {
  ReportUnavailable(QStringLiteral("Das Speichern der Messreihe"), true);
  return false;
}

bool TFoKT480::SaveSeriesPictures() {
  ReportUnavailable(QStringLiteral("Das Speichern der Kennlinienbilder"), true);
  return false;
}

void TFoKT480::SaveSeriesWithDialog() {
  if (SaveSeriesText() && SaveSeriesPictures()) {
    Family->SetSeriesSaved(true);
  }
}

void TFoKT480::SaveStoredCurve(int /*n*/) {
  ReportUnavailable(QStringLiteral("Das Speichern der Kennlinie"), true);
}

void TFoKT480::PrintCurves() {
  ReportUnavailable(QStringLiteral("Das Drucken der Kennlinien"), false);
}

void TFoKT480::ApplyScopeSetup() {
  ReportUnavailable(QStringLiteral("Das Oszilloskop-Setup"), false);
}
