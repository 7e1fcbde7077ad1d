#pragma once

#include "head/fault_switches.h"
#include "model/noise_source.h"

#include <string>
#include <vector>

namespace kt480sim {

// One piece of output on the serial line and the pause before it leaves.
struct ReplyPiece {
  int delayMs = 0;
  std::string bytes;
};

// Applies the transport fault switches to a reply: stray bytes before it, CR LF after it, and
// the split into pieces. The stray bytes never hold "#", "E", "G" (nor e, g), so they disturb
// the framing of a reply but not its meaning.
class ReplyShaper {
 public:
  explicit ReplyShaper(std::uint64_t seed) : random_(seed) {}
  std::vector<ReplyPiece> shape(const std::string& reply, const FaultSwitches& faults);

 private:
  RandomGenerator random_;
};

}  // namespace kt480sim
