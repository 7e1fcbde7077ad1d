/*
 * A QCustomPlot chart that holds one shot picture plus one QCPCurve for each further series index,
 * among them the characteristic-point series and the stored curves. Each curve's points live in
 * m_points, and syncCurveData copies them into the curve after every change. Title, colour and
 * visibility live in m_info and are mirrored into the plottable and the rebuilt legend.
 * SetAxisScale records home ranges that an up-left zoom drag restores. Two arrow widgets sit in
 * the reserved margins above and to the right of the plot and are repositioned after each layout
 * and resize.
 */
#include "mainwindow/curve_chart.h"

#include "chartkit/axis_setup.h"
#include "chartkit/shot_picture.h"
#include "instruments/shot_record.h"
#include "mainwindow/arrow_indicator.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace {

// Marker diameter in pixels for the characteristic points.
constexpr int kPointerSize = 7;  // circle of 3 pixels around the point
constexpr int kLegendTop = 5;
constexpr int kLegendRight = 8;
constexpr int kArrowGap = 4;
constexpr int kArrowRoom = 34;

// Accepts the shot index too; code that touches m_points handles the shot first or requires index
// 1 or more.
bool validIndex(int index) {
  return index >= 0 && index < CurveChart::kSeriesCount;
}

}  // namespace

QString CurveChart::DesignTitle(int index) {
  if (index == kShotSeries) {
    return QStringLiteral("Schussbild");
  }
  if (index == kPointSeries) {
    return QStringLiteral("Kennwerte");
  }
  // Stored curves are numbered from index 2 as "trace01", "trace02" and so on.
  return QStringLiteral("trace%1").arg(index - 1, 2, 10, QLatin1Char('0'));
}

TColor CurveChart::DesignColor(int index) {
  if (index == kShotSeries) {
    return clRed;
  }
  return index == kPointSeries ? clYellow : clLime;
}

CurveChart::CurveChart(QWidget* parent) : QCustomPlot(parent) {
  setObjectName(QStringLiteral("XYChart"));
  setNoAntialiasingOnDrag(true);

  // Created before the curves, so within the shared layer the shot is drawn beneath them.
  m_shot = new ShotPicture(xAxis, yAxis);
  m_shot->setObjectName(QStringLiteral("SerieSchuss"));
  // Crisp one-pixel lines: the path of a shot is dense, and blending would only dim it.
  m_shot->setAntialiased(false);
  for (int index = 1; index < kSeriesCount; ++index) {
    auto* curve = new QCPCurve(xAxis, yAxis);
    curve->setObjectName(index == kPointSeries ? QStringLiteral("SerieKennwerte")
                                               : QStringLiteral("Series%1").arg(index - 1));
    curve->setSelectable(QCP::stNone);
    curve->setLineStyle(QCPCurve::lsLine);
    // m_curves and m_points start at index 1, because index 0 is the shot picture.
    m_curves[static_cast<std::size_t>(index - 1)] = curve;
  }
  for (int index = 0; index < kSeriesCount; ++index) {
    SeriesInfo& info = m_info[static_cast<std::size_t>(index)];
    info.title = DesignTitle(index);
    // Only the shot picture and the point series start visible; stored curves stay hidden until
    // activated.
    info.active = index <= kPointSeries;
    SetSeriesColor(index, DesignColor(index));
    Plottable(index)->setName(info.title);
    Plottable(index)->setVisible(info.active);
  }

  // Axes: fixed ranges from the set-up, green dotted grid, bottom labels read upwards.
  for (QCPAxis* axis : {xAxis, yAxis}) {
    axis->grid()->setPen(QPen(TColorToQColor(clGreen), 0, Qt::DotLine));
    // No emphasised zero line; zero gets the same dotted grid as the other labels.
    axis->grid()->setZeroLinePen(Qt::NoPen);
    axis->grid()->setSubGridVisible(false);
    axis->setSubTicks(false);
  }
  xAxis->setTickLabelRotation(-90);
  // Design scales until SetupChart runs; they also set the first home ranges, so zooming out works
  // from the start.
  SetAxisScale(xAxis, -2.2, 22.2, 2, QStringLiteral("#0.00"), QStringLiteral("V"));
  SetAxisScale(yAxis, -55, 555, 50, QStringLiteral("#0"), QStringLiteral("A"));
  // Room above and right of the plot for the over-range arrows.
  axisRect()->setMinimumMargins(QMargins(10, kArrowRoom, kArrowRoom, 10));

  legend->setVisible(false);
  legend->setBorderPen(Qt::NoPen);
  legend->setBrush(Qt::NoBrush);
  legend->setIconSize(18, 10);
  legend->setSelectableParts(QCPLegend::spNone);
  // The legend sits in the top-right corner inside the plot, offset by kLegendTop and
  // kLegendRight.
  axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
  axisRect()->insetLayout()->setMargins(QMargins(0, kLegendTop, kLegendRight, 0));
  rebuildLegend();

  SetBackWallColor(kDesignBackWall);
  SetPanelColor(kDesignPanel);

  // Dragging a rectangle towards the bottom right zooms in; towards the top left returns to the
  // scale of the last set-up.
  setSelectionRectMode(QCP::srmCustom);
  selectionRect()->setPen(QPen(TColorToQColor(clSilver), 1, Qt::DashLine));
  // Each accepted rectangle goes to zoomFinished, which decides between zooming in and going home.
  connect(selectionRect(), &QCPSelectionRect::accepted, this, &CurveChart::zoomFinished);

  m_overA = new ArrowIndicator(ArrowIndicator::Direction::Up, this);
  m_overA->setObjectName(QStringLiteral("OverA"));
  m_overV = new ArrowIndicator(ArrowIndicator::Direction::Right, this);
  m_overV->setObjectName(QStringLiteral("OverV"));
  m_overA->hide();
  m_overV->hide();
  // The axis rect's geometry is settled only after layout, so the arrows are placed then.
  connect(this, &QCustomPlot::afterLayout, this, &CurveChart::placeArrows);
}

