#pragma once

#include <string>

namespace kt480sim {

// Socket on which the bench serves the oscilloscope side: the environment variable
// HS4SIM_SOCKET, else "$XDG_RUNTIME_DIR/kt480-hs4sim.sock", else a per-user name under /tmp.
// The bench and the library resolve it the same way, so both meet without configuration.
std::string DefaultSocketPath();

}  // namespace kt480sim
