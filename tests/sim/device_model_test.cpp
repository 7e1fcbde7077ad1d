// The device under test: output and transfer behaviour, self-heating, pulse form, parameter file.
#include "model/device_model.h"

#include "model/device_file.h"
#include "model/pulse_shape.h"

#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace kt480sim {
// Readable test names: the kind instead of its bytes (found by argument-dependent lookup).
void PrintTo(DeviceKind kind, std::ostream* out);
// Prints only the two kinds this suite instantiates; any value other than Igbt prints as "mosfet".
void PrintTo(DeviceKind kind, std::ostream* out) {
  *out << (kind == DeviceKind::Igbt ? "igbt" : "mosfet");
}
}  // namespace kt480sim

namespace {

using kt480sim::DefaultDeviceParameters;
using kt480sim::DeviceKind;
using kt480sim::DeviceModel;

// Each TEST_P below runs once per kind given to INSTANTIATE_TEST_SUITE_P, and GetParam() passes
// that kind to DefaultDeviceParameters.
class DeviceModelTest : public ::testing::TestWithParam<DeviceKind> {};

// Forces 50 A with the gate 0.1 V under threshold. The device carries nothing, so the point
// reports compliance, 0 A and exactly complianceV. Zero current at a 15 V gate gives exactly 0 V.
// The third argument is 0.0 in every call in this file.
TEST_P(DeviceModelTest, BelowThresholdNothingFlowsAndTheHeadHitsItsLimit) {
  const DeviceModel model(DefaultDeviceParameters(GetParam()));
  const double threshold = model.parameters().thresholdV;
  const auto point = model.operatingPoint(50.0, threshold - 0.1, 0.0);
  EXPECT_TRUE(point.compliance);
  EXPECT_DOUBLE_EQ(point.currentA, 0.0);
  EXPECT_DOUBLE_EQ(point.voltageV, model.parameters().complianceV);
  EXPECT_DOUBLE_EQ(model.operatingPoint(0.0, 15.0, 0.0).voltageV, 0.0);
}

// Square law checked at overdrives of 1, 2 and 3 V: the currents must be 1, 4 and 9 times the
// first, within 1e-9 A.
TEST_P(DeviceModelTest, SaturationCurrentRisesWithTheSquareOfTheOverdrive) {
  const DeviceModel model(DefaultDeviceParameters(GetParam()));
  const double threshold = model.parameters().thresholdV;
  const double one = model.saturationCurrent(threshold + 1.0);
  EXPECT_NEAR(model.saturationCurrent(threshold + 2.0), 4.0 * one, 1e-9);
  EXPECT_NEAR(model.saturationCurrent(threshold + 3.0), 9.0 * one, 1e-9);
}

// Output curves as on a datasheet: the voltage rises with the current and falls with the gate
// voltage, and a current beyond what the gate allows desaturates the device.
TEST_P(DeviceModelTest, OutputCurvesRiseWithCurrentAndFallWithGateVoltage) {
  const DeviceModel model(DefaultDeviceParameters(GetParam()));
  const double threshold = model.parameters().thresholdV;
  // Sweeps the gate from 2 V above threshold to 15 V in 1 V steps, and the current from 10 A to
  // 800 A in 10 A steps. On each curve the voltage must rise strictly with the current and stay
  // below the curve one volt lower. The first compliance point ends the curve and must lie above
  // that gate's saturation current.
  for (double gate = threshold + 2.0; gate <= 15.0; gate += 1.0) {
    double previous = 0.0;
    for (double current = 10.0; current <= 800.0; current += 10.0) {
      const auto point = model.operatingPoint(current, gate, 0.0);
      if (point.compliance) {
        EXPECT_GT(current, model.saturationCurrent(gate)) << gate << " V, " << current << " A";
        break;
      }
      EXPECT_GT(point.voltageV, previous) << gate << " V, " << current << " A";
      EXPECT_LT(point.voltageV, model.operatingPoint(current, gate - 1.0, 0.0).voltageV);
      previous = point.voltageV;
    }
  }
}

// At 2.5 V overdrive the test asks for twice the saturation current. The head sits at its voltage
// limit, and the delivered current lands strictly between the saturation current and the request.
TEST_P(DeviceModelTest, DesaturatedDeviceLimitsTheCurrentAtTheHeadsLimit) {
  const DeviceModel model(DefaultDeviceParameters(GetParam()));
  const double gate = model.parameters().thresholdV + 2.5;
  const double saturation = model.saturationCurrent(gate);
  const auto point = model.operatingPoint(2.0 * saturation, gate, 0.0);
  EXPECT_TRUE(point.compliance);
  EXPECT_DOUBLE_EQ(point.voltageV, model.parameters().complianceV);
  EXPECT_GT(point.currentA, saturation);
  EXPECT_LT(point.currentA, 2.0 * saturation);
}

// The 600 A, 5 ms pulse must read more than 2 % higher 10 µs before its end than at 50 µs. The 20
// A, 200 µs pulse may drift by at most 0.2 % between 50 µs and 190 µs.
TEST_P(DeviceModelTest, LongHighCurrentPulsesHeatTheDeviceAndRaiseItsVoltage) {
  const DeviceModel model(DefaultDeviceParameters(GetParam()));
  kt480sim::HeadPulse pulse;
  pulse.currentA = 600.0;
  pulse.durationUs = 5000.0;
  pulse.riseUs = 20.0;
  pulse.gateV = 15.0;
  const kt480sim::PulseShape hot(model, pulse);
  const double early = hot.at(50.0).voltageV;
  const double late = hot.at(pulse.durationUs - 10.0).voltageV;
  EXPECT_GT(late, 1.02 * early);

  pulse.currentA = 20.0;
  pulse.durationUs = 200.0;
  const kt480sim::PulseShape cool(model, pulse);
  EXPECT_NEAR(cool.at(190.0).voltageV, cool.at(50.0).voltageV, 0.002 * cool.at(50.0).voltageV);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeviceModelTest,
                         ::testing::Values(DeviceKind::Igbt, DeviceKind::Mosfet));

// At a 15 V gate the IGBT stays below 0.1 V at 0.5 A, and shows 0.7 to 1.0 V at 50 A.
TEST(DeviceModelTest, IgbtShowsItsKneeBeforeConducting) {
  const DeviceModel model(DefaultDeviceParameters(DeviceKind::Igbt));
  EXPECT_LT(model.operatingPoint(0.5, 15.0, 0.0).voltageV, 0.1);
  EXPECT_GT(model.operatingPoint(50.0, 15.0, 0.0).voltageV, 0.7);
  EXPECT_LT(model.operatingPoint(50.0, 15.0, 0.0).voltageV, 1.0);
}

// Times are in µs from the start of the current edge. The gate is already 15 V at -1 µs, but 0 V
// at -1000 µs and again at 2000 µs. With a 20 µs rise, the current is 100 A at 10 µs and the full
// 200 A from 20 µs to 99 µs. It is 0 A once kFallUs has passed after the 100 µs duration.
TEST(PulseShapeTest, GateLeadsTheCurrentWhichRisesStaysAndFalls) {
  const DeviceModel model(DefaultDeviceParameters(DeviceKind::Igbt));
  kt480sim::HeadPulse pulse;
  pulse.currentA = 200.0;
  pulse.durationUs = 100.0;
  pulse.riseUs = 20.0;
  pulse.gateCurrentMa = 100.0;
  pulse.gateV = 15.0;
  const kt480sim::PulseShape shape(model, pulse);
  EXPECT_DOUBLE_EQ(shape.at(-1.0).currentA, 0.0);
  EXPECT_DOUBLE_EQ(shape.at(-1.0).gateV, 15.0);
  EXPECT_DOUBLE_EQ(shape.at(-1000.0).gateV, 0.0);
  EXPECT_NEAR(shape.at(10.0).currentA, 100.0, 1e-9);  // half way up the edge
  EXPECT_DOUBLE_EQ(shape.at(20.0).currentA, 200.0);
  EXPECT_DOUBLE_EQ(shape.at(99.0).currentA, 200.0);
  EXPECT_DOUBLE_EQ(shape.at(100.0 + kt480sim::kFallUs).currentA, 0.0);
  EXPECT_DOUBLE_EQ(shape.at(2000.0).gateV, 0.0);
  // Inductive spikes: up on the rising edge, down on the falling one.
  EXPECT_GT(shape.at(10.0).voltageV, model.operatingPoint(100.0, 15.0, 0.0).voltageV);
  EXPECT_LT(shape.at(102.5).voltageV, model.operatingPoint(100.0, 15.0, 0.0).voltageV);
}

// Starts from the IGBT defaults and accepts '#' comments, indentation, blank lines, spaces around
// '=' and upper-case keys and values. KIND reloads the MOSFET defaults, as the gain shows. The
// on_resistance_ohm given before it still keeps 0.002.
TEST(DeviceFileTest, KeysReplaceValuesAndKindStartsFromItsDefaults) {
  kt480sim::DeviceParameters p = DefaultDeviceParameters(DeviceKind::Igbt);
  std::string error;
  ASSERT_TRUE(kt480sim::ParseDeviceText(
      "# a MOSFET module\n on_resistance_ohm = 0.002  # package\n\nKIND = MOSFET\n"
      "threshold_v=4\n",
      p, error))
      << error;
  EXPECT_EQ(p.kind, DeviceKind::Mosfet);
  EXPECT_DOUBLE_EQ(p.thresholdV, 4.0);
  EXPECT_DOUBLE_EQ(p.onResistanceOhm, 0.002);
  EXPECT_DOUBLE_EQ(p.gainAPerV2, DefaultDeviceParameters(DeviceKind::Mosfet).gainAPerV2);
}

TEST(DeviceFileTest, ErrorsNameTheLineAndChangeNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"threshold_v = 5\nno_such_key = 1\n", "line 2: unknown key no_such_key"},
      {"threshold_v = five\n", "line 1: threshold_v: not a number"},
      {"threshold_v = 5V\n", "line 1: threshold_v: not a number"},
      {"threshold_v =\n", "line 1: threshold_v: not a number"},
      {"gain_a_per_v2 = -3\n", "line 1: gain_a_per_v2: out of range"},
      {"threshold_v 5\n", "line 1: expected key = value"},
      {"knee_v = 1\nknee_v = 2\n", "line 2: knee_v given twice"},
      {"kind = thyristor\n", "line 1: kind must be igbt or mosfet"},
  };
  for (const Case& c : cases) {
    kt480sim::DeviceParameters p = DefaultDeviceParameters(DeviceKind::Igbt);
    std::string error;
    EXPECT_FALSE(kt480sim::ParseDeviceText(c.text, p, error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_DOUBLE_EQ(p.thresholdV, 5.5);
  }
}

}  // namespace
