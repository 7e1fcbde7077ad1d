/*
 * Builds the tool-style axis dialog with its fixed object name and German title, and registers it
 * for translation.
 */
#include "mainwindow/axis_setup_window.h"

#include "dialogkit/translator.h"

TFoAxisSetup::TFoAxisSetup(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FoAxisSetup"));
  setWindowTitle(QStringLiteral("Achsenskalen einstellen"));
  RegisterTranslatedWindow(this);
}
