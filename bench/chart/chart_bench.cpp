// Processing one record of the largest size from the oscilloscope to the screen, measured
// against the 55 ms polling period of the measurement cycle: evaluating 250 000 + 2 x 25 000
// samples into the shot record, handing the shot picture to the chart and replotting the
// chart at 1000 x 700 pixels (offscreen). The read-out itself is simulated by a prepared record.
//
// For comparison, the same picture drawn as a plain QCustomPlot curve of every point.

#include "chartkit/shot_picture.h"
#include "instruments/shot_record.h"
#include "instruments/waveform_evaluation.h"
#include "mainwindow/chart_setup.h"
#include "mainwindow/curve_chart.h"

#include <QApplication>

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr qint32 kPreSamples = 25000;
constexpr qint32 kRecordLength = 250000 + 2 * kPreSamples;
constexpr quint32 kSampleRate = 50000000;
constexpr double kVoltageFullScale = 20.0;   // 20 V range
constexpr double kCurrentFullScale = 400.0;  // 400 A range
constexpr double kGateFullScale = 20.0;

// A 5 ms pulse of 300 A through an IGBT: current and gate voltage rise in 100 µs, the device
// voltage falls from 15 V to its on-state value and drifts up with self-heating; 12-bit
// converter steps and up to two steps of noise on every channel.
struct Record {
  std::vector<quint16> raw[3];

  Record() {
    for (auto& channel : raw) {
      channel.resize(kRecordLength);
    }
    quint32 noise = 480;
    auto jitter = [&noise] {
      noise = noise * 1664525u + 1013904223u;
      return (static_cast<int>((noise >> 16) % 5) - 2) * 16;
    };
    auto rawOf = [](double value, double fullScale, int extra) {
      const double counts = 32768.0 + value / fullScale * 32768.0;
      const int quantised = static_cast<int>(counts / 16.0) * 16 + extra;
      return static_cast<quint16>(std::clamp(quantised, 0, 65535));
    };
    const qint32 rise = 5000;
    const qint32 flatEnd = kPreSamples + 250000 - rise;
    for (qint32 j = 0; j < kRecordLength; ++j) {
      double share = 0.0;
      if (j >= kPreSamples && j < kPreSamples + rise) {
        share = static_cast<double>(j - kPreSamples) / rise;
      } else if (j >= kPreSamples + rise && j < flatEnd) {
        share = 1.0;
      } else if (j >= flatEnd && j < flatEnd + rise) {
        share = 1.0 - static_cast<double>(j - flatEnd) / rise;
      }
      const double heating = j > kPreSamples ? 0.4 * (j - kPreSamples) / 250000.0 : 0.0;
      const double current = 300.0 * share;
      const double voltage = 15.0 * (1.0 - share) + share * (1.6 + 0.004 * current + heating);
      raw[0][static_cast<std::size_t>(j)] = rawOf(voltage, kVoltageFullScale, jitter());
      raw[1][static_cast<std::size_t>(j)] = rawOf(current, kCurrentFullScale, jitter());
      raw[2][static_cast<std::size_t>(j)] = rawOf(15.0 * share, kGateFullScale, jitter());
    }
  }

  EvaluationInput input() const {
    EvaluationInput in;
    in.raw = {raw[0].data(), raw[1].data(), raw[2].data()};
    in.RecordLength = kRecordLength;
    in.PreSamples = kPreSamples;
    in.Samplerate_Hz = kSampleRate;
    in.Oversampling = 1;
    in.channels[ChannelVoltage].FullScale = kVoltageFullScale;
    in.channels[ChannelCurrent].FullScale = kCurrentFullScale;
    in.channels[ChannelGate].FullScale = kGateFullScale;
    const MeasuringWindow window = MeasuringWindowFor(5000, 10);
    in.WindowStart = window.WindowStart;
    in.WindowEnd = window.WindowEnd;
    return in;
  }
};

const Record& record() {
  static const Record r;
  return r;
}

