/*
 * Keeps the last value and resets the text whenever the value or the format changes, so a new
 * format at once reformats the value already shown.
 */
#include "mainwindow/readout_field.h"

ReadoutField::ReadoutField(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetValue(0.0);
}

void ReadoutField::SetFormat(const ReadoutFormat& format) {
  m_format = format;
  SetValue(m_value);
}

void ReadoutField::SetValue(double value) {
  m_value = value;
  setText(m_format.Text(value));
}
