#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The start-up before any window exists (ZRInit): instance name and single-instance lock,
// number and date formats, start and configuration folders, loading MORVAK.INI, applying a
// pending UPDATE.INI, reading the paths and switches, the language; then the configuration is
// released. Its results are the values of Env() and textSettings().

// The kinds of message box the start-up shows.
enum class StartupBox {
  Plain,        // no icon, OK
  Question,     // question mark, OK
  AbortIgnore,  // no icon, Abort and Ignore
};
enum class StartupAnswer { Ok, Abort, Ignore };
using StartupMessageBox = std::function<StartupAnswer(const QString& text, StartupBox box)>;

struct StartupContext {
  QString programFile;     // full path of the program file
  QString workingFolder;   // the process's current folder
  QStringList parameters;  // command-line parameters without the program itself
  StartupMessageBox messageBox;
};

// True when the program goes on. False when it must end now with exit code 0; the reason was
// shown through context.messageBox before.
bool ZRInit(const StartupContext& context);

// Process end: frees the configuration without writing it (every change is on disk), the
// external-programs list and the single-instance lock.
void ZRFinish();

// The folder above a start folder: C:\Geraete\Tracer gives C:\Geraete, C:\Tracer gives C:.
// A result shorter than two characters (a folder right below "/") gives the folder itself.
QString SharedRootFolder(const QString& appPath);
