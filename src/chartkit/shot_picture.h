#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <qcustomplot.h>

#include <vector>

// Linear map from data to pixels: pixel = offset + scale × value.
struct PixelMap {
  double xOffset = 0.0;
  double xScale = 1.0;
  double yOffset = 0.0;
  double yScale = 1.0;
};

// The shot picture: the voltage-current path of one shot, drawn as a line in time order in two
// colours split at the measuring point. It keeps the shot's arrays by reference (they are
// implicitly shared) and draws only what can be seen: consecutive points that land on the same
// pixel are drawn once, and on screen the noise of a long flat top, which only moves between
// neighbouring pixels, paints each of its pixels once. A record of 300 000 points thus draws
// as fast as a few thousand.
class ShotPicture : public QCPAbstractPlottable {
  Q_OBJECT

 public:
  ShotPicture(QCPAxis* keyAxis, QCPAxis* valueAxis);

  // x and y hold at least `count` points (further points are ignored); points before
  // `splitIndex` are drawn in `rising`, the others in `falling`.
  void SetShotData(const QList<double>& x, const QList<double>& y, int count, int splitIndex,
                   const QColor& rising, const QColor& falling);
  void ClearShotData();

  int PointCount() const { return m_count; }
  double XAt(int i) const { return m_x.at(i); }
  double YAt(int i) const { return m_y.at(i); }
  int SplitIndex() const { return m_split; }
  QColor RisingColor() const { return m_rising; }
  QColor FallingColor() const { return m_falling; }
  // Whether the arrays are the very ones handed over (no copy was made).
  bool SharesData(const QList<double>& x, const QList<double>& y) const;

  // The two polylines as drawn: indexes of the points kept, in order. The rising line ends at
  // split - 1, the falling line starts at split - 1 (or 0) so the path stays connected.
  std::vector<int> DrawnIndexes(int first, int last) const;

  // QCPAbstractPlottable
  double selectTest(const QPointF& pos, bool onlySelectable,
                    QVariant* details = nullptr) const override;
  QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
  QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                         const QCPRange& inKeyRange = QCPRange()) const override;

 protected:
  void draw(QCPPainter* painter) override;
  void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

 private:
  static constexpr int kClipMargin = 4;
  PixelMap pixelMap() const;

  QList<double> m_x;
  QList<double> m_y;
  int m_count = 0;
  int m_split = 0;
  QColor m_rising;
  QColor m_falling;
};

// Drawing-side decimation of points first ... last of a path: indexes of the points to draw.
// A run of consecutive points on one pixel is drawn by its first and its last point; a run of
// points beyond one edge of `clip` (invisible segments) likewise. The first and last point
// are always kept.
std::vector<int> DecimatePath(const double* x, const double* y, int first, int last,
                              const PixelMap& map, const QRectF& clip);

// A decimated path as a one-pixel line on a raster without antialiasing, with nothing painted
// twice. A move between neighbouring pixels paints just its two pixels, so such moves become
// single pixels, each listed once however often the path returns to it; a longer move between
// two pixels becomes a line, listed once for each pair of pixels (the noise of a flat top
// crosses the same few pixels over and over). Points inside `cells` are snapped to their pixel;
// points outside only end lines.
struct RasterPath {
  std::vector<QPoint> pixels;
  std::vector<QLineF> lines;
};
RasterPath RasterizePath(const double* x, const double* y, const std::vector<int>& indexes,
                         const PixelMap& map, const QRect& cells);
