/*
 * Turns the bench's command-line words into BenchOptions and supplies the usage text shown on
 * errors and for --help. Every option except --help and --verbose takes the following word as its
 * value. The device kind and device file are only collected during the loop and resolved after it,
 * so their order on the line does not matter.
 */
#include "bench/bench_options.h"

#include "common/sim_paths.h"
#include "model/device_file.h"

#include <charconv>

namespace kt480sim {

std::string BenchUsage() {
  return "usage: kt480-bench --port PATH [--socket PATH] [--seed N] [--device igbt|mosfet]\n"
         "                   [--device-file FILE] [--fault KEY=VALUE]... [--verbose]\n"
         "Simulated KT480 head on a pseudo-terminal linked at PATH and oscilloscope server on a\n"
         "Unix socket (default: $HS4SIM_SOCKET, else $XDG_RUNTIME_DIR/kt480-hs4sim.sock).\n"
         "Prints \"ready\" once both listen; SIGINT or SIGTERM end it. See sim/README.md.\n";
}

bool ParseBenchOptions(const std::vector<std::string>& args, BenchOptions& options,
                       std::string& error) {
  std::string deviceFile;
  DeviceKind kind = DeviceKind::Igbt;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Returns at once, so words after --help are never checked.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return true;
    }
    if (arg == "--verbose") {
      options.verbose = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      // A last word that starts with -- is reported as missing its value; any other last word is
      // reported as an unexpected argument.
      error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unexpected argument " + arg;
      return false;
    }
    const std::string& value = args[++i];
    if (arg == "--port") {
      options.portPath = value;
    } else if (arg == "--socket") {
      options.socketPath = value;
    } else if (arg == "--seed") {
      // Only plain digits are accepted: a sign, trailing text or a value beyond 64 bits is
      // refused.
      const auto result = std::from_chars(value.data(), value.data() + value.size(), options.seed);
      if (value.empty() || result.ec != std::errc() || result.ptr != value.data() + value.size()) {
        error = "--seed needs a non-negative integer";
        return false;
      }
    } else if (arg == "--device") {
      if (!ParseDeviceKind(value, kind)) {
        error = "--device must be igbt or mosfet";
        return false;
      }
    } else if (arg == "--device-file") {
      deviceFile = value;
    } else if (arg == "--fault") {
      options.faults.push_back(value);
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  if (options.portPath.empty()) {
    error = "--port is required";
    return false;
  }
  if (options.socketPath.empty()) {
    options.socketPath = DefaultSocketPath();
  }
  // The defaults of the chosen kind are loaded first, and a device file then changes them; its
  // error message is prefixed with the file name.
  options.device = DefaultDeviceParameters(kind);
  if (!deviceFile.empty() && !ReadDeviceFile(deviceFile, options.device, error)) {
    error = deviceFile + ": " + error;
    return false;
  }
  return true;
}

}  // namespace kt480sim
