/*
 * Gives tests reach into TFoKT480 and its CurveFamily through two small wrappers that hold a
 * non-owning pointer and forward each call or return a reference to the member. Nothing is copied,
 * so writes through a returned reference change the live object, and a handler called afterwards
 * sees them. The window, and the family reached through Family(), must outlive every accessor made
 * from them. Family() builds a new CurveFamilyAccess from w->Family on each call.
 */
#pragma once

// The tests' one way into the main window and its curve group: their controls, timers, state
// and handlers, which the program keeps private. State comes back by reference, so a test can
// read it and set up a situation alike.

#include "mainwindow/curve_family.h"
#include "mainwindow/fokt480.h"

#include <QString>

#include <functional>

// Copies share the same family pointer; none owns it.
class CurveFamilyAccess {
 public:
  // Taking a reference means the pointer is never null after construction.
  explicit CurveFamilyAccess(CurveFamily& family) : f(&family) {}

  // The group's own operations.
  CurveFamily* operator->() const { return f; }

  // A test can preset the curve number or stored-curve count before a handler runs and read back
  // what the handler changed.
  int& FCurveNo() const { return f->FCurveNo; }
  quint32& FStoredCurves() const { return f->FStoredCurves; }
  bool& FShotShown() const { return f->FShotShown; }
  bool& FSeriesSaved() const { return f->FSeriesSaved; }

  // These call the click handlers directly and synchronously, without a button press or signal.
  void DatenloeschenClick() const { f->DatenloeschenClick(); }
  void NeueMessreiheClick() const { f->NeueMessreiheClick(); }
  void Speichern1Click() const { f->Speichern1Click(); }

  // Raw pointers to the family's widgets; a test can set their values and then call a handler that
  // reads them.
  QLineEdit* editTestname() const { return f->editTestname; }
  QCheckBox* KLSchar() const { return f->KLSchar; }
  QSpinBox* EditKennlinienNr() const { return f->EditKennlinienNr; }
  QLineEdit* EditKennlinientitle() const { return f->EditKennlinientitle; }
  QListWidget* ChartListBox1() const { return f->ChartListBox1; }
  QToolButton* Datenloeschen() const { return f->Datenloeschen; }
  QToolButton* NeueMessreihe() const { return f->NeueMessreihe; }
  QCheckBox* Schussbild() const { return f->Schussbild; }
  QMenu* PopupMenu() const { return f->PopupMenu; }
  QAction* Speichern1() const { return f->Speichern1; }
  QAction* Kennlinie1() const { return f->Kennlinie1; }
  QAction* Grafiksetup1() const { return f->Grafiksetup1; }
  QAction* Legende1() const { return f->Legende1; }

 private:
  CurveFamily* f;
};

// Unlike CurveFamilyAccess, it can be default-constructed.
class MainWindowAccess {
 public:
  // Built this way it holds null, and every member dereferences w, so it must be assigned from a
  // real window before any use.
  MainWindowAccess() = default;
  explicit MainWindowAccess(TFoKT480& window) : w(&window) {}

  // Handlers and operations.
  int ModeIndex() const { return w->ModeIndex(); }
  // Calling timer handlers directly lets a test advance one tick at a time instead of waiting for
  // a timer to fire.
  void StartuptimerTimer() const { w->StartuptimerTimer(); }
  void ADCTimerTimer() const { w->ADCTimerTimer(); }
  void ProgtimerTimer() const { w->ProgtimerTimer(); }
  void ProcessShot() const { w->ProcessShot(); }
  void StartStop() const { w->StartStop(); }
  void NextPulse() const { w->NextPulse(); }
  void SendParameters() const { w->SendParameters(); }
  void UpdateModeControls() const { w->UpdateModeControls(); }
  void ShowScopeState(int state) const { w->ShowScopeState(state); }
  void ProgramEnd() const { w->ProgramEnd(); }
  void DebugLine(const QString& text) const { w->DebugLine(text); }
  // Replaces the window's reporter; the function is moved in, so a capturing lambda lives as long
  // as the window keeps it.
  void SetNoticeReporter(std::function<void(const QString&)> reporter) const {
    w->NoticeReporter = std::move(reporter);
  }

