/*
 * Keeps one language file open in memory plus a list of registered windows, and re-applies
 * translations to those windows whenever a language is set. languageNames and setCurrentLanguage
 * only work once setLanguagesFolder has given a folder. A window's texts and their originals are
 * collected once, at registration. retranslate then writes, for each text, the window-section
 * translation, else the Global one, else the original. Added Global texts reach disk only when
 * closeLanguageFile runs, either directly or while switching to another file.
 */
#include "dialogkit/translation_manager.h"

#include "base/platform.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {
const QString kGlobal = QStringLiteral("Global");
const QString kExtension = QStringLiteral(".lng");
}  // namespace

TranslationManager& TranslationManager::instance() {
  static TranslationManager manager;
  return manager;
}

void TranslationManager::setLanguagesFolder(const QString& folder) {
  m_folder = folder;
}

QStringList TranslationManager::languageNames() const {
  QStringList names;
  if (m_folder.isEmpty()) {
    return names;
  }
  const QStringList files =
      QDir(m_folder).entryList({QStringLiteral("*") + kExtension}, QDir::Files, QDir::Name);
  for (const QString& file : files) {
    names.append(QFileInfo(file).completeBaseName());
  }
  return names;
}

QString TranslationManager::languageFileName(const QString& name) const {
  return m_folder + PathSeparator() + name + kExtension;
}

bool TranslationManager::setCurrentLanguage(const QString& name) {
  // Choosing the language already open reloads nothing and only re-applies the texts; the name is
  // compared without case, so "Native" matches "native".
  if (m_file && m_language.compare(name, Qt::CaseInsensitive) == 0) {
    retranslateAll();
    return true;
  }
  if (m_folder.isEmpty() || !QFileInfo::exists(languageFileName(name))) {
    return false;
  }
  // The new file is loaded before the old one is closed, so a file that cannot be read leaves the
  // language in force and all window texts untouched.
  auto file = std::make_unique<LanguageFile>(languageFileName(name));
  if (!file->load()) {
    qWarning().noquote() << "Language file cannot be read:" << file->fileName();
    return false;
  }
  // Only now, with the replacement known to load, is the old file written back (if texts were
  // added) and dropped.
  closeLanguageFile();
  m_file = std::move(file);
  m_language = name;
  retranslateAll();
  return true;
}

void TranslationManager::closeLanguageFile() {
  // A failed save is logged, and the file is released all the same.
  if (m_file && m_file->isModified() && !m_file->save()) {
    qWarning().noquote() << "Language file cannot be written:" << m_file->fileName();
  }
  m_file.reset();
  m_language.clear();
}

QString TranslationManager::globalText(const QString& key) const {
  // Without an open file every key reads as missing, and addGlobalText stores nothing.
  return m_file ? m_file->value(kGlobal, key) : QString();
}

void TranslationManager::addGlobalText(const QString& key, const QString& text) {
  if (m_file) {
    m_file->setValue(kGlobal, key, text);
  }
}

void TranslationManager::registerWindow(QWidget* window) {
  if (window == nullptr) {
    return;
  }
  // Registering a window again replaces its earlier entry, so its texts are collected afresh;
  // entries of destroyed windows are pruned at the same time.
  m_windows.removeIf(
      [window](const Registration& r) { return r.window.isNull() || r.window == window; });
  // Texts are collected before any translation is written, so each one starts with its original
  // and applied text equal.
  m_windows.append(Registration{window, WindowSection(window), CollectWindowTexts(window)});
  retranslate(m_windows.last());
}

void TranslationManager::retranslateAll() {
  m_windows.removeIf([](const Registration& r) { return r.window.isNull(); });
  for (Registration& registration : m_windows) {
    retranslate(registration);
  }
}

void TranslationManager::retranslate(Registration& registration) {
  for (WindowText& text : registration.texts) {
    // A text the window's code has replaced since (a value, a state) is no longer fixed.
    if (text.object.isNull() || ReadWindowText(text) != text.applied) {
      continue;
    }
    // Lookup order: the window's own section by key (unnamed objects have none), then Global
    // fragment by fragment, then the original.
    QString value;
    if (m_file) {
      if (!text.key.isEmpty()) {
        value = m_file->value(registration.section, text.key);
      }
      if (value.isEmpty()) {
        value = GlobalTranslationOf(text, *m_file);
      }
    }
    if (value.isEmpty()) {
      value = text.original;
    }
    if (value != text.applied) {
      WriteWindowText(text, value);
      // Stores what the object reports back rather than value, so the check above compares against
      // what the widget really holds.
      text.applied = ReadWindowText(text);
    }
  }
}
