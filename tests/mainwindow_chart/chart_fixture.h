#pragma once

#include "instruments/shot_record.h"
#include "mainwindow/curve_chart.h"
#include "mainwindow/curve_family.h"
#include "mainwindow/trace_dialog.h"
#include "support/main_window_access.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

// The window side of the curve family, with the settings a test sets and counters of what the
// family asked for.
class FakeOwner : public CurveFamilyOwner {
 public:
  int ModeIndex() const override { return mode; }
  QString GateVoltageText() const override { return gateText; }
  QString SetVoltageText() const override { return setVoltageText; }
  // The window's chart set-up takes a changed range over.
  void RunChartSetup() override {
    ++chartSetups;
    rangeChanged = false;
  }
  bool RangeChanged() const override { return rangeChanged; }
  bool Updating() const override { return updating; }
  void SetUpdating(bool on) override { updating = on; }
  bool SpeichernSofort() const override { return speichernSofort; }
  bool EndeOhneSpeichern() const override { return endeOhneSpeichern; }
  bool Schussanzeige(int m) const override { return m >= 0 && m < 3 && schussanzeige[m]; }
  TColor Farbeansteigend() const override { return rising; }
  TColor Farbeabfallend() const override { return falling; }
  void SaveStoredCurve(int n) override { savedCurves.append(n); }

  int mode = 1;
  QString gateText = QStringLiteral("15");
  QString setVoltageText = QStringLiteral("2,5");
  bool speichernSofort = false;
  bool endeOhneSpeichern = false;
  bool schussanzeige[3] = {true, true, true};
  TColor rising = clRed;
  TColor falling = clBlue;
  bool rangeChanged = false;
  bool updating = false;
  int chartSetups = 0;
  QList<int> savedCurves;
};

// A window holding the chart and the family the way the main window does.
struct ChartWindow {
  ChartWindow() {
    window.resize(1000, 700);
    auto* layout = new QHBoxLayout(&window);
    chart = new CurveChart(&window);
    family = new CurveFamily(*chart, owner, &window);
    layout->addWidget(chart, 1);
    layout->addWidget(family);
    family->SetTraceWindow(&trace);
    family->SetFamilyMode(true);
    family->InitializeCurves();
  }

  FakeOwner owner;
  QWidget window;
  CurveChart* chart;
  CurveFamily* family;
  TFoTrace trace;
};

// Answers the modal dialogs that open while it lives: `answer` runs once for each, from
// inside the dialog's own event loop.
class ModalDriver {
 public:
  explicit ModalDriver(std::function<void(QWidget*)> answer) : m_answer(std::move(answer)) {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == m_last) {
        return;
      }
      m_last = modal;
      ++shown;
      m_answer(modal);
    });
    m_timer.start();
  }

  int shown = 0;

 private:
  std::function<void(QWidget*)> m_answer;
  QTimer m_timer;
  QPointer<QWidget> m_last;
};

// A shot record of `count` points on a straight path from (x0, y0) to (x1, y1).
inline TSchuss LineShot(int count, double x0, double y0, double x1, double y1, int kIndex) {
  TSchuss shot;
  shot.Anzahl = count;
  shot.KIndex = kIndex;
  for (int i = 0; i < count; ++i) {
    const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    shot.SpannungWerte.append(x0 + t * (x1 - x0));
    shot.StromWerte.append(y0 + t * (y1 - y0));
    shot.GateWerte.append(0.0);
    shot.ZeitWerte.append(t);
    shot.FarbWerte.append(0);
  }
  return shot;
}
