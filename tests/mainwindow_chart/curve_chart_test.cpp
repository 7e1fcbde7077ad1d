/*
 * Tests CurveChart, an XY chart with 18 series: series 0 draws the shot picture, series 1 the
 * characteristic points and series 2 to 17 the stored curves. Points arrive through AddPoint or a
 * copy from the characteristic points, sorted by voltage only for curves 1 to 4, and the legend
 * follows which series are active. The shot picture keeps the caller's arrays and changes colour
 * at the measuring index, which the pixel tests check on a rendered image. A left-button drag
 * zooms and dragging back restores the scale.
 */
#include "chart_fixture.h"
#include "chartkit/shot_picture.h"
#include "mainwindow/arrow_indicator.h"
#include "support/qt_printers.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Keeps only the x values, so order checks read as a list of voltages.
QList<double> xs(const QList<QPointF>& points) {
  QList<double> result;
  for (const QPointF& p : points) {
    result.append(p.x());
  }
  return result;
}

// A new chart has only series 0 and 1 active, with the legend and both overflow arrows off.
TEST(CurveChartTest, EighteenSeriesInTheirDesignedState) {
  CurveChart chart;
  EXPECT_EQ(chart.objectName(), QStringLiteral("XYChart"));
  EXPECT_EQ(chart.plottableCount(), CurveChart::kSeriesCount);
  EXPECT_EQ(chart.Plottable(0)->objectName(), QStringLiteral("SerieSchuss"));
  EXPECT_EQ(chart.Plottable(1)->objectName(), QStringLiteral("SerieKennwerte"));
  EXPECT_EQ(chart.Plottable(2)->objectName(), QStringLiteral("Series1"));
  EXPECT_EQ(chart.Plottable(17)->objectName(), QStringLiteral("Series16"));
  EXPECT_EQ(chart.SeriesTitle(0), QStringLiteral("Schussbild"));
  EXPECT_EQ(chart.SeriesTitle(1), QStringLiteral("Kennwerte"));
  EXPECT_EQ(chart.SeriesTitle(2), QStringLiteral("trace01"));
  EXPECT_EQ(chart.SeriesTitle(17), QStringLiteral("trace16"));
  EXPECT_EQ(chart.SeriesColor(1), clYellow);
  EXPECT_EQ(chart.SeriesColor(9), clLime);
  EXPECT_TRUE(chart.SeriesActive(0));
  EXPECT_TRUE(chart.SeriesActive(1));
  // Every curve series starts both inactive and not drawn.
  for (int index = 2; index < CurveChart::kSeriesCount; ++index) {
    EXPECT_FALSE(chart.SeriesActive(index)) << index;
    EXPECT_FALSE(chart.Plottable(index)->visible()) << index;
  }
  // The characteristic points are drawn as circles joined by a line.
  const QCPScatterStyle pointer = chart.SerieKennwerte()->scatterStyle();
  EXPECT_EQ(pointer.shape(), QCPScatterStyle::ssCircle);
  EXPECT_EQ(chart.SerieKennwerte()->lineStyle(), QCPCurve::lsLine);
  EXPECT_FALSE(chart.LegendVisible());
  EXPECT_FALSE(chart.OverA()->isVisibleTo(&chart));
  EXPECT_FALSE(chart.OverV()->isVisibleTo(&chart));
  EXPECT_EQ(chart.OverA()->ArrowDirection(), ArrowIndicator::Direction::Up);
  EXPECT_EQ(chart.OverV()->ArrowDirection(), ArrowIndicator::Direction::Right);
  EXPECT_EQ(chart.xAxis->grid()->pen().style(), Qt::DotLine);
  EXPECT_EQ(chart.xAxis->grid()->pen().color(), QColor(0, 128, 0));
  // Only the size of the rotation is checked, not its sign.
  EXPECT_EQ(std::abs(chart.xAxis->tickLabelRotation()), 90.0);
  EXPECT_FALSE(chart.xAxis2->visible());
  EXPECT_FALSE(chart.yAxis2->visible());
  // Out-of-range indexes are ignored.
  chart.AddPoint(18, 1, 1);
  chart.SetSeriesTitle(-1, QStringLiteral("x"));
  EXPECT_EQ(chart.PointCount(18), 0);
  EXPECT_EQ(chart.SeriesTitle(-1), QString{});
}

