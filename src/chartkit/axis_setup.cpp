/*
 * Turns a scale table row into an axis range, label step, format and title, and applies such a
 * setup to a QCustomPlot axis.
 */
#include "chartkit/axis_setup.h"

#include "chartkit/chart_scales.h"
#include "chartkit/label_format.h"

#include <qcustomplot.h>

#include <utility>

AxisSetup axisForScale(const TScaleEntry& entry) {
  AxisSetup axis;
  axis.Title = entry.Einheit;
  // The range reaches 1.1 label steps beyond 0 and SkalaMax, giving both ends a margin: SkalaMax
  // 10 with Ticks 1 gives -1.1 to 11.1.
  axis.Minimum = -1.1 * entry.Ticks;
  axis.Maximum = entry.SkalaMax + 1.1 * entry.Ticks;
  axis.Increment = entry.Ticks;
  axis.Format = entry.Format;
  if (axis.Minimum > axis.Maximum) {
    std::swap(axis.Minimum, axis.Maximum);
  }
  return axis;
}

void applyAxisSetup(QCPAxis* axis, const AxisSetup& setup) {
  double minimum = setup.Minimum;
  double maximum = setup.Maximum;
  if (minimum > maximum) {
    std::swap(minimum, maximum);
  }
  axis->setRange(minimum, maximum);
  axis->setTicker(MakeFormatTicker(setup.Increment, setup.Format));
  axis->setLabel(setup.Title);
}

void setAxisTextColor(QCPAxis* axis, TColor color) {
  const QColor qcolor = TColorToQColor(color);
  axis->setLabelColor(qcolor);
  axis->setTickLabelColor(qcolor);
}
