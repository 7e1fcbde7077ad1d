// A record decoded with the program's default calibration gives back the physical pulse.
#include "fixture/virtual_bench.h"
#include "model/device_file.h"
#include "model/device_model.h"
#include "model/pulse_shape.h"
#include "model/scope_inputs.h"
#include "scope_library.h"
#include "serial_terminal.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Shot {
  const char* device;
  int currentX10;
  int durationUs;
  int riseUs;
  int gateX100;
  int voltageRow;  // row of the default voltage ranges: 2, 4, 10, 20 V
};

void PrintTo(const Shot& shot, std::ostream* out) {
  *out << shot.device << ' ' << shot.currentX10 / 10.0 << "A " << shot.durationUs << "us rise "
       << shot.riseUs << "us gate " << shot.gateX100 / 100.0 << "V row " << shot.voltageRow;
}

// Means of the three channels over the program's measuring window: 10 µs starting 10 µs before
// the pulse duration has passed since the trigger.
struct WindowMeans {
  double voltage = 0.0;
  double current = 0.0;
  double gate = 0.0;
  double modelVoltage = 0.0;
  bool voltageOverflow = false;
  bool currentOverflow = false;
  // Samples after the trigger until the current first reaches half its commanded value.
  double halfCurrentAfterTrigger = -1.0;
};

class RecordDecodingTest : public ::testing::TestWithParam<Shot> {
 protected:
  void start(const char* device) {
    ASSERT_TRUE(scope_.loaded()) << scope_.error();
    VirtualBench::Options options;
    options.device = device;
    bench_ = std::make_unique<VirtualBench>(options);
    ASSERT_TRUE(bench_->start()) << bench_->error();
    bench_->useInThisProcess();
    ASSERT_EQ(scope_.InitInstrument(0), 0);
    terminal_ = std::make_unique<SerialTerminal>(bench_->portPath());
    ASSERT_TRUE(terminal_->isOpen());
  }

  // One shot as the program takes it: parameters, echo, arming, firing, reading.
  WindowMeans shoot(const Shot& shot) {
    const std::string command =
        "P" + std::to_string(shot.currentX10) + "," + std::to_string(shot.durationUs) + "," +
        std::to_string(shot.riseUs) + ",100," + std::to_string(shot.gateX100) + ";G;";
    terminal_->write(command);
    const std::string echo = terminal_->readReplies();
    EXPECT_EQ(echo.rfind("G:", 0), 0u) << echo;
    const int range = echo.size() >= 4 ? echo[echo.size() - 4] - '0' : 0;

    const kt480sim::CalibrationRow voltageRow = kt480sim::kVoltageRows[shot.voltageRow];
    ScopeRequest request;
    request.sensitivityV = {voltageRow.adcRange, 8.0, 8.0};
    const ArmedScope armed = SetupLikeProgram(scope_, request);
    EXPECT_EQ(armed.startStatus, 0);
    terminal_->write("S;");
    EXPECT_TRUE(WaitUntilReady(scope_));
    const auto channels = ReadChannels(scope_, armed.recordLength);

    const double fullScale[3] = {voltageRow.fullScale,
                                 kt480sim::kCurrentRows[std::clamp(range, 0, 3)].fullScale,
                                 kt480sim::kGateRow.fullScale};
    kt480sim::DeviceKind kind;
    kt480sim::ParseDeviceKind(shot.device, kind);
    const kt480sim::DeviceModel model(kt480sim::DefaultDeviceParameters(kind));
    kt480sim::HeadPulse pulse;
    pulse.currentA = shot.currentX10 / 10.0;
    pulse.durationUs = shot.durationUs;
    pulse.riseUs = shot.riseUs;
    pulse.gateCurrentMa = 100;
    pulse.gateV = shot.gateX100 / 100.0;
    const kt480sim::PulseShape shape(model, pulse);

    WindowMeans means;
    const double periodUs = 1e6 / armed.sampleRateHz;
    const double windowStartUs = shot.durationUs - 10.0;
    int n = 0;
    for (std::uint32_t j = 0; j < armed.recordLength; ++j) {
      means.voltageOverflow |= channels[0][j] > 65504;
      means.currentOverflow |= channels[1][j] > 65504;
      const double t = (static_cast<double>(j) - armed.preSamples) * periodUs;
      if (means.halfCurrentAfterTrigger < 0.0 &&
          Decode(channels[1][j], fullScale[1]) >= 0.5 * pulse.currentA) {
        means.halfCurrentAfterTrigger = static_cast<double>(j) - armed.preSamples;
      }
      if (t > windowStartUs && t < windowStartUs + 10.0) {
        means.voltage += Decode(channels[0][j], fullScale[0]);
        means.current += Decode(channels[1][j], fullScale[1]);
        means.gate += Decode(channels[2][j], fullScale[2]);
        means.modelVoltage += shape.at(t).voltageV;
        ++n;
      }
    }
    EXPECT_GT(n, 400);
    means.voltage /= n;
    means.current /= n;
    means.gate /= n;
    means.modelVoltage /= n;
    return means;
  }

  ScopeLibrary& scope_ = ScopeLibrary::instance();
  std::unique_ptr<VirtualBench> bench_;
  std::unique_ptr<SerialTerminal> terminal_;
};

TEST_P(RecordDecodingTest, WindowHoldsTheCommandedCurrentAndTheModelsVoltage) {
  const Shot shot = GetParam();
  start(shot.device);
  const WindowMeans means = shoot(shot);
  const double current = shot.currentX10 / 10.0;
  EXPECT_NEAR(means.current, current, 0.01 * current);
  EXPECT_NEAR(means.voltage, means.modelVoltage, 0.01 * means.modelVoltage);
  EXPECT_NEAR(means.gate, shot.gateX100 / 100.0, 0.01 * shot.gateX100 / 100.0);
  EXPECT_FALSE(means.voltageOverflow);
  EXPECT_FALSE(means.currentOverflow);
  // The trigger lies PreSamples into the record: the raised-cosine edge is half way up after
  // half the rise time (50 samples per µs).
  EXPECT_NEAR(means.halfCurrentAfterTrigger, shot.riseUs * 50.0 / 2.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Shots, RecordDecodingTest,
                         ::testing::Values(Shot{"igbt", 500, 200, 10, 1500, 0},
                                           Shot{"igbt", 4000, 1000, 20, 1500, 1},
                                           Shot{"igbt", 7500, 4000, 100, 1500, 2},
                                           Shot{"igbt", 1200, 500, 15, 800, 3},
                                           Shot{"mosfet", 3000, 1000, 20, 1000, 1},
                                           Shot{"mosfet", 1500, 300, 50, 600, 3}));

class OverloadTest : public RecordDecodingTest {};

// A gate voltage that cannot carry the forced current desaturates the IGBT: the voltage runs to
// the head's limit beyond the 20 V range, the channel clips, and the head reports it in the echo.
TEST_F(OverloadTest, DesaturatedDeviceOverflowsTheVoltageChannel) {
  start("igbt");
  const WindowMeans ok = shoot({"igbt", 3000, 500, 20, 1500, 3});
  EXPECT_FALSE(ok.voltageOverflow);
  const WindowMeans desaturated = shoot({"igbt", 3000, 500, 20, 800, 3});
  EXPECT_TRUE(desaturated.voltageOverflow);
  EXPECT_GT(desaturated.voltage, 19.5);
  EXPECT_LT(desaturated.current, 290.0);
  terminal_->write("G;");
  const std::string echo = terminal_->readReplies();
  EXPECT_EQ(echo.substr(echo.size() - 3), ",1#");
}

}  // namespace
