/*
 * Paints a header strip as kSteps horizontal bands whose colours step evenly from the start colour
 * to the end colour, with the title centred over them. Each setter stores its value and schedules
 * a repaint.
 */
#include "dialogkit/gradient_panel.h"

#include <QPainter>

GradientPanel::GradientPanel(QWidget* parent) : QWidget(parent) {}

void GradientPanel::setGradient(const QColor& from, const QColor& to) {
  m_from = from;
  m_to = to;
  update();
}

void GradientPanel::setTitle(const QString& title) {
  m_title = title;
  update();
}

void GradientPanel::setTitleColor(const QColor& color) {
  m_titleColor = color;
  update();
}

QColor GradientPanel::bandColor(int band) const {
  // With kSteps 15, band 7 gives t = 0.5, and a red going from 0 to 255 mixes to int(127.5 + 0.5)
  // = 128; band 0 is exactly the start colour and band 14 the end colour.
  const double t = static_cast<double>(band) / (kSteps - 1);
  const auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t + 0.5); };
  return QColor(mix(m_from.red(), m_to.red()), mix(m_from.green(), m_to.green()),
                mix(m_from.blue(), m_to.blue()));
}

void GradientPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int h = height();
  for (int band = 0; band < kSteps; ++band) {
    // Integer division tiles the height without gaps: for h = 100, band 0 covers 0..6 and band 1
    // covers 6..13, and the last band ends at 15 * 100 / 15 = 100.
    const int top = band * h / kSteps;
    const int bottom = (band + 1) * h / kSteps;
    painter.fillRect(0, top, width(), bottom - top, bandColor(band));
  }
  painter.setPen(m_titleColor);
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignCenter, m_title);
}
