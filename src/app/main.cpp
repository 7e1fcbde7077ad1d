#include "app/message_boxes.h"
#include "app/raw_window_adapter.h"
#include "app/startup.h"
#include "dialogkit/dialogkit_startup.h"
#include "dialogkit/message_window.h"
#include "dialogkit/translator.h"
#include "framelib/environment.h"
#include "framelib/frame_hooks.h"
#include "instruments/instrument_hooks.h"
#include "mainwindow/axis_setup_window.h"
#include "mainwindow/fokt480.h"
#include "mainwindow/scope_setup_window.h"
#include "mainwindow/trace_dialog.h"
#include "rawview/raw_waveform_window.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <memory>

namespace {

// The program's windows in their order, the first of them the main window. The others belong
// to it and close with it.
std::unique_ptr<TFoKT480> createWindows() {
  auto window = std::make_unique<TFoKT480>();
  window->SetRawWindow(std::make_unique<RawWindowAdapter>(new TFoOriginal(window.get())));
  window->SetTraceWindow(new TFoTrace(window.get()));
  new TFoAxisSetup(window.get());
  new TFoScopeSetup(window.get());
  CreateMessageWindow();
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The installed desktop entry and icon theme name the program's windows.
  QGuiApplication::setDesktopFileName(QStringLiteral(KT480_APP_ID));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(KT480_APP_ID)));
  SetMessageBoxHook(ShowFrameMessageBox);
  SetTranslateHook([](const QString& text) { return Translate(text); });
  setInstrumentErrorHook(
      [](const QString& text, bool persistent) { ShowError(text, 0, persistent); });
  setInstrumentInfoHook([](const QString& text) { ShowInfo(text); });

  // The application name stays the program file's name until the single-instance lock is
  // taken: the lock records it to recognise its owner.
  StartupContext context;
  context.programFile = QCoreApplication::applicationFilePath();
  context.workingFolder = QDir::currentPath();
  context.parameters = QCoreApplication::arguments().mid(1);
  context.messageBox = ShowStartupMessageBox;
  if (!ZRInit(context)) {
    ZRFinish();
    return 0;
  }
  QApplication::setApplicationName(QStringLiteral("KT 480"));

  const std::unique_ptr<TFoKT480> mainWindow = createWindows();
  QObject::connect(mainWindow.get(), &TFoKT480::ProgramEnded, &app, &QApplication::quit);
  mainWindow->show();
  const int exitCode = QApplication::exec();
  EndDialogKit();
  ZRFinish();
  return exitCode;
}
