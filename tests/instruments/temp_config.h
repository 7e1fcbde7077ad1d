#pragma once

#include "framelib/config_store.h"
#include "framelib/environment.h"

#include <QTemporaryDir>

// A configuration file of its own in a temporary folder, debug mode off, for one test.
class TempConfig {
 public:
  TempConfig() {
    Env().ConfigFileName = m_dir.filePath(QStringLiteral("MORVAK.INI"));
    Env().DebugModus = false;
    Env().ProgramEnding = false;
    IniReset();
  }
  ~TempConfig() {
    IniReset();
    Env().ConfigFileName.clear();
    Env().DebugModus = false;
    Env().ProgramEnding = false;
  }
  TempConfig(const TempConfig&) = delete;
  TempConfig& operator=(const TempConfig&) = delete;

 private:
  QTemporaryDir m_dir;
};
