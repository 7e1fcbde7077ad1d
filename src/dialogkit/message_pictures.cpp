/*
 * Draws the message window's two signs in code on 48 x 64 transparent pixmaps. emptyPicture gives
 * the clear canvas, drawDisc paints the shaded round sign, and each public function adds its white
 * mark on top with antialiasing.
 */
#include "dialogkit/message_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 64;

QPixmap emptyPicture() {
  QPixmap picture(kWidth, kHeight);
  picture.fill(Qt::transparent);
  return picture;
}

// A round sign with a light rim, filled with a soft radial shading of the colour.
void drawDisc(QPainter& painter, const QColor& color) {
  // The disc is 2 + 44 + 2 = 48 pixels across, so it fills the width, and it spans rows 10 to 54
  // of the 64.
  const QRectF disc(2, 10, 44, 44);
  // The highlight sits 8 pixels up and left of the disc centre, at (16, 24) instead of (24, 32).
  QRadialGradient shading(disc.center() - QPointF(8, 8), 34);
  shading.setColorAt(0.0, color.lighter(150));
  shading.setColorAt(1.0, color.darker(130));
  painter.setPen(QPen(color.darker(160), 1.5));
  painter.setBrush(shading);
  painter.drawEllipse(disc);
}

}  // namespace

QPixmap ErrorPicture() {
  QPixmap picture = emptyPicture();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  drawDisc(painter, QColor(220, 30, 30));
  painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
  // Both strokes run 18 pixels each way and cross at (24, 32), the disc's centre.
  painter.drawLine(QPointF(15, 23), QPointF(33, 41));
  painter.drawLine(QPointF(33, 23), QPointF(15, 41));
  return picture;
}

QPixmap NoticePicture() {
  QPixmap picture = emptyPicture();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  drawDisc(painter, QColor(20, 170, 60));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(24, 21), 3.5, 3.5);
  painter.drawRoundedRect(QRectF(20.5, 28, 7, 17), 2, 2);
  return picture;
}
