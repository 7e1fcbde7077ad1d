/*
 * Draws a long data path quickly by mapping points to pixels with one linear PixelMap and dropping
 * points that add nothing visible. decimate keeps only the ends of each run of points that share
 * one pixel or lie beyond one clip edge. On a raster without antialiasing, RasterBuilder turns the
 * kept points into pixels and lines, each emitted once, with PairSet remembering the lines already
 * listed. ShotPicture holds the arrays and draws them as a rising and a falling part. It also
 * reports data ranges for axis rescaling and is never hit by selection.
 */
#include "chartkit/shot_picture.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum Outside : unsigned { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

// floor() for the pixel coordinates of visible points, without a library call per point.
inline int pixelOf(double v) {
  // Truncates toward zero, then steps down for negative non-integers: -0.5 gives 0 then -1, 2.7
  // gives 2. Only used for in-clip coordinates, which fit an int.
  const auto t = static_cast<int>(v);
  return v < static_cast<double>(t) ? t - 1 : t;
}

// Runs the decimation over points first ... last and hands every point to draw to
// keep(index, px, py), in order.
template <typename Keep>
void decimate(const double* x, const double* y, int first, int last, const PixelMap& map,
              const QRectF& clip, Keep&& keep) {
  if (first < 0 || last < first) {
    return;
  }
  const double left = clip.left();
  const double right = clip.right();
  const double top = clip.top();
  const double bottom = clip.bottom();
  // The current run: one pixel inside the clip rectangle, or the sides of it that every point
  // of the run lies beyond.
  unsigned runOutside = 0;
  int runX = 0;
  int runY = 0;
  bool haveRun = false;
  int skipped = -1;  // last point of the current run, not yet kept
  double skippedX = 0.0;
  double skippedY = 0.0;
  for (int i = first; i <= last; ++i) {
    const double px = map.xOffset + map.xScale * x[i];
    const double py = map.yOffset + map.yScale * y[i];
    // Non-finite points are dropped without ending the current run.
    if (!std::isfinite(px) || !std::isfinite(py)) {
      continue;
    }
    const unsigned outside = (px < left ? kLeft : 0u) | (px > right ? kRight : 0u) |
                             (py < top ? kTop : 0u) | (py > bottom ? kBottom : 0u);
    // Pixel cells matter only inside the clip; points outside are compared by their side mask
    // alone.
    const int cx = outside == 0 ? pixelOf(px) : 0;
    const int cy = outside == 0 ? pixelOf(py) : 0;
    if (haveRun) {
      const bool samePixel = (outside | runOutside) == 0 && cx == runX && cy == runY;
      // The run mask keeps the sides all its points share. A kept point beyond left and top (5),
      // then one beyond left (5 & 1, mask 1), is skipped. A following point beyond top (1 & 4 = 0)
      // ends the run, and the skipped point is kept first, so its segment, which may cross the
      // visible area, is drawn exactly.
      if (samePixel || (outside & runOutside) != 0) {
        // Lines between points of one pixel, or beyond one edge, draw nothing new.
        runOutside &= outside;
        skipped = i;
        skippedX = px;
        skippedY = py;
        continue;
      }
      if (skipped >= 0) {
        keep(skipped, skippedX, skippedY);
      }
    }
    keep(i, px, py);
    runOutside = outside;
    runX = cx;
    runY = cy;
    haveRun = true;
    skipped = -1;
  }
  // A run's last point is kept even when nothing follows, so the path ends where the data does.
  if (skipped >= 0) {
    keep(skipped, skippedX, skippedY);
  }
}

// A set of unordered pairs of pixel positions (open addressing; positions are below 2^32 - 1).
class PairSet {
 public:
  PairSet() : m_slots(kInitialSlots, kEmpty) {}

  // False when the pair was in the set already.
  bool insert(quint32 a, quint32 b) {
    // Ordering by min and max makes (a, b) and (b, a) one key; the all-ones empty marker cannot
    // arise while both positions stay below 2^32 - 1.
    const quint64 key = (static_cast<quint64>(std::min(a, b)) << 32) | std::max(a, b);
    // Grows before the table is more than half full, so every probe loop reaches an empty slot.
    if (2 * (m_count + 1) > m_slots.size()) {
      grow();
    }
    std::size_t at = slotOf(key);
    while (m_slots[at] != kEmpty) {
      if (m_slots[at] == key) {
        return false;
      }
      // Linear probing; the mask needs a power-of-two size, which starting at 1024 and doubling
      // keeps.
      at = (at + 1) & (m_slots.size() - 1);
    }
    m_slots[at] = key;
    ++m_count;
    return true;
  }

 private:
  static constexpr std::size_t kInitialSlots = 1024;
  static constexpr quint64 kEmpty = ~quint64{0};

  std::size_t slotOf(quint64 key) const {
    // Multiplicative hash, taking the bits from position 20 upward, masked to the table size.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (m_slots.size() - 1);
  }

