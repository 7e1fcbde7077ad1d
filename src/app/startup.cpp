#include "app/startup.h"

#include "base/cp1252.h"
#include "base/platform.h"
#include "base/text_file.h"
#include "base/text_utils.h"
#include "dialogkit/dialogkit_startup.h"
#include "dialogkit/translator.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>

#include <chrono>
#include <exception>
#include <memory>

namespace {

std::unique_ptr<QLockFile>& instanceLock() {
  static std::unique_ptr<QLockFile> lock;
  return lock;
}

// The end of a start-up step: go on, or end the program.
enum class Step { Continue, End };

class Startup {
 public:
  explicit Startup(const StartupContext& context) : m_context(context) {}

  bool run() {
    Environment& env = Env();
    const auto ticks = std::chrono::steady_clock::period::den /
                       static_cast<double>(std::chrono::steady_clock::period::num);
    env.TicksPerMicrosecond = ticks / 1e6;
    env.ProgramEnding = false;
    env.Parameters = m_context.parameters;

    // The steps in their order, each under its own guard: what a step raises is shown with its
    // failure text, after which the program ends, or goes on where the step is marked so.
    return guarded([this] { return instanceName(); }, Translate("Fehler in Programmname")) &&
           guarded([this] { return singleInstance(); }, Translate("Fehler Paramcount")) &&
           guarded([] { return fixFormats(); }, {}, Step::Continue) &&
           guarded([this] { return startFolder(); }, Translate("Fehler Configpath")) &&
           guarded([this] { return configFolder(); }, Translate("Fehler Configpath")) &&
           guarded([this] { return configFile(); }, Translate("Fehler in IniFile")) &&
           guarded([this] { return readConfiguration(); }, Translate("Fehler PathInit"),
                   Step::Continue) &&
           guarded([] { return startTranslator(); }, {}, Step::Continue) &&
           guarded([] { return releaseConfiguration(); },
                   Translate("Fehler beim Schliessen von ") + Env().ConfigFileName, Step::Continue);
  }

 private:
  template <typename F>
  bool guarded(F step, const QString& failureText, Step onFailure = Step::End) {
    try {
      return step() == Step::Continue;
    } catch (const std::exception&) {
      if (!failureText.isEmpty()) {
        show(failureText, StartupBox::Question);
      }
      return onFailure == Step::Continue;
    }
  }

  StartupAnswer show(const QString& text, StartupBox box) const {
    return m_context.messageBox ? m_context.messageBox(text, box) : StartupAnswer::Ok;
  }

  Step end(const QString& text, StartupBox box = StartupBox::Question) const {
    show(text, box);
    return Step::End;
  }

  // The instance name from the program file's name.
  Step instanceName() const {
    Environment& env = Env();
    env.AppName = m_context.programFile;
    env.InstanceName = TextToIdent(QFileInfo(m_context.programFile).completeBaseName());
    if (env.InstanceName.isEmpty()) {
      return end(Translate("Fehler in Programmname"));
    }
    SetNamedValue(QStringLiteral("PROGRAMM.AppName"), env.AppName);
    return Step::Continue;
  }

  // One instance per computer unless the program was given parameters. A lock left by
  // a run that crashed is taken over (its process no longer exists); the lock never ages.
  Step singleInstance() {
    const QString& name = Env().InstanceName;
    auto lock = std::make_unique<QLockFile>(QDir::tempPath() + QLatin1Char('/') + name +
                                            QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
      instanceLock() = std::move(lock);
      m_ownsLock = true;
      return Step::Continue;
    }
    if (lock->error() != QLockFile::LockFailedError) {
      return end(Translate("Fehler Apphandle"));
    }
    if (m_context.parameters.isEmpty()) {
      return end(name + Translate(" läuft bereits auf diesem Rechner"), StartupBox::Plain);
    }
    return Step::Continue;
  }

  // "," as decimal separator, no thousands separator, dates as DD.MM.YYYY.
  static Step fixFormats() {
    TextSettings& text = textSettings();
    text.decimalSeparator = QLatin1Char(',');
    text.dateSeparator = QLatin1Char('.');
    text.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    text.shortTimeFormat = QStringLiteral("HH:mm:ss");
    QLocale numbers(QLocale::German, QLocale::Germany);
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(numbers);
    return Step::Continue;
  }

