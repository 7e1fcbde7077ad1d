/*
 * Drives the modal parameter editor TFoParams end to end. Each test queues, with WhenModal, the
 * steps to run once the editor or a dialog it opens is the active modal window, then calls
 * EditConfiguration or EditIniFile; these block until the editor closes and return true after a
 * confirmed write, false on Esc or failure. Steps for a window that a step opens are queued before
 * the call that opens it, since that call blocks in the new window's event loop. The fixture's
 * folder holds kConfig, and Env().Defaultspath points at a Defaults folder whose defaults.ini
 * holds the catalogs. Results are checked through the file bytes, its lines and IniReadString.
 */
#include "dialogkit/param_editor.h"

#include "base/text_file.h"
#include "dialogkit/folder_dialog.h"
#include "dialogkit/input_dialogs.h"
#include "dialogkit/message_window.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "modal_windows.h"
#include "param_editor_test_access.h"
#include "program_folder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Access = TFoParamsTestAccess;

// A comment line, a key with spaces around "=", a value with markup, a number with a leading zero
// and a toggle word give each reading rule something to act on.
const QStringList kConfig = {
    "; vom Programm geschrieben",
    "[PROGRAMM]",
    "Logging=ja",
    "Kommentar = alt",
    "[FEHLERCODES]",
    "E2=Strom zu hoch<BR>Bitte prüfen",
    "[SCOPE]",
    "Typ=3",
    "Samplerate_Hz=1",
    "Kanal=1",
    "Nummer=0815",
    "Aktiv=true",
    "[CHARTEINSTELLUNGEN]",
    "Farbescope=2105376",
};

class ParamEditorTest : public ::testing::Test {
 protected:
  // Each test gets a fresh Defaults folder. The destructor clears the registered program-written
  // keys and the path, so neither carries over into the next test.
  ParamEditorTest() {
    Env().Defaultspath = folder.path("Defaults");
    QDir().mkpath(Env().Defaultspath);
  }
  ~ParamEditorTest() override {
    ClearProgramWrittenKeys();
    Env().Defaultspath.clear();
  }

