/*
 * Tests DecimatePath, which picks the indices of a polyline worth drawing, and RasterizePath,
 * which turns the kept indices into single pixels and line segments. Both map each point through a
 * PixelMap, an offset plus a scale times the value on each axis, into a clip rectangle.
 * DecimatePath keeps the first and last index of each run of points that share one pixel or lie
 * beyond a common edge, and its result is the input RasterizePath needs. The random walks use
 * fixed seeds, so every run sees the same data.
 */
#include "chartkit/shot_picture.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(DecimatePathTest, KeepsFirstAndLastPointOfEveryPixelRun) {
  // Pixels: 0 0 0 1 1 1 2 0 -> runs [0..2], [3..5], [6], [7].
  const std::vector<double> x = {0.1, 0.5, 0.9, 1.2, 1.4, 1.8, 2.5, 0.3};
  const std::vector<double> y(x.size(), 5.5);
  // The range 0 to 7 is inclusive, and the default PixelMap takes each value as its own pixel, as
  // the pixel runs in the comment above show.
  const std::vector<int> kept =
      DecimatePath(x.data(), y.data(), 0, 7, PixelMap{}, QRectF(0, 0, 100, 100));
  EXPECT_EQ(kept, (std::vector<int>{0, 2, 3, 5, 6, 7}));
  // A single point and a sub-range.
  EXPECT_EQ(DecimatePath(x.data(), y.data(), 4, 4, PixelMap{}, QRectF(0, 0, 100, 100)),
            (std::vector<int>{4}));
  EXPECT_EQ(DecimatePath(x.data(), y.data(), 1, 4, PixelMap{}, QRectF(0, 0, 100, 100)),
            (std::vector<int>{1, 2, 3, 4}));
  // A first index above the last gives no points.
  EXPECT_TRUE(DecimatePath(x.data(), y.data(), 3, 2, PixelMap{}, QRectF(0, 0, 100, 100)).empty());
}

TEST(DecimatePathTest, PointsBeyondOneEdgeCollapseToTheEndsOfTheirRun) {
  // Inside, then four points above the top edge (y < 0) at different x, then inside again.
  const std::vector<double> x = {10, 20, 30, 40, 50, 60};
  const std::vector<double> y = {10, -5, -50, -7, -1, 10};
  const std::vector<int> kept =
      DecimatePath(x.data(), y.data(), 0, 5, PixelMap{}, QRectF(0, 0, 100, 100));
  // Points 1 to 4 all lie above the top edge, so only the ends of their run are kept although
  // their x values differ.
  EXPECT_EQ(kept, (std::vector<int>{0, 1, 4, 5}));
}

// Every skipped point lies in a run whose drawn ends stand for it: one pixel, or beyond a
// common edge.
TEST(DecimatePathTest, WhatIsSkippedWouldDrawNothingNew) {
  QRandomGenerator random(480);
  const int count = 20000;
  std::vector<double> x(count);
  std::vector<double> y(count);
  double px = 50;
  double py = 50;
  for (int i = 0; i < count; ++i) {
    px += random.bounded(2.0) - 1.0;
    py += random.bounded(2.0) - 1.0;
    x[static_cast<std::size_t>(i)] = px;
    y[static_cast<std::size_t>(i)] = py;
  }
  // With this map the walk around (50, 50) leaves the 40 by 40 clip rectangle, so runs beyond its
  // edges occur as well as runs inside it.
  const PixelMap map{3.0, 0.5, -2.0, 0.5};
  const QRectF clip(0, 0, 40, 40);
  const std::vector<int> kept = DecimatePath(x.data(), y.data(), 0, count - 1, map, clip);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front(), 0);
  EXPECT_EQ(kept.back(), count - 1);
  EXPECT_LT(kept.size(), static_cast<std::size_t>(count));
  auto pixel = [&](int i) {
    return QPointF(map.xOffset + map.xScale * x[static_cast<std::size_t>(i)],
                   map.yOffset + map.yScale * y[static_cast<std::size_t>(i)]);
  };
  // Each bit marks one edge the point lies beyond: 1 left, 2 right, 4 top, 8 bottom.
  auto outside = [&](int i) {
    const QPointF p = pixel(i);
    return (p.x() < clip.left() ? 1u : 0u) | (p.x() > clip.right() ? 2u : 0u) |
           (p.y() < clip.top() ? 4u : 0u) | (p.y() > clip.bottom() ? 8u : 0u);
  };
  for (std::size_t k = 1; k < kept.size(); ++k) {
    const int a = kept[k - 1];
    const int b = kept[k];
    ASSERT_LT(a, b);
    // Neighbouring kept indices skip nothing, so there is no run to check.
    if (b == a + 1) {
      continue;
    }
    // Starting with all bits set and ANDing each point's mask leaves a bit only if every point of
    // the run lies beyond that same edge; samePixel needs every point inside and in the floor
    // pixel of the first one.
    unsigned common = ~0u;
    bool samePixel = true;
    for (int i = a; i <= b; ++i) {
      common &= outside(i);
      samePixel = samePixel && outside(i) == 0 &&
                  std::floor(pixel(i).x()) == std::floor(pixel(a).x()) &&
                  std::floor(pixel(i).y()) == std::floor(pixel(a).y());
    }
    EXPECT_TRUE(samePixel || common != 0) << "run " << a << " ... " << b;
  }
}

