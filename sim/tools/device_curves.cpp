// kt480-device-curves: output and transfer curves of the bench's device model as text columns,
// for checking a device parameter file against a datasheet (plot them with any tool).
//
//   kt480-device-curves [--device igbt|mosfet] [--device-file FILE] output [GATE_V ...]
//   kt480-device-curves [--device igbt|mosfet] [--device-file FILE] transfer [VCE_V]
#include "model/device_file.h"
#include "model/device_model.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Usage() {
  std::fputs(
      "usage: kt480-device-curves [--device igbt|mosfet] [--device-file FILE] output [GATE_V...]\n"
      "       kt480-device-curves [--device igbt|mosfet] [--device-file FILE] transfer [VCE_V]\n",
      stderr);
  return 2;
}

// Device voltage over load current 0 ... 800 A, one column per gate voltage.
void PrintOutputCurves(const kt480sim::DeviceModel& model, std::vector<double> gates) {
  if (gates.empty()) {
    gates = model.parameters().kind == kt480sim::DeviceKind::Igbt
                ? std::vector<double>{8, 9, 10, 11, 12, 15}
                : std::vector<double>{5, 6, 7, 8, 10};
  }
  std::printf("# current_A");
  for (double gate : gates) {
    std::printf(" V_at_%gV", gate);
  }
  std::printf("\n");
  for (int current = 0; current <= 800; current += 4) {
    std::printf("%d", current);
    for (double gate : gates) {
      std::printf(" %.4f", model.operatingPoint(current, gate, 0.0).voltageV);
    }
    std::printf("\n");
  }
}

// Current at which the device voltage reaches vce, over the gate voltage.
void PrintTransferCurve(const kt480sim::DeviceModel& model, double vce) {
  kt480sim::DeviceParameters limited = model.parameters();
  limited.complianceV = vce;
  const kt480sim::DeviceModel atVce(limited);
  std::printf("# gate_V current_A_at_%gV\n", vce);
  for (int step = 0; step <= 400; ++step) {
    const double gate = step * 0.05;
    std::printf("%.2f %.3f\n", gate, atVce.operatingPoint(1e5, gate, 0.0).currentA);
  }
}

}  // namespace

int main(int argc, char** argv) {
  kt480sim::DeviceParameters parameters =
      kt480sim::DefaultDeviceParameters(kt480sim::DeviceKind::Igbt);
  std::string deviceFile;
  int i = 1;
  for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
    const std::string option = argv[i];
    kt480sim::DeviceKind kind;
    if (option == "--device" && kt480sim::ParseDeviceKind(argv[i + 1], kind)) {
      parameters = kt480sim::DefaultDeviceParameters(kind);
    } else if (option == "--device-file") {
      deviceFile = argv[i + 1];
    } else {
      return Usage();
    }
  }
  std::string error;
  if (!deviceFile.empty() && !kt480sim::ReadDeviceFile(deviceFile, parameters, error)) {
    std::fprintf(stderr, "kt480-device-curves: %s: %s\n", deviceFile.c_str(), error.c_str());
    return 1;
  }
  if (i >= argc) {
    return Usage();
  }
  const std::string what = argv[i++];
  std::vector<double> values;
  for (; i < argc; ++i) {
    values.push_back(std::atof(argv[i]));
  }
  const kt480sim::DeviceModel model(parameters);
  if (what == "output") {
    PrintOutputCurves(model, values);
  } else if (what == "transfer") {
    PrintTransferCurve(model, values.empty() ? 5.0 : values.front());
  } else {
    return Usage();
  }
  return 0;
}