  // The start folder, the folder above it, and no start from the desktop.
  Step startFolder() const {
    Environment& env = Env();
    QString folder = QDir::toNativeSeparators(QDir::cleanPath(m_context.workingFolder));
    if (folder.isEmpty() || IsFileSystemRoot(folder)) {
      // Started from a shortcut whose working folder is a drive root.
      folder = QDir::toNativeSeparators(QFileInfo(m_context.programFile).absolutePath());
      while (!folder.isEmpty() && IsPathSeparator(folder.back())) {
        folder.chop(1);
      }
    }
    if (folder.isEmpty()) {
      return end(Translate("Fehler : AppPath=") + folder);
    }
    env.AppPath = folder;
    env.ZRSOFTPath = SharedRootFolder(folder);
    if (folder.contains(QLatin1String("Desktop"))) {
      return end(Translate("Startpfad (Desktop) nicht erlaubt"));
    }
    // Every folder of the configuration lies below the start folder; stored with "?" in place
    // of what Windows-1252 cannot hold, they would name other folders at the next start.
    if (!SurvivesCp1252(folder)) {
      return end(Translate("Startpfad enthält Zeichen, die nicht gespeichert werden können: ") +
                 folder);
    }
    return Step::Continue;
  }

  // The configuration folder below the start folder.
  Step configFolder() const {
    Environment& env = Env();
    env.Configpath = env.AppPath + PathSeparator() + QStringLiteral("Config");
    const bool network = env.Configpath.contains(QLatin1String("\\\\")) ||
                         env.Configpath.contains(QLatin1String("//"));
    if (!network) {
      QDir().mkpath(env.Configpath);
    }
    SetNamedValue(QStringLiteral("PATH.Configpath"), env.Configpath);
    SetNamedValue(QStringLiteral("PATH.AppPath"), env.AppPath);
    SetNamedValue(QStringLiteral("PATH.ZRSOFTPath"), env.ZRSOFTPath);
    return Step::Continue;
  }

  // MORVAK.INI. Without it the operator may go on with defaults; the file is then
  // created by the first setting written.
  Step configFile() const {
    Environment& env = Env();
    env.ConfigFileName = env.Configpath + PathSeparator() + QStringLiteral("MORVAK.INI");
    // Temporary copies of a run that was killed while it wrote the file. Only while this run
    // holds the single-instance lock: a copy started with a parameter beside a running one
    // may be looking at that one's write in progress.
    if (m_ownsLock) {
      removeStaleWriteTemporaries(env.ConfigFileName);
    }
    if (!QFileInfo::exists(env.ConfigFileName) &&
        show(Translate("INI-File nicht gefunden. Programm wird beendet."),
             StartupBox::AbortIgnore) != StartupAnswer::Ignore) {
      return Step::End;
    }
    if (!IniLoad()) {
      return end(Translate("Fehler in IniFile"));
    }
    return Step::Continue;
  }

  // A pending update file, then the paths, switches and string constants.
  // The store reports its own failures; a folder that cannot be read ends the program.
  Step readConfiguration() const {
    IniApplyUpdate();
    try {
      InitPaths();
    } catch (const StartupFolderError&) {
      return end(Translate("Fehler Verzeichnis kann nicht erstellt werden"));
    } catch (const std::exception&) {
      show(Translate("Fehler PathInit"), StartupBox::Question);
    }
    return Step::Continue;
  }

  // The language of the operator texts. The translator window is created here and
  // applies the configured language.
  static Step startTranslator() {
    StartDialogKit();
    return Step::Continue;
  }

  // Last, the configuration is written and released; the next access loads it again.
  static Step releaseConfiguration() {
    IniClose();
    return Step::Continue;
  }

  const StartupContext& m_context;
  bool m_ownsLock = false;  // no other run of this program is under way
};

}  // namespace

QString SharedRootFolder(const QString& appPath) {
  QString parent = appPath;
  while (!parent.isEmpty() && !IsPathSeparator(parent.back())) {
    parent.chop(1);
  }
  if (!parent.isEmpty()) {
    parent.chop(1);
  }
  return parent.size() < 2 ? appPath : parent;
}

bool ZRInit(const StartupContext& context) {
  return Startup(context).run();
}

void ZRFinish() {
  Env().ExterneProgramme.clear();
  IniReset();
  instanceLock().reset();
}
