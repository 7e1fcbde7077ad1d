#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

// Where a window with stored bounds is restored. The bounds may come from a larger monitor or
// from a screen arrangement that no longer exists; the window must still come up whole and
// within reach of the operator.

// `bounds` is the window's client rectangle, `frame` the window frame around it. The framed
// rectangle goes to the area it overlaps most, or to the nearest one when it overlaps none; it
// is shrunk to that area where it is larger and moved until it lies inside. The result is the
// client rectangle again. Without areas the bounds are returned unchanged.
QRect FitToAreas(const QRect& bounds, const QList<QRect>& areas, const QMargins& frame = {});

// FitToAreas over the available areas (without panels and task bars) of the screens attached.
QRect FitToScreens(const QRect& bounds, const QMargins& frame = {});

// The frame a top-level window has around its client area (none before it is first shown).
QMargins WindowFrame(const QWidget& window);
