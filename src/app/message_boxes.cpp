/*
 * Maps the start-up's and the frame library's kinds of box onto modal QMessageBox dialogs titled
 * with the product name. Both public functions go through showBox, which blocks until the box
 * closes and returns the button that closed it.
 */
#include "app/message_boxes.h"

#include <QMessageBox>

namespace {

// FrameBoxIcon::None, and any value outside the listed ones, falls through to no icon.
QMessageBox::Icon boxIcon(FrameBoxIcon icon) {
  switch (icon) {
    case FrameBoxIcon::Information:
      return QMessageBox::Information;
    case FrameBoxIcon::Question:
      return QMessageBox::Question;
    case FrameBoxIcon::Warning:
      return QMessageBox::Warning;
    case FrameBoxIcon::Critical:
      return QMessageBox::Critical;
    case FrameBoxIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton showBox(const QString& text, QMessageBox::Icon icon,
                                    QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, QStringLiteral(KT480_PRODUCT_NAME), text, buttons);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

StartupAnswer ShowStartupMessageBox(const QString& text, StartupBox box) {
  switch (box) {
    case StartupBox::AbortIgnore:
      // Only this kind offers a choice: any result other than Ignore counts as Abort.
      return showBox(text, QMessageBox::NoIcon, QMessageBox::Abort | QMessageBox::Ignore) ==
                     QMessageBox::Ignore
                 ? StartupAnswer::Ignore
                 : StartupAnswer::Abort;
    case StartupBox::Question:
      showBox(text, QMessageBox::Question, QMessageBox::Ok);
      return StartupAnswer::Ok;
    case StartupBox::Plain:
      break;
  }
  showBox(text, QMessageBox::NoIcon, QMessageBox::Ok);
  return StartupAnswer::Ok;
}

void ShowFrameMessageBox(const QString& text, FrameBoxIcon icon) {
  showBox(text, boxIcon(icon), QMessageBox::Ok);
}