  void grow() {
    // After the swap m_slots is the doubled empty table and old holds the previous keys to
    // reinsert.
    std::vector<quint64> old(m_slots.size() * 2, kEmpty);
    old.swap(m_slots);
    for (const quint64 key : old) {
      if (key != kEmpty) {
        std::size_t at = slotOf(key);
        while (m_slots[at] != kEmpty) {
          at = (at + 1) & (m_slots.size() - 1);
        }
        m_slots[at] = key;
      }
    }
  }

  std::vector<quint64> m_slots;
  std::size_t m_count = 0;
};

// Builds a RasterPath from the points of a path, given in pixels, in order.
class RasterBuilder {
 public:
  RasterBuilder(const QRect& cells, RasterPath& out)
      : m_left(cells.left()),
        m_top(cells.top()),
        m_right(cells.left() + std::max(cells.width(), 0)),
        m_bottom(cells.top() + std::max(cells.height(), 0)),
        m_width(static_cast<quint32>(std::max(cells.width(), 0))),
        m_painted(static_cast<std::size_t>(m_width) *
                  static_cast<std::size_t>(std::max(cells.height(), 0))),
        m_out(out) {}

  void add(double px, double py) {
    // Half-open test, matching the cells of m_painted so that idOf stays in range.
    const bool inside = px >= m_left && px < m_right && py >= m_top && py < m_bottom;
    const int cx = inside ? pixelOf(px) : 0;
    const int cy = inside ? pixelOf(py) : 0;
    if (m_count > 0) {
      if (inside && m_inside) {
        // Unsigned wrap turns -1 ≤ d ≤ 1 into one compare: d = -1 gives 0, d = 2 gives 3.
        if (static_cast<unsigned>(cx - m_x + 1) <= 2u &&
            static_cast<unsigned>(cy - m_y + 1) <= 2u) {
          // The previous pixel was painted by the move that reached it (or is the first).
          if (m_count == 1) {
            paint(m_x, m_y);
          }
          paint(cx, cy);
        } else if (m_lines.insert(idOf(m_x, m_y), idOf(cx, cy))) {
          m_out.lines.emplace_back(QPointF(m_x, m_y), QPointF(cx, cy));
        }
      } else {
        // Moves with an end outside the cells are never deduplicated; an outside end keeps its
        // unsnapped coordinates.
        m_out.lines.emplace_back(m_inside ? QPointF(m_x, m_y) : QPointF(m_px, m_py),
                                 inside ? QPointF(cx, cy) : QPointF(px, py));
      }
    }
    ++m_count;
    m_inside = inside;
    m_x = cx;
    m_y = cy;
    m_px = px;
    m_py = py;
  }

  // A path of one point is that point's pixel.
  void finish() {
    if (m_count == 1 && m_inside) {
      paint(m_x, m_y);
    }
  }

 private:
  quint32 idOf(int cx, int cy) const {
    return static_cast<quint32>(cy - m_top) * m_width + static_cast<quint32>(cx - m_left);
  }

  void paint(int cx, int cy) {
    quint8& painted = m_painted[idOf(cx, cy)];
    if (painted == 0) {
      painted = 1;
      m_out.pixels.emplace_back(cx, cy);
    }
  }

  int m_left;
  int m_top;
  int m_right;
  int m_bottom;
  quint32 m_width;
  // One byte per cell, row-major from (m_left, m_top), marking pixels already listed.
  std::vector<quint8> m_painted;
  PairSet m_lines;
  RasterPath& m_out;
  std::size_t m_count = 0;
  bool m_inside = false;
  int m_x = 0;
  int m_y = 0;
  double m_px = 0.0;
  double m_py = 0.0;
};

// Widens the range by a finite value of the wanted sign.
void Include(QCPRange& range, bool& foundRange, double v, QCP::SignDomain inSignDomain) {
  // The first accepted value sets both bounds; NaN, infinities and values outside the sign domain
  // are ignored.
  if (std::isfinite(v) &&
      (inSignDomain == QCP::sdBoth || (inSignDomain == QCP::sdPositive && v > 0) ||
       (inSignDomain == QCP::sdNegative && v < 0))) {
    range.lower = foundRange ? std::min(range.lower, v) : v;
    range.upper = foundRange ? std::max(range.upper, v) : v;
    foundRange = true;
  }
}

}  // namespace

std::vector<int> DecimatePath(const double* x, const double* y, int first, int last,
                              const PixelMap& map, const QRectF& clip) {
  std::vector<int> kept;
  decimate(x, y, first, last, map, clip, [&kept](int i, double, double) { kept.push_back(i); });
  return kept;
}

RasterPath RasterizePath(const double* x, const double* y, const std::vector<int>& indexes,
                         const PixelMap& map, const QRect& cells) {
  RasterPath raster;
  if (cells.isEmpty()) {
    return raster;
  }
  RasterBuilder builder(cells, raster);
  for (const int i : indexes) {
    builder.add(map.xOffset + map.xScale * x[i], map.yOffset + map.yScale * y[i]);
  }
  builder.finish();
  return raster;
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
  // Count is clamped to the shorter list and split to 0..count, so drawing reads only indexes both
  // lists hold.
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
  // True only while both lists share their buffers with the given ones.
  return m_x.constData() == x.constData() && m_y.constData() == y.constData();
}

