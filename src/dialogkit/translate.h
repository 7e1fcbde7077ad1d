#pragma once

#include <QString>

// Texts built in code pass through Translate, fragment by fragment, values joined afterwards.
// Section "Global" of the current language file, key TextToKey(text). A missing text is
// stored with its German value (when addMissing) and comes back unchanged.
QString Translate(const QString& text, bool addMissing = true);
