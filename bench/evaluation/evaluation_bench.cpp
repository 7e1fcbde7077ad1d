// One evaluation of a full-length record (250 000 samples after the trigger plus 2 x 25 000
// pre-trigger samples) beside a plain copy of the same data: the copy reads the three raw
// buffers and writes four double arrays, which is the least any evaluation has to move.

#include "instruments/shot_record.h"
#include "instruments/waveform_evaluation.h"

#include <QList>

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// A record is 25 000 pre-trigger samples, 250 000 after the trigger and another 25 000, so 300 000
// samples per channel.
constexpr qint32 kPreSamples = 25000;
constexpr qint32 kRecordLength = 250000 + 2 * kPreSamples;

struct Record {
  std::vector<quint16> raw[3];

  // The generator starts from a fixed seed, so every run and both benchmarks see the same data;
  // jitter takes the top four bits of the generator minus 8, giving -8..7 counts.
  Record() {
    quint32 noise = 12345;
    for (auto& channel : raw) {
      channel.resize(kRecordLength);
    }
    for (qint32 j = 0; j < kRecordLength; ++j) {
      noise = noise * 1664525u + 1013904223u;
      const int jitter = static_cast<int>(noise >> 28) - 8;
      // At 50 MHz the 5000 samples after the pre-trigger part are a 100 µs pulse on the first two
      // channels. The third channel is a slow sine whose extreme, 32768 + 24000 + 7 = 56775, stays
      // inside quint16.
      const bool pulse = j >= kPreSamples && j < kPreSamples + 5000;
      raw[0][j] = static_cast<quint16>((pulse ? 34000 : 60000) + jitter);
      raw[1][j] = static_cast<quint16>((pulse ? 52000 : 32768) + jitter);
      raw[2][j] = static_cast<quint16>(32768 + 24000 * std::sin(j * 1e-4) + jitter);
    }
  }

  EvaluationInput input(qint32 w) const {
    EvaluationInput in;
    in.raw = {raw[0].data(), raw[1].data(), raw[2].data()};
    in.RecordLength = kRecordLength;
    in.PreSamples = kPreSamples;
    in.Samplerate_Hz = 50000000;
    // The benchmark argument, 1 or 10, sets the oversampling.
    in.Oversampling = w;
    const MeasuringWindow window = MeasuringWindowFor(100, 10);
    in.WindowStart = window.WindowStart;
    in.WindowEnd = window.WindowEnd;
    return in;
  }
};

// The static is built once, on first use, and then shared by every benchmark.
const Record& record() {
  static const Record r;
  return r;
}

void BM_PlainCopy(benchmark::State& state) {
  const Record& r = record();
  QList<double> out[4];
  for (auto& o : out) {
    o.resize(kRecordLength);
  }
  for (auto _ : state) {
    // With __restrict the compiler may assume the seven buffers never overlap, which lets it
    // vectorise the loop.
    double* __restrict o0 = out[0].data();
    double* __restrict o1 = out[1].data();
    double* __restrict o2 = out[2].data();
    double* __restrict o3 = out[3].data();
    const quint16* __restrict r0 = r.raw[0].data();
    const quint16* __restrict r1 = r.raw[1].data();
    const quint16* __restrict r2 = r.raw[2].data();
    for (qint32 j = 0; j < kRecordLength; ++j) {
      o0[j] = r0[j];
      o1[j] = r1[j];
      o2[j] = r2[j];
      o3[j] = j;
    }
    // DoNotOptimize and ClobberMemory keep the stores from being dropped as unused.
    benchmark::DoNotOptimize(o0);
    benchmark::DoNotOptimize(o3);
    benchmark::ClobberMemory();
  }
  // Counting samples rather than iterations makes the items per second directly comparable with
  // BM_EvaluateShot.
  state.SetItemsProcessed(state.iterations() * kRecordLength);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);

void BM_EvaluateShot(benchmark::State& state) {
  const EvaluationInput in = record().input(static_cast<qint32>(state.range(0)));
  TSchuss shot;
  for (auto _ : state) {
    // The same shot is reused in every iteration, so it holds only the last evaluation.
    benchmark::DoNotOptimize(EvaluateShot(in, shot));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRecordLength);
}
BENCHMARK(BM_EvaluateShot)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
