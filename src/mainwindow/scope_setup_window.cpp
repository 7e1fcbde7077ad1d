/*
 * Creates the empty setup dialog with its object name and title, and registers it for translation.
 */
#include "mainwindow/scope_setup_window.h"

#include "dialogkit/translator.h"

TFoScopeSetup::TFoScopeSetup(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FoScopeSetup"));
  setWindowTitle(QStringLiteral("KT310 Setup"));
  RegisterTranslatedWindow(this);
}