CurveChart::~CurveChart() = default;

// Returns null for the shot index and for indices out of range.
QCPCurve* CurveChart::curveSeries(int index) const {
  if (index < 1 || index >= kSeriesCount) {
    return nullptr;
  }
  return m_curves[static_cast<std::size_t>(index - 1)];
}

QCPAbstractPlottable* CurveChart::Plottable(int index) const {
  if (index == kShotSeries) {
    return m_shot;
  }
  return curveSeries(index);
}

QString CurveChart::SeriesTitle(int index) const {
  return validIndex(index) ? m_info[static_cast<std::size_t>(index)].title : QString{};
}

void CurveChart::SetSeriesTitle(int index, const QString& title) {
  if (!validIndex(index)) {
    return;
  }
  m_info[static_cast<std::size_t>(index)].title = title;
  Plottable(index)->setName(title);
  rebuildLegend();
  replot(rpQueuedReplot);
  emit SeriesChanged(index);
}

TColor CurveChart::SeriesColor(int index) const {
  return validIndex(index) ? m_info[static_cast<std::size_t>(index)].color : clBlack;
}

void CurveChart::SetSeriesColor(int index, TColor color) {
  if (!validIndex(index)) {
    return;
  }
  m_info[static_cast<std::size_t>(index)].color = color;
  const QColor qcolor = TColorToQColor(color);
  // The dense shot path gets a one-pixel pen; the curves get 1.5.
  Plottable(index)->setPen(QPen(qcolor, index == kShotSeries ? 1 : 1.5));
  if (index == kPointSeries) {
    // m_curves[0] is the point series; its circles are filled in the series colour.
    m_curves[0]->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(qcolor), QBrush(qcolor), kPointerSize));
  }
  rebuildLegend();
  replot(rpQueuedReplot);
  emit SeriesChanged(index);
}

bool CurveChart::SeriesActive(int index) const {
  return validIndex(index) && m_info[static_cast<std::size_t>(index)].active;
}

