#pragma once

#include "chartkit/chart_scales.h"

#include <QLineEdit>

// A read-only number field that shows a value in the format of the scale in use (for the
// characteristic point of the last shot).
class ReadoutField : public QLineEdit {
  Q_OBJECT

 public:
  explicit ReadoutField(QWidget* parent = nullptr);

  void SetFormat(const ReadoutFormat& format);
  const ReadoutFormat& Format() const { return m_format; }
  void SetValue(double value);
  double Value() const { return m_value; }

 private:
  ReadoutFormat m_format;
  double m_value = 0.0;
};
