#pragma once

#include "model/device_model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kt480sim {

struct BenchOptions {
  std::string portPath;
  std::string socketPath;
  std::uint64_t seed = 1;
  DeviceParameters device = DefaultDeviceParameters(DeviceKind::Igbt);
  std::vector<std::string> faults;  // "key=value"
  bool verbose = false;
  bool help = false;
};

// Parses the command line; false with a message on an error.
bool ParseBenchOptions(const std::vector<std::string>& args, BenchOptions& options,
                       std::string& error);
std::string BenchUsage();

}  // namespace kt480sim
