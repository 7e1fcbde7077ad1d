#pragma once

#include <QDialog>
#include <QtGlobal>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The trace window: asks for the number (1 ... 16) and title of the curve to store, and says
// when that number already holds data. A small tool window without border icons.
class TFoTrace : public QDialog {
  Q_OBJECT

 public:
  explicit TFoTrace(QWidget* parent = nullptr);

  // Curves holding data (bit n = curve n); the message line warns when one of them is chosen.
  void SetStoredCurves(quint32 storedCurves);
  void edittracenrChange();

  QSpinBox* edittracenr;
  QLineEdit* edittracename;
  QLabel* Label1;
  QPushButton* OKBtn;
  QPushButton* ESCBtn;

 private:
  quint32 m_storedCurves = 0;
};
