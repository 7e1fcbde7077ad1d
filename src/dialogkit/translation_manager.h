#pragma once

#include "dialogkit/language_file.h"
#include "dialogkit/window_texts.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

// The one translation manager of the program: the language file in force (held in memory,
// written back when it is closed if texts were added) and the registered windows with the
// German originals of their fixed texts.
class TranslationManager {
 public:
  static TranslationManager& instance();

  void setLanguagesFolder(const QString& folder);
  // Names of the language files in the folder (without ".lng"), sorted by name.
  QStringList languageNames() const;
  QString languageFileName(const QString& name) const;

  // Opens the language file of that name and re-translates every registered window. A name
  // without a file leaves the language in force unchanged (false).
  bool setCurrentLanguage(const QString& name);
  // Writes the open file back when texts were added, then closes it; windows keep their texts.
  void closeLanguageFile();

  // Section "Global": the stored translation (empty when missing), and collecting a text.
  QString globalText(const QString& key) const;
  void addGlobalText(const QString& key, const QString& text);

  void registerWindow(QWidget* window);
  void retranslateAll();

 private:
  struct Registration {
    QPointer<QWidget> window;
    QString section;
    QList<WindowText> texts;
  };

  TranslationManager() = default;
  void retranslate(Registration& registration);

  QString m_folder;
  std::unique_ptr<LanguageFile> m_file;
  QString m_language;
  QList<Registration> m_windows;
};
