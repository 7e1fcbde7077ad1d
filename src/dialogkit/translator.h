#pragma once

#include <QString>

class QWidget;

// Texts built in code pass through Translate, fragment by fragment, values joined afterwards.
// Section "Global" of the current language file, key TextToKey(text). A missing text is
// stored with its German value (when addMissing) and comes back unchanged.
QString Translate(const QString& text, bool addMissing = true);

// Code of the language in force (0 until the language is first applied).
int CurrentLanguageCode();

// Every window of the program registers once after its widgets exist; its fixed texts are
// then translated now and at every language change.
void RegisterTranslatedWindow(QWidget* window);

// Shows the language dialog; applies and stores a newly chosen language.
void ChooseLanguage();
