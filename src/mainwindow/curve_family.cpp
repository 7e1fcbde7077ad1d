/*
 * Builds the "Messreihe" group and the chart's pop-up menu, and keeps the curve list in step with
 * the chart: list row k always shows chart series k + 1, so row 0 is SerieKennwerte and rows 1 ...
 * 16 are curves 1 ... 16. Which curves hold data is kept as a bitmask, and FCurveNo drives the
 * number proposed for the next curve. The handlers for the spin box, the list and the title field
 * return early while the owner's Updating flag is set. They also set that flag themselves through
 * UpdatingScope, so the signals their own control changes emit do not call them again. StoreCurve
 * asks the trace dialog for a number and title, then copies the characteristic points into that
 * curve.
 */
#include "mainwindow/curve_family.h"

#include "dialogkit/input_dialogs.h"
#include "dialogkit/translator.h"
#include "instruments/shot_record.h"
#include "mainwindow/arrow_indicator.h"
#include "mainwindow/curve_chart.h"
#include "mainwindow/trace_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// Bit n for curves 1 ... 16 and 0 for anything else, so bit 0 is never used. For example,
// curveBit(3) is 8, while curveBit(0) and curveBit(17) are 0, which makes IsStored(0) false.
constexpr quint32 curveBit(int n) {
  return n >= 1 && n <= CurveChart::kCurveCount ? (1u << n) : 0u;
}

// Sets the window's re-entry guard and clears it on every way out.
class UpdatingScope {
 public:
  // The destructor sets the flag to false rather than restoring its earlier value.
  // InitializeCurves saves and restores the flag by hand for that reason.
  explicit UpdatingScope(CurveFamilyOwner& owner) : m_owner(owner) { m_owner.SetUpdating(true); }
  ~UpdatingScope() { m_owner.SetUpdating(false); }
  UpdatingScope(const UpdatingScope&) = delete;
  UpdatingScope& operator=(const UpdatingScope&) = delete;

 private:
  CurveFamilyOwner& m_owner;
};

QLabel* namedLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

// The order matters: fillList needs ChartListBox1, and the lambda below needs PopupMenu.
// SeriesChanged keeps a list item's text and tick in step with edits made on the chart.
CurveFamily::CurveFamily(CurveChart& chart, CurveFamilyOwner& owner, QWidget* parent)
    : QGroupBox(QStringLiteral("Messreihe"), parent), m_chart(chart), m_owner(owner) {
  setObjectName(QStringLiteral("Messreihe"));
  buildControls();
  buildPopupMenu();
  fillList();
  connect(&m_chart, &CurveChart::SeriesChanged, this, &CurveFamily::refreshItem);
  connect(&m_chart, &CurveChart::PopupMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu->popup(pos); });
}

