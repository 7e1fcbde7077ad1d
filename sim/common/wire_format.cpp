/*
 * Splits request lines into words and converts numbers to and from text for the line protocol
 * between bench and library. FormatArm and ParseArm mirror each other: the id, sample rate, record
 * length and post-trigger count, then one sensitivity per channel, then the resolution, all
 * separated by spaces.
 */
#include "common/wire_format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kt480sim::wire {

// Only spaces separate words: runs of spaces produce no empty words, and a tab stays inside a
// word, so " a  b " gives {"a", "b"}.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) {
      break;
    }
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) {
      end = line.size();
    }
    words.push_back(line.substr(start, end - start));
    pos = end;
  }
  return words;
}

// The whole text must be digits: "12x", "+5" and the empty text are refused, as is any value above
// 2^64-1.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Infinity and NaN are refused even where from_chars reads them, so the result is always finite.
std::optional<double> ParseDouble(std::string_view text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// to_chars without a precision writes the shortest text that reads back as the same double, so
// ParseDouble recovers the exact value.
std::string FormatDouble(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatArm(const ArmRequest& request) {
  std::string line(kArm);
  line += ' ' + std::to_string(request.id);
  line += ' ' + std::to_string(request.sampleRateHz);
  line += ' ' + std::to_string(request.recordLength);
  line += ' ' + std::to_string(request.postSamples);
  for (double sensitivity : request.sensitivityV) {
    line += ' ' + FormatDouble(sensitivity);
  }
  line += ' ' + std::to_string(request.resolutionBits);
  return line;
}

std::optional<ArmRequest> ParseArm(const std::vector<std::string_view>& words) {
  // The word count is 4 + kChannels + 1; if kChannels were 2, an ARM would carry seven words.
  constexpr std::size_t kFields = 4 + kChannels + 1;
  if (words.size() != kFields) {
    return std::nullopt;
  }
  const auto id = ParseUnsigned(words[0]);
  const auto rate = ParseUnsigned(words[1]);
  const auto length = ParseUnsigned(words[2]);
  const auto post = ParseUnsigned(words[3]);
  const auto bits = ParseUnsigned(words[4 + kChannels]);
  if (!id || !rate || !length || !post || !bits) {
    return std::nullopt;
  }
  // These limits make the narrowing casts below exact where they apply: the rate fits 32 bits, the
  // post-trigger count cannot exceed the length, and the resolution lies between 1 and 16 bits.
  if (*rate == 0 || *rate > std::numeric_limits<std::uint32_t>::max() || *length == 0 ||
      *length > kMaxRecordLength || *post > *length || *bits < 1 || *bits > 16) {
    return std::nullopt;
  }
  ArmRequest request;
  request.id = *id;
  request.sampleRateHz = static_cast<std::uint32_t>(*rate);
  request.recordLength = static_cast<std::uint32_t>(*length);
  request.postSamples = static_cast<std::uint32_t>(*post);
  request.resolutionBits = static_cast<std::uint8_t>(*bits);
  for (int ch = 0; ch < kChannels; ++ch) {
    const auto sensitivity = ParseDouble(words[4 + ch]);
    // A sensitivity must be positive; zero or a negative value rejects the whole request.
    if (!sensitivity || *sensitivity <= 0.0) {
      return std::nullopt;
    }
    request.sensitivityV[ch] = *sensitivity;
  }
  return request;
}

}  // namespace kt480sim::wire
