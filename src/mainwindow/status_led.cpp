/*
 * Paints a clickable status lamp: a round lamp with a radial gradient on the left and the button
 * text beside it, plus a focus frame while it has focus. The setters repaint only when a value
 * really changes. The size hint reserves room for the widest expected caption.
 */
#include "mainwindow/status_led.h"

#include <QPainter>
#include <QRadialGradient>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

constexpr int kLampDiameter = 18;
constexpr int kGap = 6;
constexpr int kMargin = 3;

}  // namespace

StatusLamp::StatusLamp(QWidget* parent) : QAbstractButton(parent) {
  // Strong focus lets the lamp take keyboard focus, which paintEvent shows with a focus frame.
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void StatusLamp::setLit(bool lit) {
  if (m_lit != lit) {
    m_lit = lit;
    update();
  }
}

void StatusLamp::setLitColor(const QColor& color) {
  if (m_litColor != color) {
    m_litColor = color;
    update();
  }
}

void StatusLamp::setDarkColor(const QColor& color) {
  if (m_darkColor != color) {
    m_darkColor = color;
    update();
  }
}

QSize StatusLamp::sizeHint() const {
  const QFontMetrics metrics(font());
  // Wide enough for the longest state caption, so the strip does not jump when it changes.
  const int textWidth = std::max(metrics.horizontalAdvance(text()),
                                 metrics.horizontalAdvance(QStringLiteral("  Offline ")));
  // With a margin of 3, a lamp of 18, a gap of 6 and text 60 pixels wide, the hint is 90 wide. The
  // height is the taller of the lamp and a font line, plus 6.
  return {kMargin + kLampDiameter + kGap + textWidth + kMargin,
          std::max(kLampDiameter, metrics.height()) + 2 * kMargin};
}

QSize StatusLamp::minimumSizeHint() const {
  // Equal to sizeHint, so layouts never shrink the lamp below the width of its caption.
  return sizeHint();
}

void StatusLamp::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  // The lamp is centred vertically, so in a widget 30 high it spans y 6 ... 24.
  const QRectF lamp(kMargin, (height() - kLampDiameter) / 2.0, kLampDiameter, kLampDiameter);
  const QColor body = shownColor();
  // A lit lamp glows from its centre; a dark one is the same colour, dimmed.
  QRadialGradient glow(lamp.center() - QPointF(lamp.width() / 5.0, lamp.height() / 5.0),
                       lamp.width() * 0.7);
  if (m_lit) {
    glow.setColorAt(0.0, body.lighter(170));
    glow.setColorAt(1.0, body);
  } else {
    glow.setColorAt(0.0, body.lighter(130));
    glow.setColorAt(1.0, body.darker(160));
  }
  painter.setPen(QPen(QColor(40, 40, 40), 1.0));
  painter.setBrush(glow);
  painter.drawEllipse(lamp);

  // The caption colour follows the enabled state through the palette group.
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  // The text area starts right after the lamp and the gap, at x 27, and takes the rest of the
  // width.
  const QRect textRect(kMargin + kLampDiameter + kGap, 0,
                       width() - (kMargin + kLampDiameter + kGap), height());
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());

  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}
