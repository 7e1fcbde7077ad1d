/*
 * Parses device parameter text into a DeviceParameters in two passes. The first pass collects
 * every line into a map sorted by key and rejects duplicates. The second pass applies an optional
 * kind, which resets the result to that kind's defaults. It then writes each numeric key through
 * the member pointer listed in kNumericKeys, after checking that the key is known and that its
 * value is a number inside the allowed range. The result is copied to base only after every entry
 * has passed, so on any error base stays as it was given. ReadDeviceFile loads the whole file and
 * hands the text to ParseDeviceText.
 */
#include "model/device_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace kt480sim {

namespace {

// Binds a file key to the DeviceParameters member it sets through a pointer-to-member, so a single
// loop can write any listed key.
struct NumericKey {
  const char* name;
  double DeviceParameters::*field;
  double minimum;  // values must lie in [minimum, maximum]
  double maximum;
};

// Names must be lowercase because lookups compare against the lowercased key. kind is absent from
// this table because it is removed from the entries before the table is searched; otherwise it
// would be reported as an unknown key.
const NumericKey kNumericKeys[] = {
    {"threshold_v", &DeviceParameters::thresholdV, 0.0, 20.0},
    {"gain_a_per_v2", &DeviceParameters::gainAPerV2, 1e-6, 1e6},
    {"knee_v", &DeviceParameters::kneeV, 0.0, 5.0},
    {"knee_current_a", &DeviceParameters::kneeCurrentA, 1e-6, 1e4},
    {"on_resistance_ohm", &DeviceParameters::onResistanceOhm, 0.0, 10.0},
    {"channel_factor", &DeviceParameters::channelFactor, 0.0, 10.0},
    {"output_conductance_per_v", &DeviceParameters::outputConductancePerV, 1e-6, 10.0},
    {"compliance_v", &DeviceParameters::complianceV, 1.0, 1000.0},
    {"thermal_k_per_w_sqrt_s", &DeviceParameters::thermalKPerWSqrtS, 0.0, 100.0},
    {"resistance_tempco_per_k", &DeviceParameters::resistanceTempcoPerK, -0.1, 0.1},
    {"knee_tempco_v_per_k", &DeviceParameters::kneeTempcoVPerK, -0.1, 0.1},
    {"gate_capacitance_nf", &DeviceParameters::gateCapacitanceNf, 0.0, 1e6},
    {"lead_inductance_nh", &DeviceParameters::leadInductanceNh, 0.0, 1e4},
};

// Strips spaces, tabs and the carriage returns of CRLF files from both ends; an all-blank string
// gives an empty string.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool ParseDeviceKind(const std::string& text, DeviceKind& kind) {
  const std::string lower = Lower(text);
  if (lower == "igbt") {
    kind = DeviceKind::Igbt;
    return true;
  }
  if (lower == "mosfet") {
    kind = DeviceKind::Mosfet;
    return true;
  }
  return false;
}

bool ParseDeviceText(const std::string& text, DeviceParameters& base, std::string& error) {
  struct Entry {
    int line;
    std::string value;
  };
  std::map<std::string, Entry> entries;
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(lines, raw)) {
    ++lineNo;
    // Everything from the first # onwards is dropped before trimming, so a value cannot contain #.
    // Blank and comment-only lines are skipped but still counted, so messages name the right line.
    const std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) {
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      error = "line " + std::to_string(lineNo) + ": expected key = value";
      return false;
    }
    // Keys are lowercased, so Knee_V and knee_v are the same key and count as a duplicate.
    const std::string key = Lower(Trim(line.substr(0, eq)));
    if (entries.count(key) != 0) {
      error = "line " + std::to_string(lineNo) + ": " + key + " given twice";
      return false;
    }
    entries[key] = {lineNo, Trim(line.substr(eq + 1))};
  }

  // Works on a copy so that a failing key further down leaves base untouched.
  DeviceParameters result = base;
  if (const auto kind = entries.find("kind"); kind != entries.end()) {
    DeviceKind parsed;
    if (!ParseDeviceKind(kind->second.value, parsed)) {
      error = "line " + std::to_string(kind->second.line) + ": kind must be igbt or mosfet";
      return false;
    }
    // kind takes effect before all the other keys wherever its line stands. The remaining keys are
    // applied and checked in key order, so when two lines are bad, the error reported is for the
    // key that sorts first, not the earlier line.
    result = DefaultDeviceParameters(parsed);
    entries.erase(kind);
  }
  for (const auto& [name, entry] : entries) {
    // clang before 16 cannot capture a structured binding in a lambda; a plain reference
    // can be.
    const std::string& key = name;
    const auto known = std::find_if(std::begin(kNumericKeys), std::end(kNumericKeys),
                                    [&](const NumericKey& k) { return key == k.name; });
    const std::string where = "line " + std::to_string(entry.line) + ": ";
    if (known == std::end(kNumericKeys)) {
      error = where + "unknown key " + key;
      return false;
    }
    double value = 0.0;
    const char* begin = entry.value.data();
    const char* end = begin + entry.value.size();
    // The whole trimmed value must parse. For example, "1.5x" stops before x and fails the
    // end-pointer check, and "inf" or "nan" parse but fail isfinite.
    const auto parsed = std::from_chars(begin, end, value);
    if (entry.value.empty() || parsed.ec != std::errc() || parsed.ptr != end ||
        !std::isfinite(value)) {
      error = where + key + ": not a number";
      return false;
    }
    // Both bounds are inclusive: threshold_v = 20 is accepted and 20.1 is rejected.
    if (value < known->minimum || value > known->maximum) {
      error = where + key + ": out of range";
      return false;
    }
    result.*(known->field) = value;
  }
  base = result;
  return true;
}

bool ReadDeviceFile(const std::string& path, DeviceParameters& base, std::string& error) {
  // This message carries no line number. A file that opens but does not parse gets
  // ParseDeviceText's line-numbered message instead.
  std::ifstream file(path);
  if (!file) {
    error = "cannot be read";
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return ParseDeviceText(text.str(), base, error);
}

}  // namespace kt480sim