PixelMap ShotPicture::pixelMap() const {
  const QCPRange xr = keyAxis()->range();
  const QCPRange yr = valueAxis()->range();
  PixelMap map;
  const double x0 = keyAxis()->coordToPixel(xr.lower);
  const double x1 = keyAxis()->coordToPixel(xr.upper);
  const double y0 = valueAxis()->coordToPixel(yr.lower);
  const double y1 = valueAxis()->coordToPixel(yr.upper);
  // Scale comes from the pixels of the range ends: range 0 to 10 over pixels 50 to 550 gives scale
  // 50, offset 50. A zero-size range gives scale 0, putting every point at the offset.
  map.xScale = xr.size() != 0.0 ? (x1 - x0) / xr.size() : 0.0;
  map.xOffset = x0 - map.xScale * xr.lower;
  map.yScale = yr.size() != 0.0 ? (y1 - y0) / yr.size() : 0.0;
  map.yOffset = y0 - map.yScale * yr.lower;
  return map;
}

std::vector<int> ShotPicture::DrawnIndexes(int first, int last) const {
  if (m_count == 0 || keyAxis() == nullptr || valueAxis() == nullptr) {
    return {};
  }
  // A margin of a few pixels keeps line ends that reach into the visible area.
  const QRectF clip =
      QRectF(clipRect()).adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin);
  // last is clamped to the data; first is not, and a negative first yields no indexes.
  return DecimatePath(m_x.constData(), m_y.constData(), first, std::min(last, m_count - 1),
                      pixelMap(), clip);
}

void ShotPicture::draw(QCPPainter* painter) {
  if (m_count == 0) {
    return;
  }
  applyDefaultAntialiasingHint(painter);
  // Pixels can stand for lines only where lines are pixels: on a raster without antialiasing.
  const bool raster =
      !painter->antialiasing() && !painter->modes().testFlag(QCPPainter::pmVectorized);
  const PixelMap map = pixelMap();
  // Decimation and rasterisation use this same widened rectangle, so run edges and cell edges
  // agree.
  const QRect cells = clipRect().adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin);
  auto drawPart = [&](int first, int last, const QColor& color) {
    if (last < first) {
      return;
    }
    painter->setPen(QPen(color, 1));
    painter->setBrush(Qt::NoBrush);
    if (raster) {
      // Decimation and rasterisation in one pass over the points.
      RasterPath path;
      RasterBuilder builder(cells, path);
      decimate(m_x.constData(), m_y.constData(), first, last, map, QRectF(cells),
               [&builder](int, double px, double py) { builder.add(px, py); });
      builder.finish();
      painter->drawLines(path.lines.data(), static_cast<int>(path.lines.size()));
      painter->drawPoints(path.pixels.data(), static_cast<int>(path.pixels.size()));
      return;
    }
    const std::vector<int> indexes = DrawnIndexes(first, last);
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(indexes.size()));
    for (const int i : indexes) {
      // This path maps through the axes' coordsToPixels rather than pixelMap.
      line.append(coordsToPixels(m_x.at(i), m_y.at(i)));
    }
    if (line.size() == 1) {
      painter->drawPoint(line.first());
    } else {
      painter->drawPolyline(line);
    }
  };
  // The segment into the measuring point already belongs to the falling part.
  drawPart(0, m_split - 1, m_rising);
  // With 10 points and split 4, rising draws 0..3 and falling 3..9. Split 0 draws only falling,
  // and split equal to count leaves falling one point.
  drawPart(std::max(m_split - 1, 0), m_count - 1, m_falling);
}

void ShotPicture::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
  applyDefaultAntialiasingHint(painter);
  // The legend uses the plottable's pen colour, not the rising or falling colour.
  painter->setPen(QPen(pen().color(), 2));
  const double y = rect.center().y();
  painter->drawLine(QLineF(rect.left(), y, rect.right(), y));
}

double ShotPicture::selectTest(const QPointF& /*pos*/, bool /*onlySelectable*/,
                               QVariant* /*details*/) const {
  return -1.0;
}

QCPRange ShotPicture::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
  QCPRange range;
  foundRange = false;
  for (int i = 0; i < m_count; ++i) {
    Include(range, foundRange, m_x.at(i), inSignDomain);
  }
  return range;
}

QCPRange ShotPicture::getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                                    const QCPRange& inKeyRange) const {
  // A key range equal to a default QCPRange counts as no restriction.
  const bool anyKey = inKeyRange == QCPRange();
  QCPRange range;
  foundRange = false;
  for (int i = 0; i < m_count; ++i) {
    if (anyKey || inKeyRange.contains(m_x.at(i))) {
      Include(range, foundRange, m_y.at(i), inSignDomain);
    }
  }
  return range;
}
