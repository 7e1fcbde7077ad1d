#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A header strip with a vertical colour gradient drawn in a fixed number of bands and a
// centred title.
class GradientPanel : public QWidget {
  Q_OBJECT

 public:
  explicit GradientPanel(QWidget* parent = nullptr);

  void setGradient(const QColor& from, const QColor& to);
  void setTitle(const QString& title);
  void setTitleColor(const QColor& color);
  const QString& title() const { return m_title; }
  QColor startColor() const { return m_from; }
  QColor endColor() const { return m_to; }
  // The colour of band 0 ... kSteps - 1.
  QColor bandColor(int band) const;

  static constexpr int kSteps = 15;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_from = Qt::white;
  QColor m_to = Qt::white;
  QColor m_titleColor = Qt::black;
  QString m_title;
};
