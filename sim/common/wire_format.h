#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The socket between the bench and the oscilloscope library. Requests and replies are text lines
// ended by "\n"; a record follows its RECORD line as raw bytes. Numbers are written without
// regard to the locale (the library lives inside a program that may run with a German one).
//
//   HELLO                       -> INSTRUMENT <serial> <calibration date>
//   ARM <ArmRequest fields>     -> ARMED <id>; later TRIG <id> and RECORD <id> <length> + samples
//   DISARM                      -> DISARMED
//   FAULT reset | <key>=<value> ... -> OK | ERROR <text>
//   SEED <n>                    -> OK            (restarts noise and drift)
//   STATE                       -> STATE <key>=<value> ...
//
// A record is 3 x length unsigned 16-bit samples in the host's byte order (both ends run on the
// same machine): channel 1, then 2, then 3, sample 0 first.
namespace kt480sim::wire {

inline constexpr std::string_view kHello = "HELLO";
inline constexpr std::string_view kInstrument = "INSTRUMENT";
inline constexpr std::string_view kArm = "ARM";
inline constexpr std::string_view kArmed = "ARMED";
inline constexpr std::string_view kDisarm = "DISARM";
inline constexpr std::string_view kDisarmed = "DISARMED";
inline constexpr std::string_view kTrigger = "TRIG";
inline constexpr std::string_view kRecord = "RECORD";
inline constexpr std::string_view kFault = "FAULT";
inline constexpr std::string_view kSeed = "SEED";
inline constexpr std::string_view kState = "STATE";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kError = "ERROR";

inline constexpr int kChannels = 3;
// Longest record the instrument holds per channel.
inline constexpr std::uint32_t kMaxRecordLength = 524288;
// Longest request line either side accepts.
inline constexpr std::size_t kMaxLineLength = 4096;

// What the library asks the bench to record when it arms the scope.
struct ArmRequest {
  std::uint64_t id = 0;
  std::uint32_t sampleRateHz = 0;
  std::uint32_t recordLength = 0;
  std::uint32_t postSamples = 0;
  std::array<double, kChannels> sensitivityV{};
  std::uint8_t resolutionBits = 16;
};

std::string FormatArm(const ArmRequest& request);
// Parses the words after "ARM"; nullopt when a field is missing or out of range.
std::optional<ArmRequest> ParseArm(const std::vector<std::string_view>& words);

// Splits a line at spaces; empty words are dropped.
std::vector<std::string_view> SplitWords(std::string_view line);

std::optional<std::uint64_t> ParseUnsigned(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::string FormatDouble(double value);

}  // namespace kt480sim::wire