void CurveFamily::buildControls() {
  testpfad = new QLineEdit(this);
  testpfad->setObjectName(QStringLiteral("testpfad"));
  testpfadButton = new QToolButton(this);
  testpfadButton->setObjectName(QStringLiteral("testpfadButton"));
  testpfadButton->setText(QStringLiteral("..."));
  connect(testpfadButton, &QToolButton::clicked, this, &CurveFamily::TestpfadButtonClicked);

  editTestname = new QLineEdit(this);
  editTestname->setObjectName(QStringLiteral("editTestname"));
  editTestname->setToolTip(QStringLiteral("Bezeichnung der Messreihe"));

  KLSchar = new QCheckBox(QStringLiteral("Kennlinienschar"), this);
  KLSchar->setObjectName(QStringLiteral("KLSchar"));
  KLSchar->setToolTip(QStringLiteral("Kennlinienschar aktivieren"));

  EditKennlinienNr = new QSpinBox(this);
  EditKennlinienNr->setObjectName(QStringLiteral("EditKennlinienNr"));
  // The value n selects list row n and the title of series n + 1. A value of 0 therefore points at
  // SerieKennwerte, which can never be stored or deleted.
  EditKennlinienNr->setRange(0, CurveChart::kCurveCount);
  EditKennlinienNr->setValue(1);
  EditKennlinienNr->setToolTip(QStringLiteral("Index der Kennlinie"));

  EditKennlinientitle = new QLineEdit(this);
  EditKennlinientitle->setObjectName(QStringLiteral("EditKennlinientitle"));
  EditKennlinientitle->setToolTip(QStringLiteral("Bezeichnung der Kennlinie"));

  ChartListBox1 = new QListWidget(this);
  ChartListBox1->setObjectName(QStringLiteral("ChartListBox1"));
  ChartListBox1->setToolTip(QStringLiteral("Übersicht über die gespeicherten Kennlinien"));
  ChartListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ChartListBox1->setDragDropMode(QAbstractItemView::NoDragDrop);
  ChartListBox1->setUniformItemSizes(true);

  Datenloeschen = new QToolButton(this);
  Datenloeschen->setObjectName(QStringLiteral("Datenloeschen"));
  Datenloeschen->setText(QStringLiteral("Daten"));
  Datenloeschen->setToolTip(QStringLiteral("Aktuelle Kennlinie löschen"));
  Datenloeschen->setAutoRaise(true);
  // Both buttons stay disabled until StoreCurve stores a curve.
  Datenloeschen->setEnabled(false);

  NeueMessreihe = new QToolButton(this);
  NeueMessreihe->setObjectName(QStringLiteral("NeueMessreihe"));
  NeueMessreihe->setText(QStringLiteral("neu"));
  NeueMessreihe->setToolTip(QStringLiteral("Neue Messreihe beginnen (löscht alle Daten)"));
  NeueMessreihe->setAutoRaise(true);
  NeueMessreihe->setEnabled(false);

  Schussbild = new QCheckBox(QStringLiteral("Schussbild"), this);
  Schussbild->setObjectName(QStringLiteral("Schussbild"));
  Schussbild->setToolTip(QStringLiteral("Anzeige des akt. Schussbildes aktivieren/deaktivieren"));
  Schussbild->setChecked(true);

  auto* path = new QHBoxLayout;
  path->setSpacing(0);
  path->addWidget(testpfad, 1);
  path->addWidget(testpfadButton);

  auto* grid = new QGridLayout(this);
  grid->addWidget(namedLabel(QStringLiteral("Pfad"), QStringLiteral("LabelPfad"), this), 0, 0);
  grid->addLayout(path, 0, 1, 1, 3);
  grid->addWidget(namedLabel(QStringLiteral("Test"), QStringLiteral("LabelTest"), this), 1, 0);
  grid->addWidget(editTestname, 1, 1, 1, 3);
  grid->addWidget(KLSchar, 2, 0, 1, 2);
  grid->addWidget(EditKennlinienNr, 2, 2);
  grid->addWidget(Schussbild, 2, 3);
  grid->addWidget(EditKennlinientitle, 3, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Datenloeschen);
  buttons->addWidget(NeueMessreihe);
  buttons->addStretch();
  grid->addLayout(buttons, 4, 0, 1, 4);
  grid->addWidget(ChartListBox1, 5, 0, 1, 4);
  grid->setRowStretch(5, 1);
  grid->setColumnStretch(1, 1);

  connect(EditKennlinienNr, &QSpinBox::valueChanged, this, &CurveFamily::EditKennlinienNrChange);
  connect(EditKennlinientitle, &QLineEdit::textChanged, this,
          &CurveFamily::EditKennlinientitleChange);
  connect(ChartListBox1, &QListWidget::itemClicked, this, &CurveFamily::ChartListBox1Click);
  // A click and a row change reach the same handler. When setCurrentRow is called from inside a
  // guarded handler, the call arrives here and returns at once.
  connect(ChartListBox1, &QListWidget::currentRowChanged, this, &CurveFamily::ChartListBox1Click);
  connect(ChartListBox1, &QListWidget::itemChanged, this, &CurveFamily::listItemChanged);
  connect(KLSchar, &QCheckBox::toggled, this, &CurveFamily::KLScharChange);
  connect(Schussbild, &QCheckBox::toggled, this, &CurveFamily::SchussbildChange);
  connect(Datenloeschen, &QToolButton::clicked, this, &CurveFamily::DatenloeschenClick);
  connect(NeueMessreihe, &QToolButton::clicked, this, &CurveFamily::NeueMessreiheClick);
}