// Each case uses a fresh chart and adds the same six x values, with y equal to the position of
// adding.
TEST(CurveChartTest, PointOrderPerSeries) {
  struct Case {
    int index;
    QList<double> expectedX;
  };
  // Points added in this order (x, y = position of adding).
  const QList<double> added = {3.0, 1.0, 2.0, 1.0, 0.5, 3.0};
  const Case cases[] = {
      {1, {3.0, 1.0, 2.0, 1.0, 0.5, 3.0}},                          // characteristic points
      {CurveChart::CurveIndex(1), {0.5, 1.0, 1.0, 2.0, 3.0, 3.0}},  // curves 1 ... 4 sorted
      {CurveChart::CurveIndex(4), {0.5, 1.0, 1.0, 2.0, 3.0, 3.0}},
      {CurveChart::CurveIndex(5), {3.0, 1.0, 2.0, 1.0, 0.5, 3.0}},  // 5 ... 16 as added
      {CurveChart::CurveIndex(16), {3.0, 1.0, 2.0, 1.0, 0.5, 3.0}},
  };
  for (const Case& c : cases) {
    CurveChart chart;
    for (qsizetype i = 0; i < added.size(); ++i) {
      chart.AddPoint(c.index, added[i], static_cast<double>(i));
    }
    const QList<QPointF> points = chart.Points(c.index);
    EXPECT_EQ(xs(points), c.expectedX) << c.index;
    // Traced: x 3, 1, 2, 1, 0.5, 3 with y 0 to 5 sort to (0.5,4), (1,1), (1,3), (2,2), (3,0),
    // (3,5), so each later duplicate lands after its earlier twin.
    if (c.index == CurveChart::CurveIndex(1)) {
      // Equal voltages keep the order of adding: the new point goes after the last one <= it.
      EXPECT_EQ(points[1], QPointF(1.0, 1.0));
      EXPECT_EQ(points[2], QPointF(1.0, 3.0));
      EXPECT_EQ(points[4], QPointF(3.0, 0.0));
      EXPECT_EQ(points[5], QPointF(3.0, 5.0));
    }
    EXPECT_EQ(chart.PointCount(c.index), 6);
    // The count is also checked on the QCPCurve itself, so the points reach the plot and not only
    // the chart's own count.
    EXPECT_EQ(static_cast<int>(qobject_cast<QCPCurve*>(chart.Plottable(c.index))->data()->size()),
              6);
  }
}

// Characteristic points measured from 5 V down to 2 V. Copying into curve 1 replaces its stray
// (99, 99) point and sorts ascending, while curve 5 keeps the falling order. ClearSeries(1) then
// empties only the characteristic points.
TEST(CurveChartTest, CopyingPointsMeasuredWithFallingVoltage) {
  CurveChart chart;
  for (const double x : {5.0, 4.0, 3.0, 2.0}) {
    chart.AddCharacteristicPoint(x, 10 * x);
  }
  chart.AddPoint(CurveChart::CurveIndex(1), 99, 99);
  chart.CopyCharacteristicPointsToCurve(1);
  chart.CopyCharacteristicPointsToCurve(5);
  EXPECT_EQ(xs(chart.Points(CurveChart::CurveIndex(1))), (QList<double>{2, 3, 4, 5}));
  EXPECT_EQ(xs(chart.Points(CurveChart::CurveIndex(5))), (QList<double>{5, 4, 3, 2}));
  EXPECT_EQ(chart.PointAt(CurveChart::CurveIndex(1), 0), QPointF(2, 20));
  EXPECT_EQ(chart.PointCount(1), 4);  // the characteristic points stay
  chart.ClearSeries(1);
  EXPECT_EQ(chart.PointCount(1), 0);
  EXPECT_EQ(chart.PointCount(CurveChart::CurveIndex(5)), 4);
}

