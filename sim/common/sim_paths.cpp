/*
 * An empty variable counts as unset, and the fallback name contains the numeric user id, so two
 * users on one machine get different sockets.
 */
#include "common/sim_paths.h"

#include <cstdlib>

#include <unistd.h>

namespace kt480sim {

std::string DefaultSocketPath() {
  const char* explicitPath = std::getenv("HS4SIM_SOCKET");
  if (explicitPath != nullptr && explicitPath[0] != '\0') {
    return explicitPath;
  }
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  if (runtimeDir != nullptr && runtimeDir[0] != '\0') {
    return std::string(runtimeDir) + "/kt480-hs4sim.sock";
  }
  return "/tmp/kt480-hs4sim-" + std::to_string(getuid()) + ".sock";
}

}  // namespace kt480sim