  // Gives an empty array when the file cannot be read, so a vanished file never equals its earlier
  // content.
  QByteArray configBytes() const {
    QFile file(Env().ConfigFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QStringList configLines() const { return folder.readLines(Env().ConfigFileName); }
  QString defaultsFile() const { return Env().Defaultspath + "/defaults.ini"; }
  // On failure, ASSERT_TRUE in this void helper returns only from the helper, and the test goes
  // on.
  void writeDefaults(const QStringList& lines) const {
    ASSERT_TRUE(writeCp1252LinesAtomic(defaultsFile(), lines));
  }

  // Answers the next input dialog with the text, then runs next.
  static void answer(const QString& text, const std::function<void()>& next = {}) {
    // Queued before the action that opens the dialog. next runs right after OK, inside the
    // editor's loop, so it can queue steps for the notice that a refused name brings up.
    WhenModal<TFoEingabe>([text, next](TFoEingabe* d) {
      d->StrEdit->setText(text);
      d->OKBtn->click();
      if (next) {
        next();
      }
    });
  }
  // Acknowledges the next notice and keeps its text.
  static void acknowledge(QString* shown) {
    // Label1 holds the notice text shown in the input dialog.
    WhenModal<TFoEingabe>([shown](TFoEingabe* d) {
      *shown = d->Label1->text();
      d->OKBtn->click();
    });
  }

  // Built from kConfig for every test, so each test starts from the same configuration.
  ProgramFolder folder{kConfig};
};

TEST_F(ParamEditorTest, EscLeavesTheConfigurationByteIdentical) {
  const QByteArray before = configBytes();
  QString caption;
  WhenModal<TFoParams>([&caption](TFoParams* w) {
    caption = w->windowTitle();
    // startEdit returns the inline editor it opened for the parameter; for a text parameter it is
    // a QLineEdit.
    qobject_cast<QLineEdit*>(Access::startEdit(*w, "PROGRAMM", "Kommentar"))->setText("geändert");
    Access::tree(*w)->CommitOpenEditor();
    // Even a committed inline edit lives only in the editor's tree, so Esc leaves the file byte
    // for byte as before, comment line included.
    QTest::keyClick(Access::tree(*w), Qt::Key_Escape);
  });
  EXPECT_FALSE(EditConfiguration());
  EXPECT_EQ(caption, "Morvak.ini");
  EXPECT_EQ(configBytes(), before);
  EXPECT_EQ(IniReadString("PROGRAMM", "Kommentar", ""), "alt");
}

TEST_F(ParamEditorTest, OkWritesAtOnceWithTheOpenInlineEditCommitted) {
  WhenModal<TFoParams>([](TFoParams* w) {
    auto* field = qobject_cast<QLineEdit*>(Access::startEdit(*w, "PROGRAMM", "Kommentar"));
    ASSERT_NE(field, nullptr);
    field->selectAll();
    field->insert("Prüfplatz <3>");
    // OK commits the editor that is still open before writing, so the new text is saved.
    Access::ok(*w)->click();  // the field is still open
  });
  EXPECT_TRUE(EditConfiguration());
  const QStringList lines = configLines();
  EXPECT_TRUE(lines.contains("Kommentar=Prüfplatz <3>"));
  EXPECT_TRUE(lines.contains("E2=Strom zu hoch<BR>Bitte prüfen"));
  // Writing drops comments but keeps <BR> in values as text.
  EXPECT_FALSE(lines.contains("; vom Programm geschrieben"));
  EXPECT_EQ(IniReadString("PROGRAMM", "Kommentar", ""), "Prüfplatz <3>");

  // End confirms as well; nothing changed, nothing lost.
  WhenModal<TFoParams>([](TFoParams* w) { QTest::keyClick(Access::tree(*w), Qt::Key_End); });
  EXPECT_TRUE(EditConfiguration());
  EXPECT_EQ(configLines(), lines);
}

TEST_F(ParamEditorTest, InlineEditorsFollowTheKindAndAnUnchangedEditKeepsTheText) {
  QString spinText, toggleText;
  WhenModal<TFoParams>([&](TFoParams* w) {
    auto* spin = qobject_cast<QSpinBox*>(Access::startEdit(*w, "SCOPE", "Nummer"));
    ASSERT_NE(spin, nullptr);
    // The spin box shows 0815 as 815, but committing it unchanged keeps the text "0815". Likewise
    // the toggle shows "true" as "Ja" and keeps "true".
    EXPECT_EQ(spin->value(), 815);
    Access::tree(*w)->CommitOpenEditor();
    spinText = Access::item(*w, "SCOPE", "Nummer")->text(1);

    auto* toggle = qobject_cast<QComboBox*>(Access::startEdit(*w, "SCOPE", "Aktiv"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->currentText(), "Ja");
    Access::tree(*w)->CommitOpenEditor();
    toggleText = Access::item(*w, "SCOPE", "Aktiv")->text(1);

    toggle = qobject_cast<QComboBox*>(Access::startEdit(*w, "PROGRAMM", "Logging"));
    ASSERT_NE(toggle, nullptr);
    // Picking an entry with the arrow key ends the edit at once, and the new choice is written as
    // shown, "Nein".
    QTest::keyClick(toggle, Qt::Key_Up);  // Nein: the pick ends the edit
    EXPECT_EQ(Access::tree(*w)->OpenEditor(), nullptr);
    Access::ok(*w)->click();
  });
  EXPECT_TRUE(EditConfiguration());
  EXPECT_EQ(spinText, "0815");
  EXPECT_EQ(toggleText, "true");
  const QStringList lines = configLines();
  EXPECT_TRUE(lines.contains("Nummer=0815"));
  EXPECT_TRUE(lines.contains("Aktiv=true"));
  EXPECT_TRUE(lines.contains("Logging=Nein"));
}

TEST_F(ParamEditorTest, AFolderParameterIsChosenInTheFolderDialog) {
  const QString data = folder.path("Data");
  QDir().mkpath(data + "/Neu");
  IniWriteString("PATH", "Datapath", data);
  IniWriteString("PATH", "Archivpath", "$APPPATH/Archiv");
  QString offered;
  WhenModal<TFoParams>([&](TFoParams* w) {
    // Steps for the folder dialog are queued before startEdit opens it, because startEdit blocks
    // in the dialog's loop. Inside, the next steps for the editor are queued for when the dialog
    // has closed.
    WhenModal<TPathdialog>([&, w](TPathdialog* d) {
      offered = d->Path();
      d->SetPath(data + "/Neu");
      QTest::keyClick(d, Qt::Key_Return);
      // The second folder dialog is confirmed unchanged, so Archivpath keeps "$APPPATH/Archiv" as
      // text rather than an expanded path.
      WhenModal<TFoParams>([](TFoParams* again) {
        // Confirmed unchanged, the path variable stays in the text.
        WhenModal<TPathdialog>([](TPathdialog* second) {
          QTest::keyClick(second, Qt::Key_Return);
          WhenModal<TFoParams>([](TFoParams* last) { Access::ok(*last)->click(); });
        });
        EXPECT_EQ(Access::startEdit(*again, "PATH", "Archivpath"), nullptr);
      });
    });
    EXPECT_EQ(Access::startEdit(*w, "PATH", "Datapath"), nullptr);  // no inline editor
  });
  EXPECT_TRUE(EditConfiguration());
  EXPECT_EQ(offered, data);
  EXPECT_EQ(IniReadString("PATH", "Datapath", ""), data + "/Neu");
  EXPECT_EQ(IniReadString("PATH", "Archivpath", ""), "$APPPATH/Archiv");
}

TEST_F(ParamEditorTest, PickingACatalogStringSetsTheDependentSiblingToItsValue) {
  // Strings and Values pair display texts with stored values by position. The extra keys under Typ
  // list, per position, the value each named sibling takes when that entry is picked.
  writeDefaults({"[KAT_SCOPE.Typ]", "Strings=HS3,HS4", "Values=3,4",
                 "Samplerate_Hz=50000000,100000000", "Kanal=1,2", "[KAT_SCOPE.Kanal]",
                 "Strings=Kanal A,Kanal B", "Values=1,2"});
  QString shownBefore, shownAfter, rate, channel;
  bool dependentsAreText = false;
  WhenModal<TFoParams>([&](TFoParams* w) {
    shownBefore = Access::item(*w, "SCOPE", "Typ")->text(1);
    auto* list = qobject_cast<QComboBox*>(Access::startEdit(*w, "SCOPE", "Typ"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    // Key_Down picks index 1: HS4, stored as 4. That sets Samplerate_Hz to 100000000 and Kanal to
    // 2, and the siblings become text parameters even though Kanal has a catalog of its own.
    QTest::keyClick(list, Qt::Key_Down);
    shownAfter = Access::item(*w, "SCOPE", "Typ")->text(1);
    rate = Access::item(*w, "SCOPE", "Samplerate_Hz")->text(1);
    channel = Access::item(*w, "SCOPE", "Kanal")->text(1);
    dependentsAreText =
        paramtree::Kind(Access::item(*w, "SCOPE", "Samplerate_Hz")) == EditorKind::Edit &&
        paramtree::Kind(Access::item(*w, "SCOPE", "Kanal")) == EditorKind::Edit;
    QTest::keyClick(Access::tree(*w), Qt::Key_End);
  });
  EXPECT_TRUE(EditConfiguration());
  EXPECT_EQ(shownBefore, "HS3");
  EXPECT_EQ(shownAfter, "HS4");
  EXPECT_EQ(rate, "100000000");
  EXPECT_EQ(channel, "2");
  EXPECT_TRUE(dependentsAreText);
  // Stored values, never the display strings.
  EXPECT_EQ(IniReadString("SCOPE", "Typ", ""), "4");
  EXPECT_EQ(IniReadString("SCOPE", "Kanal", ""), "2");
  EXPECT_EQ(IniReadString("SCOPE", "Samplerate_Hz", ""), "100000000");

  // As text the parameter shows and keeps its stored value.
  QString asText;
  WhenModal<TFoParams>([&](TFoParams* w) {
    Access::tree(*w)->setCurrentItem(Access::item(*w, "SCOPE", "Kanal"));
    // Switching Kanal to text shows its stored value 2, not the catalog's display string.
    Access::asText(*w)->trigger();
    asText = Access::item(*w, "SCOPE", "Kanal")->text(1);
    Access::ok(*w)->click();
  });
  EXPECT_TRUE(EditConfiguration());
  EXPECT_EQ(asText, "2");
  EXPECT_EQ(IniReadString("SCOPE", "Kanal", ""), "2");
}

TEST_F(ParamEditorTest, CatalogEditorWritesTheCatalogAndOneLineLeftErasesIt) {
  writeDefaults({"; Kataloge", "[KAT_SCOPE.Typ]", "Strings=alt", "Veraltet=1"});
  QStringList offered;
  // The start values differ from the expected ones, so a check still fails if the action never
  // ran.
  EditorKind kindAfterWrite = EditorKind::EDIT;
  EditorKind kindAfterErase = EditorKind::List;
  QStringList afterWrite;
  WhenModal<TFoParams>([&](TFoParams* w) {
    Access::tree(*w)->setCurrentItem(Access::item(*w, "SCOPE", "Typ"));
    WhenModal<TFoParams>(
        [&](TFoParams* catalog) {
          // The catalog editor, captioned "Katalog bearbeiten", gets only the current key's
          // catalog section, without the file's comment line.
          offered = catalog->TreeToLines();
          delete Access::item(*catalog, "KAT_SCOPE.Typ", "Veraltet");
          Access::startEdit(*catalog, "KAT_SCOPE.Typ", "Strings");
          auto* field = qobject_cast<QLineEdit*>(Access::tree(*catalog)->OpenEditor());
          field->setText("HS3,HS4");
          Access::ok(*catalog)->click();
        },
        "Katalog bearbeiten");
    Access::catalog(*w)->trigger();
    // The catalog is written to defaults.ini as soon as the catalog editor is confirmed. The file
    // keeps its comment line, and a blank line is put before the section.
    afterWrite = folder.readLines(Env().Defaultspath + "/defaults.ini");
    kindAfterWrite = paramtree::Kind(Access::item(*w, "SCOPE", "Typ"));

    WhenModal<TFoParams>(
        [](TFoParams* catalog) {
          delete Access::item(*catalog, "KAT_SCOPE.Typ", "Strings");
          Access::ok(*catalog)->click();
        },
        "Katalog bearbeiten");
    Access::catalog(*w)->trigger();
    // With Strings deleted the catalog section has no lines left and is erased. Typ falls back to
    // a spin box, since its value 3 is an integer.
    kindAfterErase = paramtree::Kind(Access::item(*w, "SCOPE", "Typ"));
    // Esc on the main editor does not undo the catalog writes made before it.
    Access::esc(*w)->click();
  });
  EXPECT_FALSE(EditConfiguration());
  EXPECT_EQ(offered, QStringList({"[KAT_SCOPE.Typ]", "Strings=alt", "Veraltet=1"}));
  EXPECT_EQ(afterWrite, QStringList({"; Kataloge", "", "[KAT_SCOPE.Typ]", "Strings=HS3,HS4"}));
  EXPECT_EQ(kindAfterWrite, EditorKind::List);
  EXPECT_EQ(kindAfterErase, EditorKind::SPIN);
  EXPECT_EQ(folder.readLines(Env().Defaultspath + "/defaults.ini"), QStringList({"; Kataloge"}));
}

TEST_F(ParamEditorTest, RefusedNamesAreToldAndAValidKeyIsAddedEmpty) {
  QString badKey, duplicateKey, badSection, duplicateSection;
  WhenModal<TFoParams>([&](TFoParams* w) {
    Access::tree(*w)->setCurrentItem(Access::item(*w, "SCOPE", "Typ"));
    // Each refused name brings up a notice that acknowledge reads. "Neu=1" holds "=", and " nummer
    // " is trimmed and matches Nummer without regard to case. "Teil]2" holds "]", and "scope"
    // matches SCOPE.
    answer("Neu=1", [&badKey] { acknowledge(&badKey); });
    Access::newKey(*w)->trigger();
    answer(" nummer ", [&duplicateKey] { acknowledge(&duplicateKey); });
    Access::newKey(*w)->trigger();
    answer("Teil]2", [&badSection] { acknowledge(&badSection); });
    Access::newSection(*w)->trigger();
    answer("scope", [&duplicateSection] { acknowledge(&duplicateSection); });
    Access::newSection(*w)->trigger();

    // A valid name is trimmed and added with an empty value; the new section NEU is written in
    // brackets.
    answer("  Neue Variable  ");
    Access::newKey(*w)->trigger();
    answer("NEU");
    Access::newSection(*w)->trigger();
    Access::ok(*w)->click();
  });
  EXPECT_TRUE(EditConfiguration());
  EXPECT_TRUE(badKey.startsWith("Ungültiger Variablenname: Neu=1<BR>")) << badKey.toStdString();
  EXPECT_EQ(duplicateKey, "Diese Variable gibt es in diesem Abschnitt schon: nummer");
  EXPECT_TRUE(badSection.startsWith("Ungültiger Abschnittsname: Teil]2<BR>"));
  EXPECT_EQ(duplicateSection, "Diesen Abschnitt gibt es schon: scope");
  const QStringList lines = configLines();
  EXPECT_TRUE(lines.contains("Neue Variable="));
  EXPECT_TRUE(lines.contains("[NEU]"));
  EXPECT_FALSE(lines.join("\n").contains("Neu=1"));
  EXPECT_FALSE(lines.join("\n").contains("Teil]2"));
}

TEST_F(ParamEditorTest, DeletingAnEntryAsksFirst) {
  WhenModal<TFoParams>([](TFoParams* w) {
    Access::tree(*w)->setCurrentItem(Access::item(*w, "FEHLERCODES"));
    // Esc in the question keeps FEHLERCODES; OK for SCOPE removes the section together with its
    // keys.
    WhenModal<TFoEingabe>([](TFoEingabe* d) { d->ESCBtn->click(); });
    Access::remove(*w)->trigger();
    Access::tree(*w)->setCurrentItem(Access::item(*w, "SCOPE"));
    WhenModal<TFoEingabe>([](TFoEingabe* d) { d->OKBtn->click(); });
    Access::remove(*w)->trigger();
    Access::ok(*w)->click();
  });
  EXPECT_TRUE(EditConfiguration());
  const QString text = configLines().join("\n");
  EXPECT_TRUE(text.contains("[FEHLERCODES]"));
  EXPECT_FALSE(text.contains("[SCOPE]"));
  EXPECT_FALSE(text.contains("Typ="));
}

TEST_F(ParamEditorTest, ChangedProgramWrittenKeysAreToldOncePerSession) {
  // The registration is matched without regard to case against CHARTEINSTELLUNGEN.Farbescope in
  // the file.
  RegisterProgramWrittenKey("Charteinstellungen", "FARBESCOPE");
  const auto change = [](const QString& section, const QString& key, const QString& value) {
    WhenModal<TFoParams>([=](TFoParams* w) {
      QWidget* editor = Access::startEdit(*w, section, key);
      if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        spin->setValue(value.toInt());
      } else if (auto* field = qobject_cast<QLineEdit*>(editor)) {
        field->setText(value);
      } else {
        ADD_FAILURE() << "no editor for " << key.toStdString();
      }
      Access::ok(*w)->click();
    });
  };
  QString notice;
  change("PROGRAMM", "Kommentar", "neu");
  EXPECT_TRUE(EditConfiguration());  // no notice: it would block here

  // The first change to a registered key brings up a notice naming it as SECTION.KEY in upper
  // case. The next change in the same session brings up none, so no acknowledge is queued for it.
  change("CHARTEINSTELLUNGEN", "Farbescope", "255");
  acknowledge(&notice);
  EXPECT_TRUE(EditConfiguration());
  EXPECT_EQ(notice,
            "Diese Einstellungen schreibt das Programm beim Beenden mit seinen eigenen Werten:"
            "<BR>CHARTEINSTELLUNGEN.FARBESCOPE");

  change("CHARTEINSTELLUNGEN", "Farbescope", "0");
  EXPECT_TRUE(EditConfiguration());
  EXPECT_EQ(IniReadString("CHARTEINSTELLUNGEN", "Farbescope", ""), "0");
}

TEST_F(ParamEditorTest, AFailedWriteIsReportedAndReturnsFalse) {
  WhenModal<TFoParams>([](TFoParams* w) {
    // The configuration folder is gone and a file stands in its place.
    QDir(Env().Configpath).removeRecursively();
    QFile blocker(Env().Configpath);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    Access::ok(*w)->click();
  });
  EXPECT_FALSE(EditConfiguration());
  ASSERT_NE(MessageWindow(), nullptr);
  EXPECT_TRUE(MessageWindow()->MsgLabel->text().startsWith("Fehler beim Schreiben von "));
  EXPECT_TRUE(MessageWindow()->MsgLabel->text().endsWith("MORVAK.INI"));

  // A file that cannot be read is reported and gives false without opening the editor; no steps
  // are queued for an editor here.
  EXPECT_FALSE(EditIniFile(folder.path("fehlt.ini")));
  EXPECT_TRUE(MessageWindow()->MsgLabel->text().startsWith("Fehler beim Lesen von "));
  // Puts the configuration folder back for the fixture's teardown.
  QFile::remove(Env().Configpath);
  QDir().mkpath(Env().Configpath);
}

TEST_F(ParamEditorTest, AnotherIniFileIsWrittenExactlyAsTheRulesGiveAndKeepsTheBounds) {
  const QString device = Env().Configpath + "/Geraet.ini";
  ASSERT_TRUE(writeCp1252LinesAtomic(
      device, {"; Gerätedatei", "Version=2", "Autor = ZR", "[Texte]", "Hinweis=Erst<BR>dann",
               "Leer=?", "ohne Gleichheitszeichen", "[A] ; erster", "z=1", "b =  2 "}));
  const QRect moved(120, 90, 600, 480);
  QString caption;
  WhenModal<TFoParams>([&](TFoParams* w) {
    caption = w->windowTitle();
    w->setGeometry(moved);
    QTest::keyClick(Access::tree(*w), Qt::Key_End);
  });
  EXPECT_TRUE(EditIniFile(device));
  EXPECT_EQ(caption, "Geraet.ini");
  QFile file(device);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Another INI file follows the same rules: sorted, trimmed, comments and lines without "="
  // dropped, "?" written as empty, CRLF line ends, and no blank lines.
  EXPECT_EQ(file.readAll(),
            "Autor=ZR\r\nVersion=2\r\n[A]\r\nb=2\r\nz=1\r\n[Texte]\r\nHinweis=Erst<BR>dann\r\n"
            "Leer=\r\n");

  QRect shownAt;
  WhenModal<TFoParams>([&](TFoParams* w) {
    shownAt = w->geometry();
    Access::esc(*w)->click();
  });
  EXPECT_FALSE(EditIniFile(device));
  EXPECT_EQ(shownAt, moved);
  // The bounds are stored as left, top, right, bottom: 120+600=720 and 90+480=570. The second
  // opening shows the editor at the geometry set during the first.
  EXPECT_EQ(IniReadString("FoParams", "Bounds", ""), "120,90,720,570");
}

TEST_F(ParamEditorTest, OpenButtonEditsAnotherFileAndTheConfigurationFileThroughTheStore) {
  const QString device = Env().Configpath + "/Geraet.ini";
  ASSERT_TRUE(writeCp1252LinesAtomic(device, {"[A]", "k=1"}));
  WhenModal<TFoParams>([&](TFoParams* w) {
    WhenModal<QFileDialog>([&](QFileDialog* d) {
      // Canonical paths are compared so that links or trailing separators do not make equal
      // folders differ.
      EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(Env().Configpath).canonicalPath());
      // The chosen file opens in a nested editor captioned with its file name. That editor writes
      // when it is confirmed, even though the outer editor is then left with Esc.
      WhenModal<TFoParams>(
          [](TFoParams* other) {
            Access::startEdit(*other, "A", "k");
            qobject_cast<QSpinBox*>(Access::tree(*other)->OpenEditor())->setValue(2);
            Access::ok(*other)->click();
          },
          "Geraet.ini");
      d->selectFile(device);
      QMetaObject::invokeMethod(d, "accept");
    });
    Access::open(*w)->click();
    Access::esc(*w)->click();
  });
  EXPECT_FALSE(EditConfiguration());
  EXPECT_EQ(folder.readLines(device), QStringList({"[A]", "k=2"}));

  // The configuration file opened as a file goes through the configuration in memory, which
  // would otherwise write its old content over the edit.
  WhenModal<TFoParams>(
      [](TFoParams* w) {
        qobject_cast<QLineEdit*>(Access::startEdit(*w, "PROGRAMM", "Kommentar"))->setText("neu");
        Access::ok(*w)->click();
      },
      "MORVAK.INI");
  EXPECT_TRUE(EditIniFile(Env().ConfigFileName));
  EXPECT_EQ(IniReadString("PROGRAMM", "Kommentar", ""), "neu");
  // Writing another key writes the in-memory configuration to the file, so finding the edited line
  // afterwards shows the edit reached the store.
  IniWriteString("PROGRAMM", "Logging", "nein");
  EXPECT_TRUE(configLines().contains("Kommentar=neu"));
}

}  // namespace
