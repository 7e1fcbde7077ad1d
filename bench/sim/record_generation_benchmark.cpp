// One record of 250 000 + 2 x 25 000 samples on three channels, as the bench produces it when the
// head fires: it must take well under the program's 55 ms polling period.
#include "model/device_model.h"
#include "model/noise_source.h"
#include "model/pulse_shape.h"
#include "model/record_generator.h"

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

void GenerateOneRecord(benchmark::State& state, kt480sim::DeviceKind kind, double gateV) {
  const kt480sim::DeviceModel model(kt480sim::DefaultDeviceParameters(kind));
  kt480sim::HeadPulse pulse;
  pulse.currentA = 600.0;
  pulse.durationUs = 4900.0;
  pulse.riseUs = 100.0;
  pulse.gateV = gateV;
  const kt480sim::PulseShape shape(model, pulse);
  kt480sim::ScopeSetup setup;
  setup.sampleRateHz = 50000000;
  setup.recordLength = 250000 + 2 * 25000;
  setup.postSamples = 250000 + 25000;
  setup.sensitivityV = {20.0, 8.0, 8.0};
  setup.resolutionBits = 12;
  kt480sim::NoiseSource noise(1);
  std::vector<std::uint16_t> record;
  for (auto _ : state) {
    kt480sim::PulseNoise pulseNoise = noise.nextPulse();
    kt480sim::GenerateRecord(shape, setup, 3, pulseNoise, record);
    benchmark::DoNotOptimize(record.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(record.size()));
}

// A 5 ms pulse at 600 A through an IGBT at 15 V: the whole record after the trigger is pulse.
void BM_RecordIgbt(benchmark::State& state) {
  GenerateOneRecord(state, kt480sim::DeviceKind::Igbt, 15.0);
}
// The same current through an IGBT whose gate cannot carry it: every point of the flat top
// searches the current at the head's voltage limit.
void BM_RecordIgbtDesaturated(benchmark::State& state) {
  GenerateOneRecord(state, kt480sim::DeviceKind::Igbt, 9.0);
}
void BM_RecordMosfet(benchmark::State& state) {
  GenerateOneRecord(state, kt480sim::DeviceKind::Mosfet, 10.0);
}

BENCHMARK(BM_RecordIgbt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordIgbtDesaturated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordMosfet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