// On a raster without antialiasing the pixels and lines of a RasterPath paint exactly what
// drawing every segment of the decimated path paints.
TEST(RasterizePathTest, PaintsWhatEverySegmentPaints) {
  QRandomGenerator random(55);
  const int count = 5000;
  std::vector<double> x(count);
  std::vector<double> y(count);
  double px = 30;
  double py = 20;
  for (int i = 0; i < count; ++i) {
    // Mostly noise around a spot, now and then a jump, sometimes beyond the cells.
    const double step = random.bounded(20) == 0 ? 12.0 : 1.6;
    px = std::clamp(px + (random.bounded(2.0) - 1.0) * step, -15.0, 75.0);
    py = std::clamp(py + (random.bounded(2.0) - 1.0) * step, -10.0, 50.0);
    x[static_cast<std::size_t>(i)] = px;
    y[static_cast<std::size_t>(i)] = py;
  }
  const PixelMap map;
  const QRect cells(0, 0, 60, 40);
  const std::vector<int> kept = DecimatePath(x.data(), y.data(), 0, count - 1, map, QRectF(cells));
  const RasterPath raster = RasterizePath(x.data(), y.data(), kept, map, cells);
  // Merging must give fewer pixels and lines together than there are kept points.
  EXPECT_LT(raster.pixels.size() + raster.lines.size(), kept.size());

  auto image = [] {
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
  };
  QImage expected = image();
  {
    QPolygonF line;
    for (const int i : kept) {
      QPointF p(x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)]);
      // Only points inside the cells are snapped to their pixel corner, as RasterizePath does. The
      // extra bounds leave out the right and bottom edges, which QRectF::contains counts as
      // inside.
      if (QRectF(cells).contains(p) && p.x() < 60 && p.y() < 40) {
        p = QPointF(std::floor(p.x()), std::floor(p.y()));
      }
      line.append(p);
    }
    QPainter painter(&expected);
    painter.setPen(QPen(Qt::white, 1));
    for (qsizetype k = 1; k < line.size(); ++k) {
      painter.drawLine(line[k - 1], line[k]);
    }
  }
  QImage drawn = image();
  {
    QPainter painter(&drawn);
    painter.setPen(QPen(Qt::white, 1));
    // Without antialiasing, lines and points set whole pixels in the same colour, so drawing order
    // does not change the image.
    painter.drawLines(raster.lines.data(), static_cast<int>(raster.lines.size()));
    painter.drawPoints(raster.pixels.data(), static_cast<int>(raster.pixels.size()));
  }
  // Every pixel of both 60 by 40 images is compared, and a single difference fails the test.
  int differing = 0;
  for (int row = 0; row < 40; ++row) {
    for (int column = 0; column < 60; ++column) {
      differing += expected.pixel(column, row) != drawn.pixel(column, row) ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
