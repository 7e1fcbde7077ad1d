#pragma once

#include <QWidget>

class QLabel;
class TSchuss;

// The raw waveform window "XY-Zeit": the last shot's current, voltage and gate voltage over
// time. So far it only holds its place among the program's windows: the main window shows and
// hides it (F2), and it tells the operator that the x-t view is not available yet.
class TFoOriginal : public QWidget {
  Q_OBJECT

 public:
  explicit TFoOriginal(QWidget* parent = nullptr);

  // Draws the shot's waveforms over time; nothing while the window is hidden. The x-t chart is
  // not there yet, so there is nothing to draw into.
  void DrawShot(const TSchuss& shot);

  QLabel* Hinweis;
};
