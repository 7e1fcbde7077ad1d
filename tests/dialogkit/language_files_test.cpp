/*
 * Checks the shipped German and English language files against the program. Their bytes must be
 * Windows-1252 with CRLF line ends, and both must carry the same Global keys. Every literal passed
 * to Translate or FrameTranslate in src/ must have an English Global entry, and so must every text
 * shown on the main window, its child windows, the translator and the message window. The last
 * test switches the main window to English through the translator and back to German: each
 * collected window text is compared first with what the English file gives, then with the text it
 * had before. The window tests write a configuration into a temporary program folder and set Env()
 * fields, so they run on that shared state.
 */
#include "base/cp1252.h"
#include "base/text_utils.h"
#include "dialogkit/language_file.h"
#include "dialogkit/message_window.h"
#include "dialogkit/translator.h"
#include "dialogkit/window_texts.h"
#include "mainwindow/axis_setup_window.h"
#include "mainwindow/fokt480.h"
#include "mainwindow/scope_setup_window.h"
#include "mainwindow/trace_dialog.h"
#include "rawview/raw_waveform_window.h"
#include "support/main_window_access.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

// The language files shipped in resources/: German as the program's texts stand, English a
// complete translation. A text the program passes to Translate, or shows on one of its
// windows, without an English entry fails here with its key.

