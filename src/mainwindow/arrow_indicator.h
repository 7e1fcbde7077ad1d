#pragma once

#include <QColor>
#include <QWidget>

// A painted arrow on the chart that shows an over-range of the last shot.
class ArrowIndicator : public QWidget {
  Q_OBJECT

 public:
  enum class Direction { Up, Right };

  ArrowIndicator(Direction direction, QWidget* parent = nullptr);

  Direction ArrowDirection() const { return m_direction; }
  // Body colour (low) and outline colour (high).
  void SetColors(const QColor& low, const QColor& high);
  QColor LowColor() const { return m_low; }
  QColor HighColor() const { return m_high; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Direction m_direction;
  QColor m_low;
  QColor m_high;
};
