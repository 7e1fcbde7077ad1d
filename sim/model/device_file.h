#pragma once

#include "model/device_model.h"

#include <string>

namespace kt480sim {

// Reads a device parameter file: lines "key = value", "#" starts a comment. A line
// "kind = igbt|mosfet" starts from that kind's defaults, wherever it stands; the other keys
// replace single values of `base`. Returns false with a message naming the line on any error.
bool ReadDeviceFile(const std::string& path, DeviceParameters& base, std::string& error);
// The same for text already in memory.
bool ParseDeviceText(const std::string& text, DeviceParameters& base, std::string& error);

// "igbt" or "mosfet", case-insensitive.
bool ParseDeviceKind(const std::string& text, DeviceKind& kind);

}  // namespace kt480sim
