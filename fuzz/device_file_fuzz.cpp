// The bench's device parameter files.
#include "fuzz_input.h"
#include "model/device_file.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const bool mosfet = in.flag();
  const std::string text = in.rest().toStdString();
  const kt480sim::DeviceParameters base = kt480sim::DefaultDeviceParameters(
      mosfet ? kt480sim::DeviceKind::Mosfet : kt480sim::DeviceKind::Igbt);
  kt480sim::DeviceParameters params = base;
  std::string error;
  if (kt480sim::ParseDeviceText(text, params, error)) {
    // Whatever a file sets is a usable number.
    for (const double value :
         {params.thresholdV, params.gainAPerV2, params.kneeV, params.kneeCurrentA,
          params.onResistanceOhm, params.channelFactor, params.outputConductancePerV,
          params.complianceV, params.thermalKPerWSqrtS, params.resistanceTempcoPerK,
          params.kneeTempcoVPerK, params.gateCapacitanceNf, params.leadInductanceNh}) {
      FUZZ_CHECK(std::isfinite(value));
    }
  } else {
    // A refused file names its fault and leaves the parameters as they were.
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(params.thresholdV == base.thresholdV && params.complianceV == base.complianceV &&
               params.kind == base.kind);
  }
  return 0;
}