// The main chart as the window shows it: 20 V and 400 A scales, a few stored curves.
std::unique_ptr<CurveChart> makeChart() {
  auto chart = std::make_unique<CurveChart>();
  chart->resize(1000, 700);
  chart->show();
  ChartScales scales;
  ChartSetupInputs inputs;
  int scaleCodeA = 8;
  bool rangeChanged = false;
  SetupChart(*chart, scales, inputs, scaleCodeA, rangeChanged);
  for (int n = 1; n <= 4; ++n) {
    for (int i = 0; i <= 20; ++i) {
      chart->AddPoint(CurveChart::CurveIndex(n), 0.1 * i * i / 4.0 + n, 25.0 * i);
    }
    chart->SetSeriesActive(CurveChart::CurveIndex(n), true);
  }
  chart->replot(QCustomPlot::rpImmediateRefresh);
  return chart;
}

void BM_ProcessLargestRecord(benchmark::State& state) {
  const EvaluationInput in = record().input();
  auto chart = makeChart();
  TSchuss shot;
  for (auto _ : state) {
    EvaluateShot(in, shot);
    chart->SetShotPicture(shot, clRed, clAqua);
    chart->replot(QCustomPlot::rpImmediateRefresh);
  }
  // What the decimation keeps, and what is painted of it (pixels and lines).
  const ShotPicture* picture = chart->SerieSchuss();
  const std::vector<int> rising = picture->DrawnIndexes(0, shot.KIndex - 1);
  const std::vector<int> falling =
      picture->DrawnIndexes(std::max(shot.KIndex - 1, 0), shot.Anzahl - 1);
  const QRect cells = chart->axisRect()->rect().adjusted(-4, -4, 4, 4);
  PixelMap map;
  map.xScale = (chart->xAxis->coordToPixel(1.0) - chart->xAxis->coordToPixel(0.0));
  map.xOffset = chart->xAxis->coordToPixel(0.0);
  map.yScale = (chart->yAxis->coordToPixel(1.0) - chart->yAxis->coordToPixel(0.0));
  map.yOffset = chart->yAxis->coordToPixel(0.0);
  std::size_t painted = 0;
  for (const auto* part : {&rising, &falling}) {
    const RasterPath path = RasterizePath(shot.SpannungWerte.constData(),
                                          shot.StromWerte.constData(), *part, map, cells);
    painted += path.pixels.size() + path.lines.size();
  }
  state.counters["points"] = shot.Anzahl;
  state.counters["kept"] = static_cast<double>(rising.size() + falling.size());
  state.counters["painted"] = static_cast<double>(painted);
}
BENCHMARK(BM_ProcessLargestRecord)->Unit(benchmark::kMillisecond);

void BM_ReplotShotPicture(benchmark::State& state) {
  TSchuss shot;
  EvaluateShot(record().input(), shot);
  auto chart = makeChart();
  chart->SetShotPicture(shot, clRed, clAqua);
  for (auto _ : state) {
    chart->replot(QCustomPlot::rpImmediateRefresh);
  }
}
BENCHMARK(BM_ReplotShotPicture)->Unit(benchmark::kMillisecond);

void BM_ReplotEmptyChart(benchmark::State& state) {
  auto chart = makeChart();
  for (auto _ : state) {
    chart->replot(QCustomPlot::rpImmediateRefresh);
  }
}
BENCHMARK(BM_ReplotEmptyChart)->Unit(benchmark::kMillisecond);

// Every point as a plain curve: what the picture would cost without the decimation.
void BM_ReplotPlainCurve(benchmark::State& state) {
  TSchuss shot;
  EvaluateShot(record().input(), shot);
  auto chart = makeChart();
  auto* curve = new QCPCurve(chart->xAxis, chart->yAxis);
  curve->setAntialiased(false);
  curve->setData(shot.SpannungWerte, shot.StromWerte);
  for (auto _ : state) {
    chart->replot(QCustomPlot::rpImmediateRefresh);
  }
}
BENCHMARK(BM_ReplotPlainCurve)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