void CurveChart::SetSeriesActive(int index, bool active) {
  // No change means no legend rebuild, replot or signal.
  if (!validIndex(index) || m_info[static_cast<std::size_t>(index)].active == active) {
    return;
  }
  m_info[static_cast<std::size_t>(index)].active = active;
  Plottable(index)->setVisible(active);
  rebuildLegend();
  replot(rpQueuedReplot);
  emit SeriesChanged(index);
}

int CurveChart::PointCount(int index) const {
  if (index == kShotSeries) {
    return m_shot->PointCount();
  }
  return validIndex(index) ? static_cast<int>(m_points[static_cast<std::size_t>(index - 1)].size())
                           : 0;
}

QPointF CurveChart::PointAt(int index, int i) const {
  // An index out of range gives a default point (0, 0).
  if (i < 0 || i >= PointCount(index)) {
    return {};
  }
  if (index == kShotSeries) {
    return {m_shot->XAt(i), m_shot->YAt(i)};
  }
  return m_points[static_cast<std::size_t>(index - 1)].at(i);
}

QList<QPointF> CurveChart::Points(int index) const {
  if (index == kShotSeries) {
    QList<QPointF> points;
    points.reserve(m_shot->PointCount());
    for (int i = 0; i < m_shot->PointCount(); ++i) {
      points.append({m_shot->XAt(i), m_shot->YAt(i)});
    }
    return points;
  }
  return validIndex(index) ? m_points[static_cast<std::size_t>(index - 1)] : QList<QPointF>{};
}

void CurveChart::AddPoint(int index, double x, double y) {
  // The shot picture takes no single points; it is filled through SetShotPicture.
  if (index < 1 || index >= kSeriesCount) {
    return;
  }
  QList<QPointF>& points = m_points[static_cast<std::size_t>(index - 1)];
  qsizetype at = points.size();
  // Sorted curves keep ascending x: scanning from the end places a point after any equal x, so xs
  // 1, 3, 5 plus 4 gives 1, 3, 4, 5. Other series keep arrival order.
  if (index >= CurveIndex(1) && index <= CurveIndex(kSortedCurves)) {
    while (at > 0 && points.at(at - 1).x() > x) {
      --at;
    }
  }
  points.insert(at, QPointF(x, y));
  syncCurveData(index);
}

void CurveChart::ClearSeries(int index) {
  if (index == kShotSeries) {
    m_shot->ClearShotData();
  } else if (validIndex(index)) {
    m_points[static_cast<std::size_t>(index - 1)].clear();
    syncCurveData(index);
  }
  replot(rpQueuedReplot);
}

void CurveChart::AddCharacteristicPoint(double x, double y) {
  AddPoint(kPointSeries, x, y);
}

void CurveChart::CopyCharacteristicPointsToCurve(int n) {
  if (n < 1 || n > kCurveCount) {
    return;
  }
  const int index = CurveIndex(n);
  // The target is cleared and refilled through AddPoint, so a sorted curve gets a sorted copy of
  // the points.
  m_points[static_cast<std::size_t>(index - 1)].clear();
  const QList<QPointF> source = m_points[0];
  for (const QPointF& p : source) {
    AddPoint(index, p.x(), p.y());
  }
  // With no source points the loop never syncs, so this call pushes the cleared curve to the
  // chart.
  syncCurveData(index);
}

void CurveChart::syncCurveData(int index) {
  const QList<QPointF>& points = m_points[static_cast<std::size_t>(index - 1)];
  QVector<QCPCurveData> curveData;
  curveData.reserve(points.size());
  for (qsizetype i = 0; i < points.size(); ++i) {
    // The list position is the sort key, so QCPCurve joins the points in list order, not by x.
    curveData.append(QCPCurveData(static_cast<double>(i), points.at(i).x(), points.at(i).y()));
  }
  curveSeries(index)->data()->set(curveData, true);
  replot(rpQueuedReplot);
}

