/*
 * Builds the main window's widgets and wires them to its handlers. CreateControls creates every
 * control and places it in a top strip of function buttons, a chart column (status strip, chart
 * with a hidden pause panel over it, hidden debug memo) and a fixed-width, scrollable right-hand
 * panel. It also creates the five timers with their intervals but starts none of them.
 * ConnectControls then connects the timers, buttons and fields to the window's methods, so it has
 * to run after CreateControls has filled the member pointers it reads. Small helpers in the
 * anonymous namespace name each widget and give fields of one kind the same settings.
 */
#include "dialogkit/translator.h"
#include "framelib/tcolor.h"
#include "mainwindow/curve_chart.h"
#include "mainwindow/curve_family.h"
#include "mainwindow/fokt480.h"
#include "mainwindow/number_spin_box.h"
#include "mainwindow/readout_field.h"
#include "mainwindow/status_led.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Width of the right-hand panel. The scroll area around it is this width plus the scroll bar's
// width.
constexpr int kPanelWidth = 300;
// Minimum width shared by every integer and number field, so the fields in the three parameter
// groups line up.
constexpr int kFieldWidth = 96;

// Sets the object name and returns the same pointer, so a widget is created and named in one
// expression. The style sheets below select widgets by these names (QFrame#Pausenpanel,
// QComboBox#EditBetriebsart), so renaming one breaks its styling.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QLabel* Caption(const char* name, const QString& text, QWidget* parent) {
  return Named(new QLabel(text, parent), name);
}

// The range is set before the value because a QSpinBox starts with the range 0 to 99. For example,
// EditGateStrom's initial 100 would be clamped to 99 if setValue came first. No handler is
// connected yet, so setting the value here triggers nothing.
QSpinBox* IntegerField(const char* name, int minimum, int maximum, int step, int value,
                       QWidget* parent) {
  auto* field = Named(new QSpinBox(parent), name);
  field->setRange(minimum, maximum);
  field->setSingleStep(step);
  field->setValue(value);
  field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  field->setMinimumWidth(kFieldWidth);
  return field;
}

// Same order as IntegerField, with two decimals fixed first. A QDoubleSpinBox's default maximum is
// 99.99, so EditStartwert_T's initial 100.0 needs the wider range in place before setValue.
NumberSpinBox* NumberField(const char* name, double minimum, double maximum, double step,
                           double value, QWidget* parent) {
  auto* field = Named(new NumberSpinBox(parent), name);
  field->setDecimals(2);
  field->setRange(minimum, maximum);
  field->setSingleStep(step);
  field->setValue(value);
  field->setMinimumWidth(kFieldWidth);
  return field;
}

// A strip button with the style's standard icon and its key in the tooltip. NoFocus means a click
// leaves keyboard focus where it was.
QToolButton* StripButton(const char* name, const QString& text, QStyle::StandardPixmap icon,
                         const QString& hint, QWidget* parent) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(text);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setToolTip(hint);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRaise(true);
  return button;
}

// One row of a parameter group: caption, field, unit.
void AddRow(QGridLayout* grid, QWidget* caption, QWidget* field, QLabel* unit) {
  // Appends after the grid's last row, so rows appear in the order AddRow is called. Without a
  // unit, the third column of that row stays empty.
  const int row = grid->rowCount();
  grid->addWidget(caption, row, 0);
  grid->addWidget(field, row, 1);
  if (unit != nullptr) {
    grid->addWidget(unit, row, 2);
  }
}

// Only the caption column stretches, so spare width goes to the captions while fields and units
// keep their size.
QGridLayout* ParameterGrid(QGroupBox* group) {
  auto* grid = new QGridLayout(group);
  grid->setColumnStretch(0, 1);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  return grid;
}

}  // namespace

