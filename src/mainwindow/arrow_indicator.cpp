/*
 * Paints a red-gradient arrow pointing up or right, as a widget that lets mouse events pass
 * through. The shape is built in up-pointing coordinates and rotated for the right-pointing arrow.
 */
#include "mainwindow/arrow_indicator.h"

#include <QPainter>
#include <QPainterPath>

ArrowIndicator::ArrowIndicator(Direction direction, QWidget* parent)
    : QWidget(parent), m_direction(direction) {
  // Clicks reach the widgets beneath the arrow.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(sizeHint());
}

QSize ArrowIndicator::sizeHint() const {
  // The same shape turned: up arrows are taller than wide, right arrows wider than tall.
  return m_direction == Direction::Up ? QSize(22, 26) : QSize(26, 22);
}

void ArrowIndicator::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Drawn pointing up in a unit square, then turned for the right-pointing arrow.
  const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  const bool up = m_direction == Direction::Up;
  const double length = up ? box.height() : box.width();
  const double width = up ? box.width() : box.height();
  // For a 22×26 up arrow, the 19×23 box gives a head 11.5 long and a shaft 7.6 wide.
  const double head = length * 0.5;
  const double shaft = width * 0.4;
  QPainterPath path;
  path.moveTo(width / 2, 0);
  path.lineTo(width, head);
  path.lineTo(width / 2 + shaft / 2, head);
  path.lineTo(width / 2 + shaft / 2, length);
  path.lineTo(width / 2 - shaft / 2, length);
  path.lineTo(width / 2 - shaft / 2, head);
  path.lineTo(0, head);
  path.closeSubpath();
  painter.translate(box.topLeft());
  if (!up) {
    // Together these map (x, y) to (length − y, x), so the tip (width/2, 0) lands at the middle of
    // the right edge.
    painter.translate(length, 0);
    painter.rotate(90);
  }
  // Light red at the tail, red at the head.
  const QColor low(255, 128, 128);
  const QColor high(255, 0, 0);
  // Defined in the path's own coordinates, so the gradient turns with the arrow.
  QLinearGradient gradient(0, length, 0, 0);
  gradient.setColorAt(0, low);
  gradient.setColorAt(1, high);
  painter.setBrush(gradient);
  painter.setPen(QPen(high.darker(130), 1.2));
  painter.drawPath(path);
}
