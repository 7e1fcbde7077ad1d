/*
 * Runs a QDialog application-modal in a private QEventLoop, and centres windows on their screen.
 * RunModalLoop first sets Rejected, so every way out other than an accepting done() leaves that
 * result. A LoopGuard in the try block quits the loop on a Hide event or on finished(). When it is
 * destroyed, also during stack unwinding, it unhooks itself and hides the dialog.
 */
#include "dialogkit/modal_window.h"

#include <QDebug>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include <exception>

namespace {

// Ends the loop when the dialog is hidden in any way (done(), hide(), its window closed), and
// takes itself off the dialog on every way out of the loop.
class LoopGuard : public QObject {
 public:
  LoopGuard(QDialog& dialog, QEventLoop& loop) : m_dialog(dialog), m_loop(loop) {
    m_dialog.installEventFilter(this);
    m_finished = connect(&m_dialog, &QDialog::finished, &m_loop, &QEventLoop::quit);
  }
  ~LoopGuard() override {
    disconnect(m_finished);
    m_dialog.removeEventFilter(this);
    m_dialog.hide();
  }
  LoopGuard(const LoopGuard&) = delete;
  LoopGuard& operator=(const LoopGuard&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      m_loop.quit();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QDialog& m_dialog;
  QEventLoop& m_loop;
  QMetaObject::Connection m_finished;
};

}  // namespace

int RunModalLoop(QDialog& dialog) {
  dialog.setResult(QDialog::Rejected);
  dialog.setWindowModality(Qt::ApplicationModal);
  try {
    QEventLoop loop;
    const LoopGuard guard(dialog, loop);
    dialog.show();
    // A dialog already hidden again by show() has passed its Hide event, and exec would then wait
    // with nothing left to quit it.
    if (dialog.isVisible()) {
      loop.exec(QEventLoop::DialogExec);
    }
  } catch (const std::exception& e) {
    qWarning().noquote() << "Dialog ended by an error:" << e.what();
    dialog.setResult(QDialog::Rejected);
  } catch (...) {
    qWarning().noquote() << "Dialog ended by an error";
    dialog.setResult(QDialog::Rejected);
  }
  return dialog.result();
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    // E.g. an area of 1920 x 1040 at (0, 0) and a window of 400 x 300 give (760, 370).
    window.move(area.x() + (area.width() - window.width()) / 2,
                area.y() + (area.height() - window.height()) / 2);
  }
}
