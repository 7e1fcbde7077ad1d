/*
 * Builds what goes out on the line: stray bytes drawn with random_, the reply, an optional CR LF,
 * then cuts it into pieces of near-equal size, each but the first preceded by splitDelayMs.
 */
#include "head/reply_shaper.h"

#include <algorithm>
#include <string_view>

namespace kt480sim {

namespace {

constexpr std::string_view kStrayBytes =
    "abcdfhijklmnopqrstuvwxyz0123456789 .,:!?*+-=/\\@$%&()[]{}<>~|\x01\x02\x03\x04\x7f\x80\xa7"
    "\xb5\xe4\xf6\xfc\xff";

}  // namespace

std::vector<ReplyPiece> ReplyShaper::shape(const std::string& reply, const FaultSwitches& faults) {
  std::string bytes;
  for (int i = 0; i < faults.garbage; ++i) {
    bytes += kStrayBytes[random_.next() % kStrayBytes.size()];
  }
  bytes += reply;
  if (faults.crlf) {
    bytes += "\r\n";
  }
  // Ten bytes in three pieces end at 3, 6 and 10; empty bytes give no pieces.
  const std::size_t pieces = std::min<std::size_t>(std::max(faults.splitPieces, 1), bytes.size());
  std::vector<ReplyPiece> result;
  std::size_t start = 0;
  for (std::size_t i = 0; i < pieces; ++i) {
    const std::size_t end = bytes.size() * (i + 1) / pieces;
    result.push_back({i == 0 ? 0 : faults.splitDelayMs, bytes.substr(start, end - start)});
    start = end;
  }
  return result;
}

}  // namespace kt480sim