namespace {

// The macro and the literal are joined at compile time, and the trailing slash lets a file name be
// appended directly.
const QString kResources = QStringLiteral(KT480_SOURCE_DIR "/resources/");

// A failed load is recorded with EXPECT rather than ASSERT, so the calling test goes on with the
// file as load left it, and the message names the file.
LanguageFile loadShipped(const QString& name) {
  LanguageFile file(kResources + name + QStringLiteral(".lng"));
  EXPECT_TRUE(file.load()) << name.toStdString();
  return file;
}

// The string literals passed to Translate or FrameTranslate anywhere in src/ (adjacent
// literals joined), with the usual escapes undone.
QStringList translatedLiterals() {
  // Matches "Translate(", which also matches the end of "FrameTranslate(", then an optional
  // QStringLiteral( and a run of one or more literals, u-prefixed or not, separated only by
  // whitespace. Capture 1 holds the whole run, so a call whose first argument does not begin with
  // a literal is not collected.
  static const QRegularExpression call(
      QStringLiteral(R"re(Translate\(\s*(?:QStringLiteral\(\s*)?((?:u?"(?:[^"\\]|\\.)*"\s*)+))re"));
  // A backslash and the character after it count as one unit, so an escaped quote does not end the
  // literal.
  static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
  QStringList texts;
  QDirIterator it(QStringLiteral(KT480_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    // An unreadable source file fails the test, but the scan goes on with the remaining files.
    if (!file.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << file.fileName().toStdString();
      continue;
    }
    const QString source = QString::fromUtf8(file.readAll());
    for (auto calls = call.globalMatch(source); calls.hasNext();) {
      QString text;
      // Joining the contents of adjacent literals gives the text the compiler builds, e.g. "Mess"
      // "abbruch" gives "Messabbruch".
      for (auto parts = literal.globalMatch(calls.next().captured(1)); parts.hasNext();) {
        text += parts.next().captured(1);
      }
      // Only these five escapes are turned back into characters before the text is turned into a
      // key.
      text.replace(QStringLiteral("\\\""), QStringLiteral("\""))
          .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
          .replace(QStringLiteral("\\r"), QStringLiteral("\r"))
          .replace(QStringLiteral("\\t"), QStringLiteral("\t"))
          .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
      texts.append(text);
    }
  }
  return texts;
}

TEST(LanguageFiles, AreWindows1252TextWithTheSameGlobalKeys) {
  for (const QString& name : {QStringLiteral("1031"), QStringLiteral("1033")}) {
    QFile file(kResources + name + QStringLiteral(".lng"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // UTF-8 umlauts read as Windows-1252 start with "Ã"; 0x81 ... 0x9D holes are no characters.
    EXPECT_FALSE(bytes.contains("\xC3")) << name.toStdString();
    for (const char hole : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
      EXPECT_FALSE(bytes.contains(hole)) << name.toStdString();
    }
    // Only checks that at least one CRLF occurs, not that every line ends with one.
    EXPECT_TRUE(bytes.contains("\r\n"));
  }
  const LanguageFile german = loadShipped(QStringLiteral("1031"));
  const LanguageFile english = loadShipped(QStringLiteral("1033"));
  QStringList germanKeys = german.keys(QStringLiteral("Global"));
  QStringList englishKeys = english.keys(QStringLiteral("Global"));
  // Sorting both lists compares the key sets, whatever order each file keeps its keys in.
  germanKeys.sort();
  englishKeys.sort();
  EXPECT_EQ(germanKeys, englishKeys);
  // The two key lists would also be equal if both were empty; the lower bound catches a file that
  // loads but holds almost nothing.
  EXPECT_GT(englishKeys.size(), 150);
  for (const QString& key : englishKeys) {
    EXPECT_FALSE(english.value(QStringLiteral("Global"), key).isEmpty()) << key.toStdString();
  }
}

TEST(LanguageFiles, EveryTranslatedLiteralHasAnEnglishEntry) {
  const LanguageFile english = loadShipped(QStringLiteral("1033"));
  const QStringList literals = translatedLiterals();
  EXPECT_GT(literals.size(), 40);
  QStringList missing;
  for (const QString& text : literals) {
    // A literal whose key is empty is skipped. Each missing entry is listed as key=text, so the
    // failure shows both the key and the source text.
    const QString key = TextToKey(text);
    if (!key.isEmpty() && !english.contains(QStringLiteral("Global"), key)) {
      missing.append(key + QStringLiteral("=") + text);
    }
  }
  // A text used in several places is reported once.
  missing.removeDuplicates();
  EXPECT_EQ(missing, QStringList());
}

TEST(LanguageFiles, EveryTextOnTheProgramsWindowsHasAnEnglishEntry) {
  TempProgramFolder folder;
  // Port and library point at paths in the temporary folder that are never created, and logging is
  // off, so the windows are built without devices.
  folder.writeConfig({"[COMPORT]", "Port=" + folder.path("no-port"), "[PROGRAMM]",
                      "Handyscope_dll=" + folder.path("no-library.so"), "Logging=nein"});
  Env().Logging = false;
  Env().Resourcepath = kResources;
  const LanguageFile english = loadShipped(QStringLiteral("1033"));

  auto main = std::make_unique<TFoKT480>();
  // Stopping the start-up timer right after construction keeps it from firing while later steps
  // process events.
  MainWindowAccess(*main).Startuptimer()->stop();
  // The child windows have main as their parent, so deleting main through the unique_ptr at the
  // end of the test deletes them as well.
  QList<QWidget*> windows = {main.get(), new TFoOriginal(main.get()), new TFoTrace(main.get()),
                             new TFoAxisSetup(main.get()), new TFoScopeSetup(main.get())};
  auto translator = std::make_unique<TZrTranslator>();
  windows.append(translator.get());
  // The message window is created for the check and destroyed once its texts have been read.
  CreateMessageWindow();
  windows.append(MessageWindow());

  QStringList missing;
  for (QWidget* window : windows) {
    missing += MissingWindowTranslations(window, english);
  }
  DestroyMessageWindow();
  EXPECT_EQ(missing, QStringList());
}

TEST(LanguageFiles, MainWindowSwitchesToEnglishAndBackAtOnce) {
  TempProgramFolder folder;
  folder.writeConfig({"[COMPORT]", "Port=" + folder.path("no-port"), "[PROGRAMM]",
                      "Handyscope_dll=" + folder.path("no-library.so"), "Logging=nein",
                      "Language=1031"});
  Env().Logging = false;
  // A copy: the translator writes collected texts back into its language files.
  Env().Resourcepath = folder.path("Resource");
  QDir().mkpath(Env().Resourcepath);
  for (const QString& name : {QStringLiteral("1031.lng"), QStringLiteral("1033.lng")}) {
    ASSERT_TRUE(QFile::copy(kResources + name, Env().Resourcepath + "/" + name));
  }
  auto main = std::make_unique<TFoKT480>();
  MainWindowAccess(*main).Startuptimer()->stop();
  // Texts are collected before any language is applied, so each WindowText's original holds the
  // German text that the second loop must find again.
  QList<WindowText> texts = CollectWindowTexts(main.get());
  ASSERT_GT(texts.size(), 50);
  CreateTranslator();

  const LanguageFile english = loadShipped(QStringLiteral("1033"));
  ZrTranslator()->ApplyLanguage(1033);
  QStringList notEnglish;
  for (const WindowText& text : texts) {
    // A text with its own key is looked up first in the FoKT480 section. When that gives nothing,
    // or the text has no key, GlobalTranslationOf gives the Global entry as the expected text.
    QString expected = text.key.isEmpty() ? QString() : english.value("FoKT480", text.key);
    if (expected.isEmpty()) {
      expected = GlobalTranslationOf(text, english);
    }
    if (ReadWindowText(text) != expected) {
      notEnglish.append(text.key + "=" + ReadWindowText(text));
    }
  }
  EXPECT_EQ(notEnglish, QStringList());
  // These two expected strings are the shipped English entries, so changing those entries means
  // changing this test.
  EXPECT_EQ(main->findChild<QWidget*>("ExitBtn")->toolTip(), "(End) Exit program");
  EXPECT_EQ(Translate("Messabbruch wegen Overflow"), "Measurement aborted: overrange");

  // Switching back to 1031 must restore every text exactly as it was collected before any switch.
  ZrTranslator()->ApplyLanguage(1031);
  QStringList notRestored;
  for (const WindowText& text : texts) {
    if (ReadWindowText(text) != text.original) {
      notRestored.append(text.key + "=" + ReadWindowText(text));
    }
  }
  EXPECT_EQ(notRestored, QStringList());
  CloseTranslator();
}

}  // namespace
