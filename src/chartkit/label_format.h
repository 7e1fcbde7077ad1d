#pragma once

#include <QSharedPointer>
#include <QString>

class QCPAxisTicker;

// Renders a number by a label format: sections "positive;negative;zero", "0" a digit always
// shown, "#" a digit shown when significant, "." the decimal point (written as the program's
// decimal separator), "," grouping (not used: the program writes no thousands separator),
// text in quotes and any other character literally. An empty format gives the general form.
QString FormatFloatPattern(const QString& format, double value);

// Axis labels at every multiple of a fixed step, rendered by a label format. A step of 0 or
// less leaves the label positions to the automatic ticker.
QSharedPointer<QCPAxisTicker> MakeFormatTicker(double step, const QString& format);
