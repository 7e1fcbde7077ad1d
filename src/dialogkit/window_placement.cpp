/*
 * Places a stored client rectangle on one of several screen areas. FitToAreas adds the frame, lets
 * targetArea choose the area (largest overlap, else nearest to the centre), shrinks the framed
 * rectangle to that area, clamps its position inside it, and strips the frame again. FitToScreens
 * supplies the available geometry of each attached screen, and WindowFrame measures the frame of a
 * shown window.
 */
#include "dialogkit/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace {

std::int64_t overlap(const QRect& a, const QRect& b) {
  const QRect common = a.intersected(b);
  // Widened to 64 bits before multiplying, so large rectangles cannot overflow int.
  return common.isEmpty() ? 0 : std::int64_t{common.width()} * common.height();
}

// Squared distance from a point to the nearest point of an area.
std::int64_t distanceSquared(const QPoint& point, const QRect& area) {
  // Clamping yields the area's nearest point, and a point inside gives 0; e.g. point (0,0) and
  // area left 100, top 50 give dx -100, dy -50, result 12500.
  const std::int64_t dx = point.x() - std::clamp(point.x(), area.left(), area.right());
  const std::int64_t dy = point.y() - std::clamp(point.y(), area.top(), area.bottom());
  return dx * dx + dy * dy;
}

const QRect& targetArea(const QRect& outer, const QList<QRect>& areas) {
  // Requires a non-empty list, which FitToAreas checks. Because the comparison is strict, the
  // earlier area wins a tie.
  const QRect* best = &areas.front();
  std::int64_t bestOverlap = -1;
  for (const QRect& area : areas) {
    const std::int64_t common = overlap(outer, area);
    if (common > bestOverlap) {
      best = &area;
      bestOverlap = common;
    }
  }
  // Any positive overlap decides outright; only a rectangle that lies off every area goes to the
  // area nearest its centre.
  if (bestOverlap > 0) {
    return *best;
  }
  const QPoint centre = outer.center();
  return *std::min_element(areas.begin(), areas.end(), [&](const QRect& a, const QRect& b) {
    return distanceSquared(centre, a) < distanceSquared(centre, b);
  });
}

}  // namespace

QRect FitToAreas(const QRect& bounds, const QList<QRect>& areas, const QMargins& frame) {
  if (areas.isEmpty()) {
    return bounds;
  }
  // A stored rectangle without extent (malformed fields read as 0) still gets a place on a
  // screen; the window's minimum size then gives it its size.
  QRect outer(bounds.topLeft(), QSize(std::max(bounds.width(), 1), std::max(bounds.height(), 1)));
  outer = outer.marginsAdded(frame);
  const QRect& area = targetArea(outer, areas);
  // Shrinking first keeps the clamp ranges below from being empty.
  outer.setWidth(std::min(outer.width(), area.width()));
  outer.setHeight(std::min(outer.height(), area.height()));
  // right() is inclusive, hence +1: an area spanning 0..1919 and a width of 800 let left range
  // over 0..1120.
  outer.moveLeft(std::clamp(outer.left(), area.left(), area.right() - outer.width() + 1));
  outer.moveTop(std::clamp(outer.top(), area.top(), area.bottom() - outer.height() + 1));
  return outer.marginsRemoved(frame);
}

QRect FitToScreens(const QRect& bounds, const QMargins& frame) {
  QList<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    areas.append(screen->availableGeometry());
  }
  return FitToAreas(bounds, areas, frame);
}

QMargins WindowFrame(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  // Each margin is the gap between the matching frame and client edges.
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}
