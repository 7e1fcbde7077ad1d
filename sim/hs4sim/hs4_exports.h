#pragma once

// The entry points of the oscilloscope driver library, declared from the program's list of
// them (hs4_entry_points.h), so that a definition here with another signature does not compile.
// Channels are 1 (device voltage), 2 (load current) and 3 (gate voltage). Status results:
// kHs4Ok on success; the others are below. The entry points the program does not call are
// present so that every name resolves (hs4_unsupported.cpp), but do nothing: they return
// kHs4NotSupported and write nothing.

#include "instruments/hs4_entry_points.h"

#include <cstdint>

#define HS4SIM_EXPORT extern "C" __attribute__((visibility("default")))

inline constexpr std::uint16_t kHs4Ok = 0;
inline constexpr std::uint16_t kHs4NoInstrument = 1;       // no bench reachable
inline constexpr std::uint16_t kHs4InvalidArgument = 2;    // bad channel or null pointer
inline constexpr std::uint16_t kHs4NotReady = 3;           // no complete record to read
inline constexpr std::uint16_t kHs4NotSupported = 0xFFFF;  // entry point without function

#define KT480_HS4SIM_DECLARE(name, result, parameters) HS4SIM_EXPORT result name parameters;
HS4_ENTRY_POINTS(KT480_HS4SIM_DECLARE)
#undef KT480_HS4SIM_DECLARE
