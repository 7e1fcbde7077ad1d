#pragma once

#include <QString>

class ConfigFile;

// Shared between the parts of the configuration store (reads and writes, update files,
// start-up reading); not for use outside framelib.
namespace configstore {

// The in-memory configuration, loaded from Env().ConfigFileName when it was released.
ConfigFile& document();
// Drops the in-memory configuration; the next access loads it again.
void release();
// Loads the configuration from disk now. False when the file cannot be read.
bool reload();
// Stores the value and writes the file when that changed anything or an earlier write failed.
void store(ConfigFile& config, const QString& section, const QString& key, const QString& value);
// Writes the whole file now. False on failure; the next write tries again.
bool flushNow(ConfigFile& config);
// Forgets that an update file was refused (tests and IniReset).
void resetUpdateState();

// Shown when an update file cannot be applied.
void reportUpdateFailure();

}  // namespace configstore