  // State of the window and of its series.
  ProgramSettings& Settings() const { return w->Settings; }
  // By reference, so a test can set a shot's values before ProcessShot or similar handlers run.
  TSchuss& Schuss() const { return w->Schuss; }
  RangeTable& RangeTableV() const { return w->RangeTableV; }
  // Dereferences w->Link, so the window must hold a link when this is called.
  TracerLink& Link() const { return *w->Link; }
  bool& FPaused() const { return w->FPaused; }
  bool& FShotBusy() const { return w->FShotBusy; }
  qint32& FScopeState() const { return w->FScopeState; }
  qint32& FRangeV() const { return w->FRangeV; }
  qint32& FRangeA() const { return w->FRangeA; }
  qint32& FScaleCodeV() const { return w->FScaleCodeV; }
  qint32& FScaleCodeA() const { return w->FScaleCodeA; }
  bool& FRangeChanged() const { return w->FRangeChanged; }
  // These fields live in w->Series rather than the window itself; the accessor reaches through it.
  bool& FSeriesRunning() const { return w->Series.FSeriesRunning; }
  bool& FNoPulsePending() const { return w->Series.FNoPulsePending; }
  qint32& FStepCount() const { return w->Series.FStepCount; }
  qint32& FCurrentX10() const { return w->Series.FCurrentX10; }
  qint32& FGateX100() const { return w->Series.FGateX100; }
  double& FVgNow() const { return w->Series.FVgNow; }
  double& FVgLow() const { return w->Series.FVgLow; }
  double& FVgHigh() const { return w->Series.FVgHigh; }
  double& FSollSpannung() const { return w->Series.FSollSpannung; }

  // Timers.
  QTimer* ADCTimer() const { return w->ADCTimer; }
  // Returned so a test can inspect or stop a timer before stepping its handler by hand.
  QTimer* Progtimer() const { return w->Progtimer; }
  QTimer* ParamTimer() const { return w->ParamTimer; }
  QTimer* Startuptimer() const { return w->Startuptimer; }

  // Controls.
  CurveFamilyAccess Family() const { return CurveFamilyAccess(*w->Family); }
  CurveChart* XYChart() const { return w->XYChart; }
  QToolButton* OriginalBtn() const { return w->OriginalBtn; }
  QToolButton* SaveallBtn() const { return w->SaveallBtn; }
  QToolButton* ExitBtn() const { return w->ExitBtn; }
  StatusLamp* StatusLed() const { return w->StatusLed; }
  QCheckBox* usecursor() const { return w->usecursor; }
  ReadoutField* StromKPunkt() const { return w->StromKPunkt; }
  QFrame* Pausenpanel() const { return w->Pausenpanel; }
  QPlainTextEdit* Debugmemo() const { return w->Debugmemo; }
  QComboBox* EditBetriebsart() const { return w->EditBetriebsart; }
  QSpinBox* EditGateStrom() const { return w->EditGateStrom; }
  QDoubleSpinBox* EditGateSpannung() const { return w->EditGateSpannung; }
  QDoubleSpinBox* editlaststrom() const { return w->editlaststrom; }
  QSpinBox* editLastdauer() const { return w->editLastdauer; }
  QComboBox* MessbereichV() const { return w->MessbereichV; }
  QSpinBox* EditAnstieg() const { return w->EditAnstieg; }
  QLabel* LabelAnstieg() const { return w->LabelAnstieg; }
  QCheckBox* loeschenbeimstart() const { return w->loeschenbeimstart; }
  QGroupBox* OutputGroup() const { return w->OutputGroup; }
  QDoubleSpinBox* EditStartwert_A() const { return w->EditStartwert_A; }
  QCheckBox* Autoinc_A() const { return w->Autoinc_A; }
  QDoubleSpinBox* EditIncwert_A() const { return w->EditIncwert_A; }
  QDoubleSpinBox* EditMaxStrom_A() const { return w->EditMaxStrom_A; }
  QGroupBox* TransferGroup() const { return w->TransferGroup; }
  QDoubleSpinBox* EditSpannung_T() const { return w->EditSpannung_T; }
  QDoubleSpinBox* EditStartwert_T() const { return w->EditStartwert_T; }
  QDoubleSpinBox* EditIncwert_T() const { return w->EditIncwert_T; }
  QDoubleSpinBox* EditMaxStrom_T() const { return w->EditMaxStrom_T; }

 private:
  // Not owned; destroying the accessor frees nothing.
  TFoKT480* w = nullptr;
};
