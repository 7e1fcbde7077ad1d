// The bench's parsers: the head's commands in pieces, fault switches and the socket's ARM line.
#include "common/wire_format.h"
#include "fuzz_input.h"
#include "head/fault_switches.h"
#include "head/head_protocol.h"

#include <string>
#include <vector>

namespace {

using kt480sim::FaultSwitches;
using kt480sim::HeadProtocol;

// Feeds the stream to a fresh head with default fault switches, first as the piece up to each cut
// and then as the rest, and collects every outcome in order. Cuts must not decrease or exceed the
// stream size. With no cuts the whole stream arrives in one receive call.
std::vector<HeadProtocol::Outcome> run(const std::string& stream,
                                       const std::vector<std::size_t>& cuts,
                                       kt480sim::PulseParameters& params) {
  FaultSwitches faults;
  HeadProtocol head(faults);
  std::vector<HeadProtocol::Outcome> all;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    for (auto& outcome : head.receive(std::string_view(stream).substr(from, cut - from))) {
      all.push_back(std::move(outcome));
    }
    from = cut;
  }
  for (auto& outcome : head.receive(std::string_view(stream).substr(from))) {
    all.push_back(std::move(outcome));
  }
  // The parameters in force after the last piece are handed back for the limit checks.
  params = head.parameters();
  return all;
}

}  // namespace

// The input is consumed in order: the fault assignment, the ARM line, the cut count, the cut
// steps, and then the command stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  // The length byte taken modulo 32 gives an assignment of 0 to 31 bytes.
  const QByteArray assignment = in.bytes(in.byte() % 32);
  std::string error;
  FaultSwitches switches;
  switches.setAssignment(assignment.toStdString(), error);

  const std::string line = in.bytes(in.byte()).toStdString();
  const auto words = kt480sim::wire::SplitWords(line);
  if (const auto arm = kt480sim::wire::ParseArm(words)) {
    // What the library writes, the bench reads back unchanged.
    const std::string written = kt480sim::wire::FormatArm(*arm);
    auto again = kt480sim::wire::SplitWords(written);
    // The word ParseArm was not given is removed from the written line, so it reads the same
    // fields as the first parse.
    again.erase(again.begin());
    const auto reread = kt480sim::wire::ParseArm(again);
    FUZZ_CHECK(
        reread && reread->id == arm->id && reread->sampleRateHz == arm->sampleRateHz &&
        reread->recordLength == arm->recordLength && reread->postSamples == arm->postSamples &&
        reread->sensitivityV == arm->sensitivityV && reread->resolutionBits == arm->resolutionBits);
  }

  std::vector<std::size_t> cuts;
  // There are 0 to 15 cuts. Each step of 0 to 79 characters is added to the last cut and clamped
  // to the stream size. For example, steps 100 and 30 on a 40-character stream give cuts at 20 and
  // 40.
  const int cutCount = in.byte() % 16;
  std::vector<std::uint8_t> steps;
  for (int i = 0; i < cutCount; ++i) {
    steps.push_back(in.byte());
  }
  const std::string stream = in.rest().toStdString();
  std::size_t at = 0;
  for (const std::uint8_t step : steps) {
    at = std::min(stream.size(), at + step % 80);
    cuts.push_back(at);
  }
  kt480sim::PulseParameters wholeParams;
  kt480sim::PulseParameters pieceParams;
  const auto whole = run(stream, {}, wholeParams);
  const auto pieces = run(stream, cuts, pieceParams);
  // The head answers a command stream the same way whatever pieces it arrives in.
  FUZZ_CHECK(whole.size() == pieces.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    FUZZ_CHECK(whole[i].reply == pieces[i].reply && whole[i].fire == pieces[i].fire);
    // Every non-empty reply ends with '#'.
    FUZZ_CHECK(whole[i].reply.empty() || whole[i].reply.back() == '#');
  }
  // Parameters in force are always within the head's limits.
  namespace limits = kt480sim::head_limits;
  FUZZ_CHECK(wholeParams.currentX10 >= 0 && wholeParams.currentX10 <= limits::kMaxCurrentX10);
  FUZZ_CHECK(wholeParams.durationUs >= limits::kMinDurationUs &&
             wholeParams.durationUs <= limits::kMaxDurationUs);
  FUZZ_CHECK(wholeParams.riseUs >= limits::kMinRiseUs && wholeParams.riseUs <= limits::kMaxRiseUs);
  FUZZ_CHECK(wholeParams.gateMa >= limits::kMinGateMa && wholeParams.gateMa <= limits::kMaxGateMa);
  FUZZ_CHECK(wholeParams.gateX100 >= 0 && wholeParams.gateX100 <= limits::kMaxGateX100);
  return 0;
}
