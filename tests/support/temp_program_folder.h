#pragma once

#include "base/text_file.h"
#include "base/text_utils.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "framelib/frame_hooks.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

// A temporary program folder for tests that use the configuration store. The layout is
//   <root>/             ZRSOFTPath (holds "Gemeinsame Dateien" once the paths are read)
//   <root>/KT480/       AppPath
//   <root>/KT480/Config Configpath with ConfigFileName = Config/MORVAK.INI (not created)
// Env(), the text settings and the store start from their defaults and are reset again when
// the fixture ends; hooks registered by the test are removed then as well.
class TempProgramFolder {
 public:
  TempProgramFolder() {
    resetProcessState();
    EXPECT_TRUE(m_root.isValid());
    Environment& env = Env();
    env.InstanceName = QStringLiteral("KT480TEST");
    env.ZRSOFTPath = QDir::toNativeSeparators(m_root.path());
    env.AppPath = env.ZRSOFTPath + QDir::separator() + QStringLiteral("KT480");
    env.Configpath = env.AppPath + QDir::separator() + QStringLiteral("Config");
    env.ConfigFileName = env.Configpath + QDir::separator() + QStringLiteral("MORVAK.INI");
    QDir().mkpath(env.Configpath);
  }
  ~TempProgramFolder() { resetProcessState(); }
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  QString root() const { return m_root.path(); }
  QString appPath() const { return Env().AppPath; }
  // A path below the program folder, e.g. path("Config/UPDATE.INI").
  QString path(const QString& relative) const { return appPath() + QLatin1Char('/') + relative; }
  QString configFile() const { return Env().ConfigFileName; }

  // Writes the configuration file on disk (lines joined with CR LF).
  void writeConfig(const QStringList& lines) const {
    ASSERT_TRUE(writeCp1252LinesAtomic(configFile(), lines));
  }
  // The configuration file's lines as they are on disk (empty when it does not exist).
  QStringList configLines() const {
    QStringList lines;
    readCp1252Lines(configFile(), &lines);
    return lines;
  }

  static void resetProcessState() {
    IniReset();
    Env() = Environment{};
    textSettings() = TextSettings{};
    SetMessageBoxHook({});
    SetNoticeHook({});
    SetTranslateHook({});
  }

 private:
  QTemporaryDir m_root;
};

// Records what the frame library shows: message boxes with their icons, and notices.
class FrameRecorder {
 public:
  FrameRecorder() {
    SetMessageBoxHook(
        [this](const QString& text, FrameBoxIcon icon) { boxes.emplace_back(text, icon); });
    SetNoticeHook([this](const QString& text) { notices.append(text); });
  }
  ~FrameRecorder() {
    SetMessageBoxHook({});
    SetNoticeHook({});
  }
  FrameRecorder(const FrameRecorder&) = delete;
  FrameRecorder& operator=(const FrameRecorder&) = delete;

  QStringList boxTexts() const {
    QStringList texts;
    for (const auto& box : boxes) {
      texts.append(box.first);
    }
    return texts;
  }

  std::vector<std::pair<QString, FrameBoxIcon>> boxes;
  QStringList notices;
};
