#pragma once

#include <QString>

class QWidget;

// Small modal dialogs. Texts are HTML; "<BR>" breaks a line. Callers translate the text first.
bool InputString(const QString& prompt, QString& value);
bool AskYesNo(const QString& text);
void ShowNotice(const QString& text);

// The input dialog that is showing, or nullptr. The message window keeps it in front.
QWidget* ActiveInputDialog();
