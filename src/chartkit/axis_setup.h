#pragma once

#include "framelib/tcolor.h"

#include <QString>

class QCPAxis;
struct TScaleEntry;

// One value axis as a chart shows it: a fixed range, labels every Increment in Format, and a
// title. Both charts set their axes this way; the raw waveform window takes its voltage and
// current axes over from the main chart.
struct AxisSetup {
  QString Title;
  double Minimum = 0.0;
  double Maximum = 0.0;
  double Increment = 0.0;
  QString Format;
};

// The axis of a table scale E: -1.1 × E.Ticks ... E.SkalaMax + 1.1 × E.Ticks, labels every
// E.Ticks in E.Format, titled with E.Einheit. A minimum above the maximum is swapped.
AxisSetup axisForScale(const TScaleEntry& entry);

// Fixes the axis to the range (a minimum above the maximum is swapped) with its labels and title.
void applyAxisSetup(QCPAxis* axis, const AxisSetup& setup);

// Title and labels of the axis in one colour.
void setAxisTextColor(QCPAxis* axis, TColor color);