// Activating curve 3 makes it the third legend item after series 0 and 1; its text colour follows
// the series colour, so clAqua shows as (0, 255, 255). Turning series 0 off removes its item.
TEST(CurveChartTest, LegendListsTheActiveSeriesInTheirColours) {
  CurveChart chart;
  chart.SetSeriesActive(CurveChart::CurveIndex(3), true);
  chart.SetSeriesTitle(CurveChart::CurveIndex(3), QStringLiteral("Ugate = 15 V"));
  chart.SetSeriesColor(CurveChart::CurveIndex(3), clAqua);
  ASSERT_EQ(chart.legend->itemCount(), 3);
  auto* item = qobject_cast<QCPPlottableLegendItem*>(chart.legend->item(2));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->plottable()->name(), QStringLiteral("Ugate = 15 V"));
  EXPECT_EQ(item->textColor(), QColor(0, 255, 255));
  EXPECT_EQ(chart.legend->borderPen().style(), Qt::NoPen);
  EXPECT_EQ(chart.legend->brush().style(), Qt::NoBrush);
  chart.SetLegendVisible(true);
  EXPECT_TRUE(chart.LegendVisible());
  chart.SetSeriesActive(0, false);
  EXPECT_EQ(chart.legend->itemCount(), 2);
}

// SharesData confirms the picture keeps the TSchuss arrays rather than copies; point count, split
// index and the last point (10, 400) match the shot.
TEST(ShotPictureTest, TakesTheShotArraysWithoutCopying) {
  CurveChart chart;
  const TSchuss shot = LineShot(1000, 0, 0, 10, 400, 600);
  chart.SetShotPicture(shot, clRed, clBlue);
  const ShotPicture* picture = chart.SerieSchuss();
  EXPECT_TRUE(picture->SharesData(shot.SpannungWerte, shot.StromWerte));
  EXPECT_EQ(picture->PointCount(), 1000);
  EXPECT_EQ(picture->SplitIndex(), 600);
  EXPECT_EQ(picture->RisingColor(), QColor(255, 0, 0));
  EXPECT_EQ(picture->FallingColor(), QColor(0, 0, 255));
  EXPECT_EQ(chart.PointCount(0), 1000);
  EXPECT_EQ(chart.PointAt(0, 999), QPointF(10, 400));

  // A count beyond the arrays or a split beyond the count is limited.
  TSchuss odd = LineShot(10, 0, 0, 1, 1, 50);
  // An Anzahl of 20 over 10-element arrays and a split of 50 are both limited to 10.
  odd.Anzahl = 20;
  chart.SetShotPicture(odd, clRed, clBlue);
  EXPECT_EQ(picture->PointCount(), 10);
  EXPECT_EQ(picture->SplitIndex(), 10);
  chart.ClearSeries(0);
  EXPECT_EQ(chart.PointCount(0), 0);
}

// A 400 x 300 chart with both axes 0 to 10 in steps of 1, so data coordinates map to predictable
// pixels.
class ShotDrawingTest : public ::testing::Test {
 protected:
  ShotDrawingTest() {
    chart.resize(400, 300);
    chart.SetAxisScale(chart.xAxis, 0, 10, 1, QStringLiteral("#0"), QStringLiteral("V"));
    chart.SetAxisScale(chart.yAxis, 0, 10, 1, QStringLiteral("#0"), QStringLiteral("A"));
    // 2000 points along (1,5) -> (5,5), then 2000 along (5,5) -> (5,9); measuring point 2000.
    shot.Anzahl = 4000;
    shot.KIndex = 2000;
    // Dividing by 1999 puts point 1999 exactly on (5, 5), where the vertical leg starts.
    for (int i = 0; i < 2000; ++i) {
      shot.SpannungWerte.append(1 + 4.0 * i / 1999);
      shot.StromWerte.append(5);
    }
    for (int i = 0; i < 2000; ++i) {
      shot.SpannungWerte.append(5);
      shot.StromWerte.append(5 + 4.0 * i / 1999);
    }
  }

  QImage render() {
    chart.replot();
    return chart.toPixmap().toImage();
  }

  // Whether a pixel near (x, y) in data coordinates has about the given colour.
  bool colourNear(const QImage& image, double x, double y, const QColor& colour) {
    // Converts the data point to pixels, then searches a 5 x 5 pixel block around it, allowing
    // each channel to differ by less than 90; pure black never counts as a match.
    const int px = static_cast<int>(chart.xAxis->coordToPixel(x));
    const int py = static_cast<int>(chart.yAxis->coordToPixel(y));
    for (int dx = -2; dx <= 2; ++dx) {
      for (int dy = -2; dy <= 2; ++dy) {
        const QColor c = image.pixelColor(px + dx, py + dy);
        if (std::abs(c.red() - colour.red()) < 90 && std::abs(c.green() - colour.green()) < 90 &&
            std::abs(c.blue() - colour.blue()) < 90 && c != QColor(Qt::black)) {
          return true;
        }
      }
    }
    return false;
  }

