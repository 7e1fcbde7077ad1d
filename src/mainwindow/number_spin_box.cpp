/*
 * Derives the number locale from the text settings' decimal separator, and has the spin box print
 * its value in that locale with trailing zeros trimmed.
 */
#include "mainwindow/number_spin_box.h"

#include "base/text_utils.h"

QLocale ProgramNumberLocale() {
  QLocale locale = textSettings().decimalSeparator == QLatin1Char(',')
                       ? QLocale(QLocale::German, QLocale::Germany)
                       : QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

NumberSpinBox::NumberSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
  setLocale(ProgramNumberLocale());
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString NumberSpinBox::textFromValue(double value) const {
  // With two decimals and the comma locale, 12.50 gives 12,5 and 15.00 gives 15. Text without a
  // separator is left as it is, so 100 keeps its zeros.
  QString text = locale().toString(value, 'f', decimals());
  const QChar separator = locale().decimalPoint().at(0);
  if (text.contains(separator)) {
    while (text.endsWith(QLatin1Char('0'))) {
      text.chop(1);
    }
    if (text.endsWith(separator)) {
      text.chop(1);
    }
  }
  return text;
}