void CurveFamily::buildPopupMenu() {
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu1"));
  // The texts are read as UTF-8 because some contain umlauts.
  auto add = [this](const char* text, const char* name) {
    QAction* action = PopupMenu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  Speichern1 = add("Kennlinie speichern", "Speichern1");
  PopupMenu->addSeparator();
  Kennlinie1 = add("Kennlinie löschen", "Kennlinie1");
  PopupMenu->addSeparator();
  Grafiksetup1 = add("Grafik Setup", "Grafiksetup1");
  Legende1 = add("Legende ein/aus", "Legende1");
  PopupMenu->addSeparator();
  IniDatei1 = add("Ini-Datei", "IniDatei1");
  // Saving is enabled only by KLScharChange, and only while family mode is on.
  Speichern1->setEnabled(false);
  connect(Speichern1, &QAction::triggered, this, &CurveFamily::Speichern1Click);
  connect(Kennlinie1, &QAction::triggered, this, &CurveFamily::Kennlinie1Click);
  connect(Grafiksetup1, &QAction::triggered, this, &CurveFamily::GrafikSetupRequested);
  connect(Legende1, &QAction::triggered, this, &CurveFamily::Legende1Click);
  connect(IniDatei1, &QAction::triggered, this, &CurveFamily::IniFileRequested);
}

bool CurveFamily::FamilyMode() const {
  return KLSchar->isChecked();
}

void CurveFamily::SetFamilyMode(bool on) {
  KLSchar->setChecked(on);
  KLScharChange();
}

void CurveFamily::SetSeriesFolder(const QString& folder) {
  testpfad->setText(folder);
}

void CurveFamily::SetSeriesName(const QString& name) {
  editTestname->setText(name);
}

bool CurveFamily::IsNameField(const QWidget* widget) const {
  return widget != nullptr && (widget == editTestname || widget == EditKennlinientitle);
}

bool CurveFamily::IsStored(int n) const {
  return (FStoredCurves & curveBit(n)) != 0;
}

int CurveFamily::selectedSeries() const {
  const QList<QListWidgetItem*> selected = ChartListBox1->selectedItems();
  if (selected.isEmpty()) {
    return -1;
  }
  // Converts a row to a series index: row 0 gives 1 and row 3 gives 4 (curve 3). With no selection
  // the result is -1, which callers reject.
  return ChartListBox1->row(selected.first()) + 1;
}

void CurveFamily::fillList() {
  // The blocker keeps itemChanged from reaching listItemChanged while 17 items are rebuilt for
  // series 1 ... 17. The shot series is never listed.
  const QSignalBlocker blocker(ChartListBox1);
  ChartListBox1->clear();
  for (int index = 1; index < CurveChart::kSeriesCount; ++index) {
    auto* item = new QListWidgetItem(ChartListBox1);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  }
  refreshList();
}

void CurveFamily::refreshList() {
  for (int index = 1; index < CurveChart::kSeriesCount; ++index) {
    refreshItem(index);
  }
}

// Item k shows series k + 1: its title, and whether it is shown.
void CurveFamily::refreshItem(int series) {
  QListWidgetItem* item = ChartListBox1->item(series - 1);
  // Series 0 has no row, because item(-1) is null, so changes to the shot series are ignored here.
  if (item == nullptr) {
    return;
  }
  // Without the blocker, setCheckState would fire itemChanged, which calls SetSeriesActive, which
  // emits SeriesChanged and comes back here.
  const QSignalBlocker blocker(ChartListBox1);
  item->setText(m_chart.SeriesTitle(series));
  item->setCheckState(m_chart.SeriesActive(series) ? Qt::Checked : Qt::Unchecked);
}

// A tick in the list shows or hides its series.
void CurveFamily::listItemChanged(QListWidgetItem* item) {
  const int series = ChartListBox1->row(item) + 1;
  m_chart.SetSeriesActive(series, item->checkState() == Qt::Checked);
  ChartListBox1OtherItemsChange();
}

void CurveFamily::InitializeCurves() {
  // FormCreate already holds the guard. With it set, the call to setCurveNumber below only sets
  // visibility, so the title has to be filled in explicitly.
  const bool wasUpdating = m_owner.Updating();
  m_owner.SetUpdating(true);
  ClearShotData();
  for (int n = 1; n <= CurveChart::kCurveCount; ++n) {
    m_chart.ClearSeries(CurveChart::CurveIndex(n));
    // An inactive curve is hidden and left out of the legend, but it stays listed with its tick
    // cleared.
    m_chart.SetSeriesActive(CurveChart::CurveIndex(n), false);
  }
  fillList();
  FCurveNo = 0;
  FStoredCurves = 0;
  FShotShown = false;
  FSeriesSaved = true;
  Datenloeschen->setEnabled(false);
  NeueMessreihe->setEnabled(false);
  KLScharChange();
  setCurveNumber(1);
  EditKennlinientitle->setText(m_chart.SeriesTitle(CurveChart::CurveIndex(1)));
  {
    const QSignalBlocker blocker(ChartListBox1);
    ChartListBox1->setCurrentRow(-1);
    ChartListBox1->clearSelection();
  }
  m_owner.SetUpdating(wasUpdating);
}

void CurveFamily::ShowShotPicture(const TSchuss& shot) {
  const int mode = m_owner.ModeIndex();
  // Nothing is drawn when the shot display for the present mode is turned off in the settings.
  if (!m_owner.Schussanzeige(mode)) {
    return;
  }
  if (m_owner.RangeChanged()) {
    // A current range reported since the last set-up rescales the axes before the new shot is
    // drawn onto them.
    m_owner.RunChartSetup();
  }
  try {
    m_chart.SetShotPicture(shot, m_owner.Farbeansteigend(), m_owner.Farbeabfallend());
  } catch (...) {
    // A picture that cannot be drawn must not stop the measurement.
  }
  // This is set even when drawing threw an exception, so the exit and new-series prompts still
  // treat a shot as shown.
  FShotShown = true;
  m_chart.OverA()->setVisible(shot.OverflowStrom);
  m_chart.OverV()->setVisible(shot.OverflowSpannung);
  // A queued replot merges with any other replot requested before the event loop runs.
  m_chart.replot(QCustomPlot::rpQueuedReplot);
}

void CurveFamily::ClearShotData() {
  m_chart.ClearSeries(CurveChart::kShotSeries);
  m_chart.ClearSeries(CurveChart::kPointSeries);
  m_chart.replot(QCustomPlot::rpQueuedReplot);
  FShotShown = false;
}

void CurveFamily::AddCharacteristicPoint(double x, double y) {
  m_chart.AddCharacteristicPoint(x, y);
}

void CurveFamily::StoreCurve() {
  if (!FamilyMode()) {
    return;
  }
  const int remembered = FCurveNo;
  // Proposes the curve after the last one stored, and never less than 1. After curve 3 is stored
  // the proposal is 4; with nothing stored it is 1. Cancelling puts FCurveNo back.
  FCurveNo = std::max(FCurveNo + 1, 1);

  std::unique_ptr<TFoTrace> ownTrace;
  TFoTrace* trace = m_trace;
  if (trace == nullptr) {
    // A dialog created here lives only for this call.
    ownTrace = std::make_unique<TFoTrace>(window());
    trace = ownTrace.get();
  }
  QString title;
  // A curve that already holds data keeps its title. Otherwise mode 2 proposes "Uce = <set
  // voltage> V" and the other modes propose "Ugate = <gate voltage> V"; a gate field showing 5.0
  // gives "Ugate = 5.0 V".
  if (IsStored(FCurveNo)) {
    title = m_chart.SeriesTitle(CurveChart::CurveIndex(FCurveNo));
  } else if (m_owner.ModeIndex() == 2) {
    title = Translate(QStringLiteral("Uce = ")) + m_owner.SetVoltageText() + QStringLiteral(" V");
  } else {
    title =
        Translate(QStringLiteral("Ugate = ")) + m_owner.GateVoltageText() + QStringLiteral(" V");
  }
  trace->edittracenr->setValue(FCurveNo);
  trace->SetStoredCurves(FStoredCurves);
  trace->edittracename->setText(title);
  trace->move(QCursor::pos() - QPoint(20, 20));
  if (trace->exec() != QDialog::Accepted) {
    FCurveNo = remembered;
    return;
  }

  const int n = trace->edittracenr->value();
  const QString newTitle = trace->edittracename->text();
  const int index = CurveChart::CurveIndex(n);
  FCurveNo = n;
  // The dialog's number goes through curveBit, so a number outside 1 ... 16 sets no bit.
  FStoredCurves |= curveBit(n);
  setCurveNumber(n);

  // The guard covers the rest of the method, so setText and setCurrentRow do not start the title
  // and click handlers, which would write back into the chart.
  const UpdatingScope updating(m_owner);
  EditKennlinientitle->setText(newTitle);
  Datenloeschen->setEnabled(true);
  // Row n is series n + 1, which is curve n.
  ChartListBox1->setCurrentRow(n);
  m_chart.SetSeriesTitle(index, newTitle);
  refreshList();
  m_chart.SetSeriesActive(index, true);
  m_chart.CopyCharacteristicPointsToCurve(n);
  refreshList();
  NeueMessreihe->setEnabled(true);
  // Pending events, such as the queued replot, run before the optional immediate save.
  QCoreApplication::processEvents();
  if (m_owner.SpeichernSofort()) {
    m_owner.SaveStoredCurve(n);
  }
}

void CurveFamily::setCurveNumber(int n) {
  // valueChanged fires only on a real change. When the value is already n, the handler is called
  // directly so the list selection and the title still follow it.
  if (EditKennlinienNr->value() == n) {
    EditKennlinienNrChange();
  } else {
    EditKennlinienNr->setValue(n);
  }
}

void CurveFamily::EditKennlinienNrChange() {
  // Visibility is updated even while the guard is set; everything after the check is skipped. For
  // n = 0 this selects row 0 and the title of series 1, and the delete button is disabled because
  // IsStored(0) is false.
  EditKennlinienNr->setVisible(FamilyMode());
  if (m_owner.Updating()) {
    return;
  }
  const UpdatingScope updating(m_owner);
  const int n = EditKennlinienNr->value();
  ChartListBox1->setCurrentRow(n);
  EditKennlinientitle->setText(m_chart.SeriesTitle(n + 1));
  Datenloeschen->setEnabled(IsStored(n));
}

void CurveFamily::ChartListBox1Click() {
  if (m_owner.Updating()) {
    return;
  }
  const int series = selectedSeries();
  if (series < 1) {
    return;
  }
  const UpdatingScope updating(m_owner);
  EditKennlinientitle->setText(m_chart.SeriesTitle(series));
  // Row 2 gives series 3 and spin value 2. Because the guard is set, the spin box handler only
  // adjusts visibility.
  EditKennlinienNr->setValue(series - 1);
}

void CurveFamily::EditKennlinientitleChange() {
  if (!FamilyMode() || m_owner.Updating()) {
    return;
  }
  const UpdatingScope updating(m_owner);
  const int series = selectedSeries();
  if (series < 1) {
    return;
  }
  // Renames the selected list row's series, which may differ from the curve shown in the spin box.
  m_chart.SetSeriesTitle(series, EditKennlinientitle->text());
  refreshItem(series);
}

void CurveFamily::ChartListBox1OtherItemsChange() {
  if (!FamilyMode() || m_owner.Updating()) {
    return;
  }
  const UpdatingScope updating(m_owner);
  refreshList();
}

void CurveFamily::KLScharChange() {
  EditKennlinienNr->setVisible(FamilyMode());
  Speichern1->setEnabled(FamilyMode());
}

void CurveFamily::SchussbildChange() {
  m_chart.SetSeriesActive(CurveChart::kShotSeries, Schussbild->isChecked());
}

void CurveFamily::DatenloeschenClick() {
  if (!FamilyMode()) {
    return;
  }
  const int n = EditKennlinienNr->value();
  if (IsStored(n)) {
    // Deletes only the spin box's curve. Setting FCurveNo to n - 1 makes the next proposal n
    // again: deleting curve 3 leaves 2, so 3 is proposed.
    FStoredCurves &= ~curveBit(n);
    Datenloeschen->setEnabled(false);
    m_chart.ClearSeries(CurveChart::CurveIndex(n));
    m_chart.SetSeriesActive(CurveChart::CurveIndex(n), false);
    refreshList();
    FCurveNo = n - 1;
  }
  // Once no curve holds data, numbering starts again at 1 and starting a new series is disabled.
  if (FStoredCurves == 0) {
    FCurveNo = 0;
    NeueMessreihe->setEnabled(false);
  }
}

void CurveFamily::NeueMessreiheClick() {
  // The operator is asked only when a shot was shown, the series is unsaved and EndeOhneSpeichern
  // is off. Answering no keeps all data.
  if (FShotShown && !m_owner.EndeOhneSpeichern() && !FSeriesSaved &&
      !AskYesNo(Translate(QStringLiteral("Alle Daten löschen ?")))) {
    return;
  }
  FShotShown = false;
  FCurveNo = 0;
  ClearShotData();
  for (int n = 1; n <= CurveChart::kCurveCount; ++n) {
    m_chart.ClearSeries(CurveChart::CurveIndex(n));
  }
  FStoredCurves = 0;
  for (int n = 1; n <= CurveChart::kCurveCount; ++n) {
    m_chart.SetSeriesActive(CurveChart::CurveIndex(n), false);
  }
  refreshList();
  NeueMessreihe->setEnabled(false);
  editTestname->clear();
  // Called without the guard, so the handler runs in full: it selects row 0, shows the title of
  // series 1 and disables deleting.
  setCurveNumber(0);
  Datenloeschen->setEnabled(false);
}

void CurveFamily::Legende1Click() {
  m_chart.SetLegendVisible(!m_chart.LegendVisible());
}
