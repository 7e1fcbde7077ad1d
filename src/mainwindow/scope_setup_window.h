#pragma once

#include <QDialog>

// The oscilloscope setup window "KT310 Setup". So far it only holds its place among the
// program's windows; the main window's setup command tells the operator that the set-up is not
// available yet.
class TFoScopeSetup : public QDialog {
  Q_OBJECT

 public:
  explicit TFoScopeSetup(QWidget* parent = nullptr);
};
