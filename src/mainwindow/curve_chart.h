#pragma once

#include "framelib/tcolor.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <qcustomplot.h>

#include <array>

class ArrowIndicator;
class ShotPicture;
class TSchuss;

// The main chart XYChart: voltage on the bottom axis, current on the left axis, and exactly 18
// series in a fixed order. The position is the series index used everywhere:
//   0       SerieSchuss     the shot picture (voltage-current path of the last shot)
//   1       SerieKennwerte  the characteristic points of the curve being measured
//   2 ... 17 Series1 ... Series16, the stored curves 1 ... 16 (curve n is index n + 1)
// Points are (x = voltage, y = current); in transfer characteristics x is the gate voltage.
// The axes are never scaled automatically: SetupChart sets them.
class CurveChart : public QCustomPlot {
  Q_OBJECT

 public:
  static constexpr int kSeriesCount = 18;
  static constexpr int kShotSeries = 0;
  static constexpr int kPointSeries = 1;
  static constexpr int kCurveCount = 16;
  // Curves 1 ... 4 keep their points sorted by ascending voltage.
  static constexpr int kSortedCurves = 4;
  static constexpr int CurveIndex(int n) { return n + 1; }

  // Titles and colours as designed: the defaults of the settings Name_nn and Farbe_nn.
  static QString DesignTitle(int index);
  static TColor DesignColor(int index);
  // Designed chart colours: the defaults of the settings Farbescope and FarbeWall.
  static constexpr TColor kDesignBackWall = clBlack;
  static constexpr TColor kDesignPanel = clGray;

  explicit CurveChart(QWidget* parent = nullptr);
  ~CurveChart() override;

  // Series model. Indexes outside 0 ... 17 are ignored (reads give empty values).
  QString SeriesTitle(int index) const;
  void SetSeriesTitle(int index, const QString& title);
  TColor SeriesColor(int index) const;
  void SetSeriesColor(int index, TColor color);
  // An inactive series is neither drawn nor listed in the legend; it keeps its points.
  bool SeriesActive(int index) const;
  void SetSeriesActive(int index, bool active);
  int PointCount(int index) const;
  QPointF PointAt(int index, int i) const;
  QList<QPointF> Points(int index) const;
  // Appends a point to a point series (index 1 ... 17). Curves 1 ... 4 insert it after the last
  // point whose x is less than or equal to its own; the others keep the order of adding.
  void AddPoint(int index, double x, double y);
  void ClearSeries(int index);
  // The measurement cycle's characteristic point: appended to SerieKennwerte.
  void AddCharacteristicPoint(double x, double y);
  // Curve n (1 ... 16) := the characteristic points, copied in order under the curve's rules.
  void CopyCharacteristicPointsToCurve(int n);

  // The shot picture takes the shot's voltage and current arrays as they are (shared, not
  // copied): points 0 ... KIndex - 1 in `rising`, KIndex ... Anzahl - 1 in `falling`.
  void SetShotPicture(const TSchuss& shot, TColor rising, TColor falling);
  ShotPicture* SerieSchuss() const { return m_shot; }
  QCPCurve* SerieKennwerte() const { return m_curves[0]; }
  QCPAbstractPlottable* Plottable(int index) const;

  // Over-range indicators of the last shot picture: OverA at the top edge pointing up (current),
  // OverV at the right edge pointing right (voltage). Hidden at start.
  ArrowIndicator* OverA() const { return m_overA; }
  ArrowIndicator* OverV() const { return m_overV; }

  // The legend lists the active series by title in their colours; hidden at start.
  bool LegendVisible() const;
  void SetLegendVisible(bool visible);

  void SetBackWallColor(TColor color);
  TColor BackWallColor() const { return m_backWall; }
  void SetPanelColor(TColor color);
  TColor PanelColor() const { return m_panel; }
  void SetAxisTextColors(TColor bottom, TColor left);

  // Fixed axis range with labels every `step` in `format`; a minimum above the maximum is
  // swapped. This is also where a zoom drawn towards the top left returns to.
  void SetAxisScale(QCPAxis* axis, double minimum, double maximum, double step,
                    const QString& format, const QString& title);

 signals:
  // Right mouse button on the chart; the owner shows the chart's pop-up menu there.
  void PopupMenuRequested(const QPoint& globalPos);
  // Title, colour or activity of a series changed.
  void SeriesChanged(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QCPCurve* curveSeries(int index) const;
  void syncCurveData(int index);
  void rebuildLegend();
  void placeArrows();
  void zoomFinished(const QRect& rect, QMouseEvent* event);

  struct SeriesInfo {
    QString title;
    TColor color = clBlack;
    bool active = true;
  };
  std::array<SeriesInfo, kSeriesCount> m_info;
  // Points of series 1 ... 17 in their order (index - 1).
  std::array<QList<QPointF>, kSeriesCount - 1> m_points;
  ShotPicture* m_shot = nullptr;
  std::array<QCPCurve*, kSeriesCount - 1> m_curves{};
  ArrowIndicator* m_overA = nullptr;
  ArrowIndicator* m_overV = nullptr;
  TColor m_backWall = kDesignBackWall;
  TColor m_panel = kDesignPanel;
  QCPRange m_homeX;
  QCPRange m_homeY;
};
