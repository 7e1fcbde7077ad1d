/*
 * Checks that ApplyHintDuration decides the tooltip time a widget gets once a tooltip is
 * requested. 5000 and 1234 are applied, while 2500, zero and negative values leave the widget at
 * -1, and a time the widget set for itself is kept.
 */
#include "dialogkit/hint_duration.h"

#include <QApplication>
#include <QHelpEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The display time a widget's hint is shown with once the hint is asked for.
int hintDurationShown(QWidget& widget) {
  // A ToolTip help event at a point inside the widget is what triggers the hint handling whose
  // result is read back.
  QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), widget.mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(&widget, &event);
  return widget.toolTipDuration();
}

TEST(HintDuration, AppliesUnlessItIsThePlatformsOwnTime) {
  const struct {
    int hintdauer;
    int shown;
  } cases[] = {{5000, 5000}, {1234, 1234}, {2500, -1}, {0, -1}, {-7, -1}};
  for (const auto& c : cases) {
    ApplyHintDuration(c.hintdauer);
    QWidget widget;
    widget.setToolTip(QStringLiteral("Hinweis"));
    EXPECT_EQ(hintDurationShown(widget), c.shown) << c.hintdauer;
  }
  ApplyHintDuration(5000);
  QWidget own;
  own.setToolTip(QStringLiteral("Hinweis"));
  own.setToolTipDuration(700);
  EXPECT_EQ(hintDurationShown(own), 700) << "a widget's own time wins";
  // Zero restores the state in which no time is applied, so other tests see the platform's
  // behaviour.
  ApplyHintDuration(0);
}

}  // namespace