  CurveChart chart;
  TSchuss shot;
};

// At (3, 5) lies the rising leg before the measuring point and at (5, 7) the falling leg, each
// found in its own colour only.
TEST_F(ShotDrawingTest, TwoColoursSplitAtTheMeasuringPoint) {
  chart.SetShotPicture(shot, clRed, clAqua);
  const QImage image = render();
  EXPECT_TRUE(colourNear(image, 3, 5, QColor(255, 0, 0)));
  EXPECT_FALSE(colourNear(image, 3, 5, QColor(0, 255, 255)));
  EXPECT_TRUE(colourNear(image, 5, 7, QColor(0, 255, 255)));
  EXPECT_FALSE(colourNear(image, 5, 7, QColor(255, 0, 0)));

  // Both lines are thinned, the colour change is kept: the rising line ends at the point
  // before the measuring point, the falling line starts there.
  const ShotPicture* picture = chart.SerieSchuss();
  // DrawnIndexes lists the point indexes actually drawn for a range; index 1999 belongs to both
  // lists, so the two colours meet without a gap.
  const std::vector<int> rising = picture->DrawnIndexes(0, 1999);
  const std::vector<int> falling = picture->DrawnIndexes(1999, 3999);
  EXPECT_LT(rising.size(), 500u);
  EXPECT_LT(falling.size(), 500u);
  EXPECT_EQ(rising.front(), 0);
  EXPECT_EQ(rising.back(), 1999);
  EXPECT_EQ(falling.front(), 1999);
  EXPECT_EQ(falling.back(), 3999);
  // The data itself stays whole.
  EXPECT_EQ(picture->PointCount(), 4000);
}

// With KIndex 0 there is no rising part, so the falling colour covers both legs and red appears
// nowhere, not even near the start at x = 1.2.
TEST_F(ShotDrawingTest, MeasuringPointZeroDrawsEverythingFalling) {
  shot.KIndex = 0;
  chart.SetShotPicture(shot, clRed, clAqua);
  const QImage image = render();
  EXPECT_TRUE(colourNear(image, 3, 5, QColor(0, 255, 255)));
  EXPECT_TRUE(colourNear(image, 5, 7, QColor(0, 255, 255)));
  EXPECT_FALSE(colourNear(image, 3, 5, QColor(255, 0, 0)));
  EXPECT_FALSE(colourNear(image, 1.2, 5, QColor(255, 0, 0)));
}

// Deactivating series 0 hides the picture although its data stays set.
TEST_F(ShotDrawingTest, ShotSeriesInactiveDrawsNothing) {
  chart.SetShotPicture(shot, clRed, clAqua);
  chart.SetSeriesActive(0, false);
  const QImage image = render();
  EXPECT_FALSE(colourNear(image, 3, 5, QColor(255, 0, 0)));
  EXPECT_FALSE(colourNear(image, 5, 7, QColor(0, 255, 255)));
}

// A left-button drag from 100/50 pixels inside the plot by 120 x 80 pixels zooms to under half the
// original x range; the same drag back up and left restores the exact range.
TEST(CurveChartTest, DragZoomsInAndDraggingBackReturnsToTheScale) {
  CurveChart chart;
  chart.resize(600, 400);
  chart.replot();
  const QCPRange homeX = chart.xAxis->range();
  const QPoint from(chart.axisRect()->left() + 100, chart.axisRect()->top() + 50);
  const QPoint to = from + QPoint(120, 80);
  QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, from);
  // The move is built by hand so that it carries the held left button, and sendEvent delivers it
  // to the chart before the release.
  QMouseEvent move(QEvent::MouseMove, QPointF(to), chart.mapToGlobal(QPointF(to)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&chart, &move);
  QTest::mouseRelease(&chart, Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_LT(chart.xAxis->range().size(), homeX.size() / 2);

  QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, to);
  QMouseEvent back(QEvent::MouseMove, QPointF(from), chart.mapToGlobal(QPointF(from)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&chart, &back);
  QTest::mouseRelease(&chart, Qt::LeftButton, Qt::NoModifier, from);
  EXPECT_DOUBLE_EQ(chart.xAxis->range().lower, homeX.lower);
  EXPECT_DOUBLE_EQ(chart.xAxis->range().upper, homeX.upper);
}

}  // namespace
