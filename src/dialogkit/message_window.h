#pragma once

#include <QString>

// Short, non-blocking messages in one borderless window: errors with a red header, notices
// with a green one. "<BR>" in the text is a line break. Callers translate their text first.
void ShowError(const QString& text, int position = 0, bool persistent = false);
void ShowInfo(const QString& text, bool stayOnTop = false, int position = 0);
