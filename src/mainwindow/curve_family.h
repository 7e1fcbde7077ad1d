#pragma once

#include "framelib/tcolor.h"

#include <QGroupBox>
#include <QString>
#include <QtGlobal>

class CurveChart;
class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QSpinBox;
class QToolButton;
class TFoTrace;
class TSchuss;

// What the curve family needs from the main window.
class CurveFamilyOwner {
 public:
  virtual ~CurveFamilyOwner() = default;
  // Operating mode: 0 manual operation, 1 output, 2 transfer characteristics.
  virtual int ModeIndex() const = 0;
  // The texts shown in EditGateSpannung and EditSpannung_T (for the proposed curve title).
  virtual QString GateVoltageText() const = 0;
  virtual QString SetVoltageText() const = 0;
  // Runs the chart set-up (scales and colours) with the window's present state; it takes over
  // a changed current range and clears FRangeChanged.
  virtual void RunChartSetup() = 0;
  // FRangeChanged: the head has reported another current range since the last chart set-up.
  virtual bool RangeChanged() const = 0;
  // FUpdating, the window's re-entry guard: set while the window itself changes controls, so
  // that the change handlers of the curve controls do nothing.
  virtual bool Updating() const = 0;
  virtual void SetUpdating(bool on) = 0;
  // Settings: SpeichernSofort, EndeOhneSpeichern, Schussanzeige_manuell / _oc / _tc (by mode),
  // Farbeansteigend and Farbeabfallend.
  virtual bool SpeichernSofort() const = 0;
  virtual bool EndeOhneSpeichern() const = 0;
  virtual bool Schussanzeige(int mode) const = 0;
  virtual TColor Farbeansteigend() const = 0;
  virtual TColor Farbeabfallend() const = 0;
  // With SpeichernSofort on, a curve just stored is saved at once: its picture, then its text
  // file.
  virtual void SaveStoredCurve(int n) = 0;
};

// The "Messreihe" group of the main window: series folder and name, family mode, the selected
// curve's number and title, the curve list and the delete / new-series buttons, and the
// curve-family state of the window. It works on the window's chart; the re-entry guard
// FUpdating is the window's, asked for through the owner.
class CurveFamily : public QGroupBox {
  Q_OBJECT

 public:
  CurveFamily(CurveChart& chart, CurveFamilyOwner& owner, QWidget* parent = nullptr);

  // The trace window that asks for number and title of a curve to store (created by the
  // program entry). Without one, StoreCurve creates its own for each call.
  void SetTraceWindow(TFoTrace* trace) { m_trace = trace; }

  // State at window creation, after the settings (titles, colours, family mode) are applied:
  // shot data cleared, list filled with series 1 ... 17, curves emptied and inactive, no curve
  // stored, FSeriesSaved set, curve number 1 with the title of curve 1 and no list item
  // selected.
  void InitializeCurves();

  // Operations of the window.
  void ShowShotPicture(const TSchuss& shot);
  void ClearShotData();
  void StoreCurve();
  // The measurement cycle's characteristic point.
  void AddCharacteristicPoint(double x, double y);

  // Family mode (KLSchar): curves are stored, selected and deleted only while it is on.
  bool FamilyMode() const;
  void SetFamilyMode(bool on);
  bool IsStored(int n) const;
  // FCurveNo: the curve stored last (or the one before the one deleted last); 0 for none.
  int CurveNo() const { return FCurveNo; }
  // FStoredCurves: bit n set when curve n (1 ... 16) holds data.
  quint32 StoredCurves() const { return FStoredCurves; }
  // FShotShown: a shot picture was drawn since the chart was last cleared.
  bool ShotShown() const { return FShotShown; }
  // FSeriesSaved: the series was saved after the last shot.
  bool SeriesSaved() const { return FSeriesSaved; }
  void SetSeriesSaved(bool saved) { FSeriesSaved = saved; }

  // Folder and name of the series (testpfad, editTestname).
  void SetSeriesFolder(const QString& folder);
  void SetSeriesName(const QString& name);
  // The two fields the operator types names into, where Space must not move the focus.
  bool IsNameField(const QWidget* widget) const;

 signals:
  void TestpfadButtonClicked();
  void GrafikSetupRequested();
  void IniFileRequested();

 private:
  friend class CurveFamilyAccess;  // tests drive the controls and handlers

  // Event handlers of the controls.
  void EditKennlinienNrChange();
  void ChartListBox1Click();
  void EditKennlinientitleChange();
  void ChartListBox1OtherItemsChange();
  void KLScharChange();
  void SchussbildChange();
  void DatenloeschenClick();
  void NeueMessreiheClick();
  void Speichern1Click() { StoreCurve(); }
  void Kennlinie1Click() { ClearShotData(); }
  void Legende1Click();

  void buildControls();
  void buildPopupMenu();
  void fillList();
  void refreshList();
  void refreshItem(int series);
  void listItemChanged(QListWidgetItem* item);
  void setCurveNumber(int n);
  int selectedSeries() const;

  CurveChart& m_chart;
  CurveFamilyOwner& m_owner;
  TFoTrace* m_trace = nullptr;

  // Curve state of the window.
  int FCurveNo = 0;
  quint32 FStoredCurves = 0;
  bool FShotShown = false;
  bool FSeriesSaved = true;

  // Controls (object names as the translation manager and the settings know them).
  QLineEdit* testpfad;
  QToolButton* testpfadButton;
  QLineEdit* editTestname;
  QCheckBox* KLSchar;
  QSpinBox* EditKennlinienNr;
  QLineEdit* EditKennlinientitle;
  QListWidget* ChartListBox1;
  QToolButton* Datenloeschen;
  QToolButton* NeueMessreihe;
  QCheckBox* Schussbild;

  // The chart's pop-up menu, shown at a right click on the chart. "Grafik Setup" and
  // "Ini-Datei" are handed to the window through the signals above.
  QMenu* PopupMenu;
  QAction* Speichern1;
  QAction* Kennlinie1;
  QAction* Grafiksetup1;
  QAction* Legende1;
  QAction* IniDatei1;
};
