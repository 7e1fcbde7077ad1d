#pragma once

#include <QDoubleSpinBox>

// A number field that writes its value the way the program writes numbers elsewhere: the
// program's decimal separator, no thousands separator and no trailing zeros (15 rather than
// 15,00, 12,25 as 12,25). Typing accepts the decimal separator in force.
class NumberSpinBox : public QDoubleSpinBox {
  Q_OBJECT

 public:
  explicit NumberSpinBox(QWidget* parent = nullptr);

  QString textFromValue(double value) const override;
};

// The locale whose decimal separator is the program's (no group separator), for number fields.
QLocale ProgramNumberLocale();