// The order matters: XYChart must exist before the pause panel, which is its child, and before
// Family, which takes the chart by reference. All member pointers are set here and nowhere else in
// this file.
void TFoKT480::CreateControls() {
  auto* central = Named(new QWidget(this), "Hauptpanel");
  setCentralWidget(central);

  // Top strip: the functions of the keys F2 ... F5 and End.
  auto* topStrip = Named(new QFrame(central), "Oberleiste");
  topStrip->setFrameShape(QFrame::StyledPanel);
  auto* topLayout = new QHBoxLayout(topStrip);
  topLayout->setContentsMargins(4, 2, 4, 2);
  OriginalBtn = StripButton("OriginalBtn", QStringLiteral("x-t"), QStyle::SP_FileDialogDetailedView,
                            QStringLiteral("(F2) x-t-Darstellung"), topStrip);
  SaveallBtn = StripButton("SaveallBtn", QStringLiteral("Speichern"), QStyle::SP_DialogSaveButton,
                           QStringLiteral("(F3) Messreihe speichern"), topStrip);
  printallBtn = StripButton("printallBtn", QStringLiteral("Drucken"), QStyle::SP_FileIcon,
                            QStringLiteral("(F4) Kennlinien drucken"), topStrip);
  SetupBtn = StripButton("SetupBtn", QStringLiteral("Setup"), QStyle::SP_FileDialogInfoView,
                         QStringLiteral("(F5) Setup"), topStrip);
  ExitBtn = StripButton("ExitBtn", QStringLiteral("Beenden"), QStyle::SP_DialogCloseButton,
                        QStringLiteral("(End) Programm beenden"), topStrip);
  // ExitBtn is added after the stretch, so it sits alone at the right end of the strip.
  for (QToolButton* button : {OriginalBtn, SaveallBtn, printallBtn, SetupBtn}) {
    topLayout->addWidget(button);
  }
  topLayout->addStretch(1);
  topLayout->addWidget(ExitBtn);

  // Strip above the chart: status lamp, cursor switch, the last characteristic point.
  auto* chartStrip = Named(new QFrame(central), "Chartleiste");
  auto* chartStripLayout = new QHBoxLayout(chartStrip);
  chartStripLayout->setContentsMargins(4, 2, 4, 2);
  StatusLed = Named(new StatusLamp(chartStrip), "StatusLed");
  StatusLed->setText(QStringLiteral("Start"));
  StatusLed->setToolTip(QStringLiteral("Start/Stop mit Leertaste"));
  usecursor = Named(new QCheckBox(QStringLiteral("&Cursor"), chartStrip), "usecursor");
  usecursor->setChecked(true);
  usecursor->setFocusPolicy(Qt::NoFocus);
  StromKPunkt = Named(new ReadoutField(chartStrip), "StromKPunkt");
  SpannungKPunkt = Named(new ReadoutField(chartStrip), "SpannungKPunkt");
  GatespannungKpunkt = Named(new ReadoutField(chartStrip), "GatespannungKpunkt");
  chartStripLayout->addWidget(StatusLed);
  chartStripLayout->addSpacing(12);
  chartStripLayout->addWidget(usecursor);
  chartStripLayout->addStretch(1);
  // Captions and fields are paired by index, so these two arrays must keep the same length and
  // order.
  const std::array<std::pair<const char*, QString>, 3> pointLabels = {
      std::pair{"LabelStromKPunkt", QStringLiteral("I<sub>F</sub>")},
      std::pair{"LabelSpannungKPunkt", QStringLiteral("V<sub>F</sub>")},
      std::pair{"LabelGatespannungKpunkt", QStringLiteral("V<sub>g</sub>")}};
  const std::array<ReadoutField*, 3> pointFields = {StromKPunkt, SpannungKPunkt,
                                                    GatespannungKpunkt};
  for (std::size_t i = 0; i < pointFields.size(); ++i) {
    auto* label = Caption(pointLabels[i].first, pointLabels[i].second, chartStrip);
    label->setTextFormat(Qt::RichText);
    chartStripLayout->addWidget(label);
    pointFields[i]->setFixedWidth(100);
    chartStripLayout->addWidget(pointFields[i]);
    chartStripLayout->addSpacing(8);
  }

  // The chart with the pause panel over it, and the debug memo below.
  XYChart = Named(new CurveChart(central), "XYChart");
  // StrongFocus lets the chart take keyboard focus by click or tab. The event filter then passes
  // its events to the window's eventFilter before the chart sees them.
  XYChart->setFocusPolicy(Qt::StrongFocus);
  XYChart->setMinimumSize(480, 360);
  XYChart->installEventFilter(this);

  // The pause panel is a child of the chart and in no layout, so it floats over the curves. Its
  // size and place come only from PlacePausePanel, and it starts hidden.
  Pausenpanel = Named(new QFrame(XYChart), "Pausenpanel");
  Pausenpanel->setFrameShape(QFrame::Box);
  Pausenpanel->setLineWidth(2);
  // Fills the background so the curves do not show through the panel.
  Pausenpanel->setAutoFillBackground(true);
  Pausenpanel->setStyleSheet(
      QStringLiteral("QFrame#Pausenpanel { background: #FFFFE1; border: 2px solid #B00000; "
                     "border-radius: 6px; }"));
  auto* pauseLayout = new QVBoxLayout(Pausenpanel);
  PausenpanelCaption = Caption(
      "PausenpanelCaption", QStringLiteral("<P align=\"center\">Unterbrechung</P>"), Pausenpanel);
  PausenpanelCaption->setTextFormat(Qt::RichText);
  QFont captionFont = PausenpanelCaption->font();
  captionFont.setBold(true);
  // The caption is drawn at 1.6 times the label's own point size.
  captionFont.setPointSizeF(captionFont.pointSizeF() * 1.6);
  PausenpanelCaption->setFont(captionFont);
  PausenpanelCaption->setStyleSheet(QStringLiteral("color: #B00000;"));
  PausenpanelText = Caption("PausenpanelText",
                            QStringLiteral("<P align=\"center\"><FONT size=\"18\"></P>Messreihe "
                                           "durch betätigen der [Pause]-Taste fortsetzen</FONT>"),
                            Pausenpanel);
  PausenpanelText->setTextFormat(Qt::RichText);
  PausenpanelText->setWordWrap(true);
  PausenpanelText->setAlignment(Qt::AlignCenter);
  pauseLayout->addWidget(PausenpanelCaption);
  pauseLayout->addWidget(PausenpanelText);
  Pausenpanel->hide();

  // The memo is read-only and created hidden. Its height is capped at 160 px, so when it is shown
  // it takes that much at most from the chart below.
  Debugmemo = Named(new QPlainTextEdit(central), "Debugmemo");
  Debugmemo->setReadOnly(true);
  Debugmemo->setMaximumHeight(160);
  Debugmemo->setFont(QFont(QStringLiteral("Monospace")));
  Debugmemo->hide();

  // Right-hand panel: operating mode, pulse parameters, the two series groups, the curve
  // family.
  auto* panel = Named(new QWidget(central), "Bedienpanel");
  panel->setFixedWidth(kPanelWidth);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(0, 0, 0, 0);

  // The item order fixes the index that currentIndexChanged hands to EditBetriebsartChange.
  // Reordering the items changes which index stands for which mode.
  EditBetriebsart = Named(new QComboBox(panel), "EditBetriebsart");
  EditBetriebsart->addItems({QStringLiteral("manueller Betrieb"),
                             QStringLiteral("output characteristics"),
                             QStringLiteral("transfer characteristics")});
  EditBetriebsart->setStyleSheet(QStringLiteral(
      "QComboBox#EditBetriebsart { background: #00FF00; color: black; font-weight: bold; "
      "padding: 3px 6px; }"));
  panelLayout->addWidget(EditBetriebsart);

  Betriebsparameter =
      Named(new QGroupBox(QStringLiteral("Betriebsparameter"), panel), "Betriebsparameter");
  auto* pulseGrid = ParameterGrid(Betriebsparameter);
  // Arguments are minimum, maximum, step and initial value. Gate current runs 1 to 500 in steps of
  // 1, starting at 100.
  EditGateStrom = IntegerField("EditGateStrom", 1, 500, 1, 100, Betriebsparameter);
  EditGateSpannung = NumberField("EditGateSpannung", 1.0, 20.0, 0.1, 1.0, Betriebsparameter);
  editlaststrom = NumberField("editlaststrom", 1.0, 5000.0, 0.1, 10.0, Betriebsparameter);
  editLastdauer = IntegerField("editLastdauer", 100, 5000, 10, 100, Betriebsparameter);
  // The voltage range box has its own event filter, so the window's eventFilter also receives its
  // events.
  MessbereichV = Named(new QComboBox(Betriebsparameter), "MessbereichV");
  MessbereichV->addItems({QStringLiteral("2 V"), QStringLiteral("4 V"), QStringLiteral("10 V"),
                          QStringLiteral("20 V")});
  MessbereichV->setToolTip(QStringLiteral("Messbereich Spannung einstellen"));
  MessbereichV->installEventFilter(this);
  // The rise-time field and both of its labels are kept as members, unlike the other captions,
  // which are reachable afterwards only by their object names.
  EditAnstieg = IntegerField("EditAnstieg", 100, 5000, 10, 100, Betriebsparameter);
  LabelAnstieg = Caption("LabelAnstieg", QStringLiteral("Anstiegszeit"), Betriebsparameter);
  LabelAnstiegUnit = Caption("LabelAnstiegUnit", QStringLiteral("µs"), Betriebsparameter);
  loeschenbeimstart = Named(new QCheckBox(QStringLiteral("Löschen beim Start"), Betriebsparameter),
                            "loeschenbeimstart");
  loeschenbeimstart->setChecked(true);
  AddRow(pulseGrid, Caption("LabelGateStrom", QStringLiteral("Gatestrom"), Betriebsparameter),
         EditGateStrom, Caption("LabelGateStromUnit", QStringLiteral("mA"), Betriebsparameter));
  AddRow(pulseGrid, Caption("LabelGateSpannung", QStringLiteral("Gatespannung"), Betriebsparameter),
         EditGateSpannung,
         Caption("LabelGateSpannungUnit", QStringLiteral("V"), Betriebsparameter));
  AddRow(pulseGrid, Caption("LabelLaststrom", QStringLiteral("Laststrom"), Betriebsparameter),
         editlaststrom, Caption("LabelLaststromUnit", QStringLiteral("A"), Betriebsparameter));
  AddRow(pulseGrid, Caption("LabelLastdauer", QStringLiteral("Lastdauer"), Betriebsparameter),
         editLastdauer, Caption("LabelLastdauerUnit", QStringLiteral("µs"), Betriebsparameter));
  AddRow(pulseGrid, LabelAnstieg, EditAnstieg, LabelAnstiegUnit);
  AddRow(pulseGrid, Caption("LabelMessbereichV", QStringLiteral("Messbereich"), Betriebsparameter),
         MessbereichV, nullptr);
  // The checkbox takes a new row of its own and spans all three columns.
  pulseGrid->addWidget(loeschenbeimstart, pulseGrid->rowCount(), 0, 1, 3);
  panelLayout->addWidget(Betriebsparameter);

  OutputGroup =
      Named(new QGroupBox(QStringLiteral("output characteristics"), panel), "OutputGroup");
  auto* outputGrid = ParameterGrid(OutputGroup);
  EditStartwert_A = NumberField("EditStartwert_A", 1.0, 5000.0, 0.1, 10.0, OutputGroup);
  Autoinc_A = Named(new QCheckBox(QStringLiteral("&Incremet"), OutputGroup), "Autoinc_A");
  Autoinc_A->setToolTip(QStringLiteral("Laststromänderung pro Schuss aktivieren"));
  EditIncwert_A = NumberField("EditIncwert_A", 1.0, 5000.0, 1.0, 10.0, OutputGroup);
  EditIncwert_A->setToolTip(QStringLiteral("Verstellwert pro Schuss im Automatikbetrieb"));
  EditMaxStrom_A = NumberField("EditMaxStrom_A", 1.0, 5000.0, 1.0, 10.0, OutputGroup);
  EditMaxStrom_A->setToolTip(QStringLiteral("Maximaler Laststrom im Automatikbetrieb"));
  AddRow(outputGrid, Caption("LabelStartwert_A", QStringLiteral("Basiswert"), OutputGroup),
         EditStartwert_A, Caption("LabelStartwert_AUnit", QStringLiteral("A"), OutputGroup));
  AddRow(outputGrid, Autoinc_A, EditIncwert_A,
         Caption("LabelIncwert_AUnit", QStringLiteral("A"), OutputGroup));
  AddRow(outputGrid, Caption("LabelMaxStrom_A", QStringLiteral("Max-Strom"), OutputGroup),
         EditMaxStrom_A, Caption("LabelMaxStrom_AUnit", QStringLiteral("A"), OutputGroup));
  panelLayout->addWidget(OutputGroup);

  TransferGroup =
      Named(new QGroupBox(QStringLiteral("transfer characteristics"), panel), "TransferGroup");
  auto* transferGrid = ParameterGrid(TransferGroup);
  EditSpannung_T = NumberField("EditSpannung_T", 1.0, 20.0, 0.1, 1.0, TransferGroup);
  EditStartwert_T = NumberField("EditStartwert_T", 1.0, 5000.0, 0.1, 100.0, TransferGroup);
  EditIncwert_T = NumberField("EditIncwert_T", 1.0, 500.0, 1.0, 5.0, TransferGroup);
  EditMaxStrom_T = NumberField("EditMaxStrom_T", 10.0, 5000.0, 1.0, 400.0, TransferGroup);
  AddRow(transferGrid, Caption("LabelSpannung_T", QStringLiteral("Sollspannung"), TransferGroup),
         EditSpannung_T, Caption("LabelSpannung_TUnit", QStringLiteral("V"), TransferGroup));
  AddRow(transferGrid, Caption("LabelStartwert_T", QStringLiteral("Basiswert"), TransferGroup),
         EditStartwert_T, Caption("LabelStartwert_TUnit", QStringLiteral("A"), TransferGroup));
  AddRow(transferGrid, Caption("LabelIncwert_T", QStringLiteral("Increment"), TransferGroup),
         EditIncwert_T, Caption("LabelIncwert_TUnit", QStringLiteral("A"), TransferGroup));
  AddRow(transferGrid, Caption("LabelMaxStrom_T", QStringLiteral("Max-Strom"), TransferGroup),
         EditMaxStrom_T, Caption("LabelMaxStrom_TUnit", QStringLiteral("A"), TransferGroup));
  panelLayout->addWidget(TransferGroup);

  // Family gets the chart and the window as its CurveFamilyOwner. Stretch 1 gives it whatever
  // height the panel has left after the groups above it.
  Family = new CurveFamily(*XYChart, *this, panel);
  panelLayout->addWidget(Family, 1);

  // The window's layout: strip on top, chart column on the left, panel on the right.
  auto* chartColumn = new QVBoxLayout;
  chartColumn->setSpacing(2);
  chartColumn->addWidget(chartStrip);
  chartColumn->addWidget(XYChart, 1);
  chartColumn->addWidget(Debugmemo);
  // On a small screen the panel scrolls rather than pushing the window past the bottom edge; its
  // scroll bar has a place of its own.
  auto* panelScroller = Named(new QScrollArea(central), "Bedienpanelscroller");
  panelScroller->setFrameShape(QFrame::NoFrame);
  panelScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  panelScroller->setWidgetResizable(true);
  panelScroller->setWidget(panel);
  // The fixed width is the panel plus the style's scroll bar width, for example 300 + 16 = 316 px
  // with a 16 px bar. The vertical bar therefore never covers the panel, and the horizontal bar is
  // switched off.
  panelScroller->setFixedWidth(kPanelWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  auto* body = new QHBoxLayout;
  body->addLayout(chartColumn, 1);
  body->addWidget(panelScroller);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(4);
  outer->addWidget(topStrip);
  outer->addLayout(body, 1);

  // Timers. InputTimer is part of the window but never started.
  ADCTimer = Named(new QTimer(this), "ADCTimer");
  ADCTimer->setInterval(55);
  Progtimer = Named(new QTimer(this), "Progtimer");
  Progtimer->setInterval(200);
  ParamTimer = Named(new QTimer(this), "ParamTimer");
  ParamTimer->setInterval(500);
  Startuptimer = Named(new QTimer(this), "Startuptimer");
  Startuptimer->setInterval(1000);
  // Single-shot, so start-up runs once per start of the timer.
  Startuptimer->setSingleShot(true);
  InputTimer = Named(new QTimer(this), "InputTimer");
  InputTimer->setInterval(20);
}

// Connects only after every control exists and has its initial value, so the initial setValue and
// addItems calls in CreateControls did not reach these handlers.
void TFoKT480::ConnectControls() {
  connect(ADCTimer, &QTimer::timeout, this, &TFoKT480::ADCTimerTimer);
  connect(Progtimer, &QTimer::timeout, this, &TFoKT480::ProgtimerTimer);
  connect(ParamTimer, &QTimer::timeout, this, &TFoKT480::ParamTimerTimer);
  connect(Startuptimer, &QTimer::timeout, this, &TFoKT480::StartuptimerTimer);

  // These two buttons go straight to their methods. The three below go through lambdas so KeyTrace
  // runs first.
  connect(OriginalBtn, &QToolButton::clicked, this, &TFoKT480::ToggleRawWindow);
  connect(SaveallBtn, &QToolButton::clicked, this, &TFoKT480::SaveSeriesWithDialog);
  // The buttons do what their keys do, trace included.
  connect(printallBtn, &QToolButton::clicked, this, [this] {
    KeyTrace(QStringLiteral("Drucken"));
    PrintCurves();
  });
  connect(SetupBtn, &QToolButton::clicked, this, [this] {
    KeyTrace(QStringLiteral("Setup"));
    ApplyScopeSetup();
  });
  connect(ExitBtn, &QToolButton::clicked, this, [this] {
    KeyTrace(QStringLiteral("Progend"));
    ProgramEnd();
  });
  connect(StatusLed, &StatusLamp::clicked, this, &TFoKT480::StatusLedClick);

  // currentIndexChanged also fires when the code itself changes the index, not only on operator
  // input.
  connect(EditBetriebsart, &QComboBox::currentIndexChanged, this, &TFoKT480::EditBetriebsartChange);
  connect(MessbereichV, &QComboBox::currentIndexChanged, this, &TFoKT480::MessbereichVChange);
  // Five fields share Editchange. Integer and double boxes get separate loops because their
  // valueChanged signals carry int and double respectively, and connect needs the matching member
  // pointer.
  for (QSpinBox* field : {EditGateStrom, editLastdauer, EditAnstieg}) {
    connect(field, &QSpinBox::valueChanged, this, &TFoKT480::Editchange);
  }
  for (QDoubleSpinBox* field : {EditGateSpannung, editlaststrom}) {
    connect(field, &QDoubleSpinBox::valueChanged, this, &TFoKT480::Editchange);
  }
  // Both series' base-value fields share one handler.
  for (QDoubleSpinBox* field : {EditStartwert_A, EditStartwert_T}) {
    connect(field, &QDoubleSpinBox::valueChanged, this, &TFoKT480::EditStartwertChange);
  }
  connect(EditSpannung_T, &QDoubleSpinBox::valueChanged, this, &TFoKT480::EditSpannung_TChange);
  // With FUpdating set, the window is changing the box itself and the setting is left alone. Only
  // an operator's toggle updates Settings.Autoloeschen and writes it at once.
  connect(loeschenbeimstart, &QCheckBox::toggled, this, [this](bool checked) {
    if (!FUpdating) {
      Settings.Autoloeschen = checked;
      Settings.WriteAutoloeschen();
    }
  });

  // Each of these three requests from the family panel only reports that the function is
  // unavailable. The false argument marks the report as not an error.
  connect(Family, &CurveFamily::TestpfadButtonClicked, this,
          [this] { ReportUnavailable(QStringLiteral("Die Wahl des Datenordners"), false); });
  connect(Family, &CurveFamily::GrafikSetupRequested, this,
          [this] { ReportUnavailable(QStringLiteral("Das Grafik-Setup"), false); });
  connect(Family, &CurveFamily::IniFileRequested, this,
          [this] { ReportUnavailable(QStringLiteral("Der Parametereditor"), false); });
}

// The panel is at most 420 px wide and 20 px narrower than the chart, 150 px high, and centred on
// the chart's present size. A 600×400 chart gives a 420×150 panel at (90, 125); a 300 px wide
// chart gives a 280 px panel at x = 10. raise keeps it above the chart's other children.
void TFoKT480::PlacePausePanel() {
  const QSize size(std::min(420, XYChart->width() - 20), 150);
  Pausenpanel->resize(size);
  Pausenpanel->move((XYChart->width() - size.width()) / 2, (XYChart->height() - size.height()) / 2);
  Pausenpanel->raise();
}
