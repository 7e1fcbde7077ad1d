#pragma once

#include <QAbstractButton>
#include <QColor>

// The status lamp of the main window: a round lamp with its caption beside it. Lit it shows
// its lit colour, dark its dark colour; the measurement cycle sets colour and caption from the
// oscilloscope state. A click starts or stops the measurement.
class StatusLamp : public QAbstractButton {
  Q_OBJECT

 public:
  explicit StatusLamp(QWidget* parent = nullptr);

  bool isLit() const { return m_lit; }
  void setLit(bool lit);
  QColor litColor() const { return m_litColor; }
  void setLitColor(const QColor& color);
  QColor darkColor() const { return m_darkColor; }
  void setDarkColor(const QColor& color);
  // The colour the lamp shows now.
  QColor shownColor() const { return m_lit ? m_litColor : m_darkColor; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_lit = false;
  QColor m_litColor = QColor(0, 255, 0);
  QColor m_darkColor = QColor(0, 128, 0);
};
