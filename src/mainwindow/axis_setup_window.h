#pragma once

#include <QDialog>

// The axis dialog "Achsenskalen einstellen" of the main chart. So far it only holds its place
// among the program's windows; nothing opens it yet.
class TFoAxisSetup : public QDialog {
  Q_OBJECT

 public:
  explicit TFoAxisSetup(QWidget* parent = nullptr);
};
