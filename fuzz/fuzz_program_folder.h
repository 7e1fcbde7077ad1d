#pragma once

#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "framelib/frame_hooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

// One program folder for the whole run of a target that goes through the configuration store:
// Config/MORVAK.INI below a temporary folder, the notices and message boxes of the store
// swallowed (they would wait for an operator).
class FuzzProgramFolder {
 public:
  FuzzProgramFolder() {
    Environment& env = Env();
    env.InstanceName = QStringLiteral("KT480FUZZ");
    env.AppPath = m_dir.path();
    env.Configpath = m_dir.path() + QStringLiteral("/Config");
    env.ConfigFileName = env.Configpath + QStringLiteral("/MORVAK.INI");
    QDir().mkpath(env.Configpath);
    SetNoticeHook([](const QString&) {});
    SetMessageBoxHook([](const QString&, FrameBoxIcon) {});
  }
  QString path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

 private:
  QTemporaryDir m_dir;
};

// A core application for the targets whose code asks for one (timers, file engines).
inline void EnsureCoreApplication() {
  static int argc = 1;
  static char name[] = "kt480-fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app =
      QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  (void)app;
}
