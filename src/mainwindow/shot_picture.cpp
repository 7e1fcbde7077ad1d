/*
 * Draws one shot's curve on a chart as a custom plottable in two colours: points before a split
 * index use one colour and the rest use the other. Before drawing, DecimatePath maps each point to
 * pixels and drops points that add nothing visible. It keeps the indexes of points that move to a
 * new pixel or leave a clipped side. ShotPicture holds the data given to SetShotData and builds
 * the pixel mapping from its axes in DrawnIndexes. It also reports its key and value ranges so the
 * chart can rescale, and it is never selectable.
 */
#include "mainwindow/shot_picture.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Bit flags for the sides of the clip rectangle that a point lies beyond. A point can be beyond
// two sides at once, such as kLeft | kTop.
enum Outside : unsigned { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

// Where a run of skipped points began: one pixel inside the clip rectangle, or a side of it
// that every point of the run lies beyond.
struct Run {
  unsigned outside = 0;
  long long px = 0;
  long long py = 0;
};

}  // namespace

std::vector<int> DecimatePath(const double* x, const double* y, int first, int last,
                              const PixelMap& map, const QRectF& clip) {
  std::vector<int> kept;
  // A negative first index or an empty range gives no indexes.
  if (first < 0 || last < first) {
    return kept;
  }
  const double left = clip.left();
  const double right = clip.right();
  const double top = clip.top();
  const double bottom = clip.bottom();
  // Example: points A, B and C in the same pixel followed by D in the next pixel keep A, C and D.
  // B and C are skipped, and C is pushed back when D breaks the run.
  Run run;
  bool haveRun = false;
  int skipped = -1;  // last point of the current run not yet kept
  for (int i = first; i <= last; ++i) {
    const double px = map.xOffset + map.xScale * x[i];
    const double py = map.yOffset + map.yScale * y[i];
    // Non-finite pixel positions are skipped and neither start nor end a run.
    if (!std::isfinite(px) || !std::isfinite(py)) {
      continue;
    }
    unsigned outside = 0;
    if (px < left) {
      outside |= kLeft;
    } else if (px > right) {
      outside |= kRight;
    }
    if (py < top) {
      outside |= kTop;
    } else if (py > bottom) {
      outside |= kBottom;
    }
    // Pixel coordinates only matter inside the clip. Points outside are compared by side alone, so
    // their coordinates are set to 0.
    const long long cx = outside == 0 ? static_cast<long long>(std::floor(px)) : 0;
    const long long cy = outside == 0 ? static_cast<long long>(std::floor(py)) : 0;
    if (haveRun) {
      const bool samePixel = outside == 0 && run.outside == 0 && cx == run.px && cy == run.py;
      // Two points beyond the same side share a bit. With a run of kLeft | kTop and a new point of
      // kLeft, the AND below narrows the run to kLeft, so a later point must also lie left of the
      // clip to stay in the run.
      const bool sameSide = (outside & run.outside) != 0;
      if (samePixel || sameSide) {
        // Lines between points of one pixel, or beyond one edge, draw nothing new.
        run.outside &= outside;
        skipped = i;
        continue;
      }
      // Before the point that breaks the run, the run's last skipped point is kept, so the line
      // leaves the pixel or side from where the data really leave it.
      if (skipped >= 0) {
        kept.push_back(skipped);
      }
    }
    kept.push_back(i);
    run = Run{outside, cx, cy};
    haveRun = true;
    skipped = -1;
  }
  // The last skipped point is kept so the curve reaches its true end.
  if (skipped >= 0) {
    kept.push_back(skipped);
  }
  return kept;
}

