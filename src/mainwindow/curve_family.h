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
  // Runs the chart set-up (scales and colours) with the window's present state.
  virtual void RunChartSetup() = 0;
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
// curve-family state of the window. It works on the window's chart and shares the window's
// re-entry guard FUpdating: while it is set, the change handlers of the curve controls do
// nothing.
class CurveFamily : public QGroupBox {
  Q_OBJECT

 public:
  CurveFamily(CurveChart& chart, CurveFamilyOwner& owner, bool& updating,
              QWidget* parent = nullptr);

  // The trace window that asks for number and title of a curve to store (created by the
  // program entry). Without one, StoreCurve creates its own for each call.
  void SetTraceWindow(TFoTrace* trace) { m_trace = trace; }

  // State at window creation, after the settings (titles, colours, AutoTraceInc in KLSchar)
  // are applied: shot data cleared, list filled with series 1 ... 17, curves emptied and
  // inactive, no curve stored, FSeriesSaved set, curve number 1 with the title of curve 1 and
  // no list item selected.
  void InitializeCurves();

  // Operations of the window.
  void ShowShotPicture(const TSchuss& shot);
  void ClearShotData();
  void StoreCurve();
  // The measurement cycle's characteristic point.
  void AddCharacteristicPoint(double x, double y);

  bool FamilyMode() const;
  bool IsStored(int n) const;

  // Event handlers of the controls (public so the window's keys and tests reach them).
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

  // Curve state of the window.
  int FCurveNo = 0;            // curve stored last (or the one before the one deleted last)
  quint32 FStoredCurves = 0;   // bit n set: curve n (1 ... 16) holds data
  bool FShotShown = false;     // a shot picture was drawn since the chart was last cleared
  bool FSeriesSaved = true;    // the series was saved after the last shot
  bool FRangeChanged = false;  // the head reported another current range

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
  // "Ini-Datei" are handed to the window through the signals below.
  QMenu* PopupMenu;
  QAction* Speichern1;
  QAction* Kennlinie1;
  QAction* Grafiksetup1;
  QAction* Legende1;
  QAction* IniDatei1;

 signals:
  void TestpfadButtonClicked();
  void GrafikSetupRequested();
  void IniFileRequested();

 private:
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
  bool& FUpdating;
  TFoTrace* m_trace = nullptr;
};
