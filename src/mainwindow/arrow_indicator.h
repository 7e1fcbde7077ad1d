#pragma once

#include <QWidget>

// A painted arrow on the chart that shows an over-range of the last shot.
class ArrowIndicator : public QWidget {
  Q_OBJECT

 public:
  enum class Direction { Up, Right };

  ArrowIndicator(Direction direction, QWidget* parent = nullptr);

  Direction ArrowDirection() const { return m_direction; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Direction m_direction;
};