ShotPicture::ShotPicture(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {
  setSelectable(QCP::stNone);
}

void ShotPicture::SetShotData(const QList<double>& x, const QList<double>& y, int count,
                              int splitIndex, const QColor& rising, const QColor& falling) {
  m_x = x;
  m_y = y;
  const qsizetype available = std::min(x.size(), y.size());
  // The drawn count is limited by both lists, so a count of 500 with lists of 300 and 400 points
  // gives 300. A negative count gives 0, and the split is then kept within 0 ... m_count.
  m_count = static_cast<int>(std::clamp<qsizetype>(count, 0, available));
  m_split = std::clamp(splitIndex, 0, m_count);
  m_rising = rising;
  m_falling = falling;
}

void ShotPicture::ClearShotData() {
  m_x.clear();
  m_y.clear();
  m_count = 0;
  m_split = 0;
}

bool ShotPicture::SharesData(const QList<double>& x, const QList<double>& y) const {
  // Compares storage pointers, so the result is true only when both lists share data with the held
  // ones, not when they merely hold equal values.
  return m_x.constData() == x.constData() && m_y.constData() == y.constData();
}

std::vector<int> ShotPicture::DrawnIndexes(int first, int last) const {
  std::vector<int> indexes;
  if (m_count == 0 || keyAxis() == nullptr || valueAxis() == nullptr) {
    return indexes;
  }
  const QCPRange xr = keyAxis()->range();
  const QCPRange yr = valueAxis()->range();
  PixelMap map;
  const double x0 = keyAxis()->coordToPixel(xr.lower);
  const double x1 = keyAxis()->coordToPixel(xr.upper);
  const double y0 = valueAxis()->coordToPixel(yr.lower);
  const double y1 = valueAxis()->coordToPixel(yr.upper);
  // This mapping treats the axis as linear. A key range of 0 ... 10 drawn from pixel 50 to 550
  // gives xScale 50 and xOffset 50. A zero-size range gives scale 0, which maps every point to the
  // offset.
  map.xScale = xr.size() != 0.0 ? (x1 - x0) / xr.size() : 0.0;
  map.xOffset = x0 - map.xScale * xr.lower;
  map.yScale = yr.size() != 0.0 ? (y1 - y0) / yr.size() : 0.0;
  map.yOffset = y0 - map.yScale * yr.lower;
  // A margin of a few pixels keeps line ends that reach into the visible area.
  const QRectF clip = QRectF(clipRect()).adjusted(-4, -4, 4, 4);
  // last is cut to m_count - 1, so no index beyond the held data is returned.
  return DecimatePath(m_x.constData(), m_y.constData(), first, std::min(last, m_count - 1), map,
                      clip);
}

void ShotPicture::draw(QCPPainter* painter) {
  if (m_count == 0) {
    return;
  }
  applyDefaultAntialiasingHint(painter);
  // Each part is decimated on its own, so each part keeps its own first point.
  auto drawPart = [&](int first, int last, const QColor& color) {
    if (last < first) {
      return;
    }
    const std::vector<int> indexes = DrawnIndexes(first, last);
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(indexes.size()));
    for (const int i : indexes) {
      line.append(coordsToPixels(m_x.at(i), m_y.at(i)));
    }
    painter->setPen(QPen(color, 1));
    painter->setBrush(Qt::NoBrush);
    // A part reduced to one point is drawn as a single point, since a polyline needs at least two.
    if (line.size() == 1) {
      painter->drawPoint(line.first());
    } else {
      painter->drawPolyline(line);
    }
  };
  // The segment into the measuring point already belongs to the falling part.
  drawPart(0, m_split - 1, m_rising);
  // With split 5, the rising part covers 0 ... 4 and the falling part covers 4 ... m_count - 1, so
  // the two lines join at index 4. With split 0, only the falling part is drawn, starting at 0.
  drawPart(std::max(m_split - 1, 0), m_count - 1, m_falling);
}

void ShotPicture::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
  applyDefaultAntialiasingHint(painter);
  // The legend line uses the pen colour, not the rising or falling colour.
  painter->setPen(QPen(pen().color(), 2));
  const double y = rect.center().y();
  painter->drawLine(QLineF(rect.left(), y, rect.right(), y));
}

double ShotPicture::selectTest(const QPointF& /*pos*/, bool /*onlySelectable*/,
                               QVariant* /*details*/) const {
  // A negative result tells the chart the plottable is never hit, which matches the stNone
  // selection set in the constructor.
  return -1.0;
}

QCPRange ShotPicture::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
  // Starting with max as the lower end and lowest as the upper end lets the first matching value
  // set both ends. With no match, an empty QCPRange is returned and foundRange is false.
  QCPRange range(std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest());
  foundRange = false;
  for (int i = 0; i < m_count; ++i) {
    const double v = m_x.at(i);
    if (std::isfinite(v) &&
        (inSignDomain == QCP::sdBoth || (inSignDomain == QCP::sdPositive && v > 0) ||
         (inSignDomain == QCP::sdNegative && v < 0))) {
      range.lower = std::min(range.lower, v);
      range.upper = std::max(range.upper, v);
      foundRange = true;
    }
  }
  return foundRange ? range : QCPRange();
}

QCPRange ShotPicture::getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                                    const QCPRange& inKeyRange) const {
  // A default QCPRange as the key range means no key filter. Otherwise only points whose key lies
  // inside the range count.
  const bool anyKey = inKeyRange == QCPRange();
  QCPRange range(std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest());
  foundRange = false;
  for (int i = 0; i < m_count; ++i) {
    const double v = m_y.at(i);
    if (!anyKey && !inKeyRange.contains(m_x.at(i))) {
      continue;
    }
    if (std::isfinite(v) &&
        (inSignDomain == QCP::sdBoth || (inSignDomain == QCP::sdPositive && v > 0) ||
         (inSignDomain == QCP::sdNegative && v < 0))) {
      range.lower = std::min(range.lower, v);
      range.upper = std::max(range.upper, v);
      foundRange = true;
    }
  }
  return foundRange ? range : QCPRange();
}
