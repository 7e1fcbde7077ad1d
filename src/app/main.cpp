#include "app/message_boxes.h"
#include "app/startup.h"
#include "dialogkit/translator.h"
#include "framelib/environment.h"
#include "framelib/frame_hooks.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include <memory>

namespace {

// The program's windows, the first of them the main window.
std::unique_ptr<QMainWindow> createWindows() {
  auto window = std::make_unique<QMainWindow>();
  window->setWindowTitle(Env().ProductLine);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetMessageBoxHook(ShowFrameMessageBox);
  SetTranslateHook([](const QString& text) { return Translate(text); });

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

  const std::unique_ptr<QMainWindow> mainWindow = createWindows();
  mainWindow->show();
  const int exitCode = QApplication::exec();
  ZRFinish();
  return exitCode;
}