void CurveChart::SetShotPicture(const TSchuss& shot, TColor rising, TColor falling) {
  m_shot->SetShotData(shot.SpannungWerte, shot.StromWerte, shot.Anzahl, shot.KIndex,
                      TColorToQColor(rising), TColorToQColor(falling));
  replot(rpQueuedReplot);
}

bool CurveChart::LegendVisible() const {
  return legend->visible();
}

void CurveChart::SetLegendVisible(bool visible) {
  legend->setVisible(visible);
  replot(rpQueuedReplot);
}

void CurveChart::rebuildLegend() {
  legend->clearItems();
  for (int index = 0; index < kSeriesCount; ++index) {
    if (!m_info[static_cast<std::size_t>(index)].active) {
      continue;
    }
    // Legend items exist only for active series, each with text in its series colour.
    auto* item = new QCPPlottableLegendItem(legend, Plottable(index));
    item->setTextColor(TColorToQColor(m_info[static_cast<std::size_t>(index)].color));
    item->setSelectable(false);
    legend->addItem(item);
  }
}

void CurveChart::SetBackWallColor(TColor color) {
  m_backWall = color;
  axisRect()->setBackground(QBrush(TColorToQColor(color)));
  replot(rpQueuedReplot);
}

void CurveChart::SetPanelColor(TColor color) {
  m_panel = color;
  setBackground(QBrush(TColorToQColor(color)));
  replot(rpQueuedReplot);
}

void CurveChart::SetAxisTextColors(TColor bottom, TColor left) {
  setAxisTextColor(xAxis, bottom);
  setAxisTextColor(yAxis, left);
  replot(rpQueuedReplot);
}

void CurveChart::SetAxisScale(QCPAxis* axis, double minimum, double maximum, double step,
                              const QString& format, const QString& title) {
  applyAxisSetup(axis, AxisSetup{title, minimum, maximum, step, format});
  if (axis == xAxis) {
    // The range is read back after applyAxisSetup, so home is whatever range the axis actually
    // received.
    m_homeX = axis->range();
  } else if (axis == yAxis) {
    m_homeY = axis->range();
  }
  replot(rpQueuedReplot);
}

void CurveChart::zoomFinished(const QRect& rect, QMouseEvent* /*event*/) {
  // A rectangle dragged up-left has negative width or height and restores the home ranges; any
  // other rectangle zooms to its area.
  if (rect.width() < 0 || rect.height() < 0) {
    xAxis->setRange(m_homeX);
    yAxis->setRange(m_homeY);
  } else {
    axisRect()->zoom(QRectF(rect));
  }
  // Immediate replot, so the zoom shows as soon as the drag ends.
  replot();
}

void CurveChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QCustomPlot::mousePressEvent(event);
    return;
  }
  // Only the left button draws a zoom rectangle.
  setSelectionRectMode(QCP::srmNone);
  QCustomPlot::mousePressEvent(event);
  setSelectionRectMode(QCP::srmCustom);
}

void CurveChart::contextMenuEvent(QContextMenuEvent* event) {
  // The window shows the menu at the global cursor position; the event is consumed here.
  emit PopupMenuRequested(event->globalPos());
  event->accept();
}

void CurveChart::resizeEvent(QResizeEvent* event) {
  QCustomPlot::resizeEvent(event);
  // A resize moves the plot area, so the arrows follow.
  placeArrows();
}

void CurveChart::placeArrows() {
  const QRect plot = axisRect()->rect();
  const QSize a = m_overA->sizeHint();
  // The current arrow is centred above the plot and the voltage arrow is centred to its right,
  // each kArrowGap away, inside the kArrowRoom margins.
  m_overA->setGeometry(plot.center().x() - a.width() / 2, plot.top() - a.height() - kArrowGap,
                       a.width(), a.height());
  const QSize v = m_overV->sizeHint();
  m_overV->setGeometry(plot.right() + kArrowGap, plot.center().y() - v.height() / 2, v.width(),
                       v.height());
}
