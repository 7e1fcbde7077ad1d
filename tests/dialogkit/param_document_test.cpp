/*
 * Tests the parameter document under the editor. ChooseEditorKind picks an editor from the key,
 * the value and whether a catalog exists. ReadParamLines parses INI lines into sections of
 * parameters, and WriteParamLines writes them back sorted, without comments or blank lines.
 * IsValidKeyName and IsValidSectionName decide which names the operator may give. Writing must be
 * stable: reading and writing written lines again gives the same lines. The demo configuration is
 * compared through ConfigFile to show that no setting is lost.
 */
#include "dialogkit/param_document.h"

#include "base/text_file.h"
#include "framelib/config_file.h"

#include <QStringList>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

TEST(ParamDocument, EditorKindFirstMatchingRuleWins) {
  struct Case {
    const char* key;
    const char* value;
    bool catalog;
    EditorKind kind;
  };
  // The rules are tried in a fixed order and the first match wins. The folder rows win even with a
  // catalog and a numeric value, and a catalog wins over a yes/no value. Signed integers get a
  // spin box, a decimal comma does not count as a number, yes/no words in any case get a toggle,
  // and everything else is plain text.
  const Case cases[] = {
      {"Datapath", "C:\\Daten", false, EditorKind::DIR},
      {"Ziel", "$DATAPATH\\Archiv", false, EditorKind::DIR},  // the value holds "path"
      {"Datenbank_DATABASE", "x", false, EditorKind::DIR},
      {"LogPfad", "1", true, EditorKind::DIR},  // folder wins over catalog and number
      {"Betriebsart", "1", true, EditorKind::List},
      {"Betriebsart", "ja", true, EditorKind::List},
      {"LastStrom", "0", false, EditorKind::SPIN},
      {"Offset", "-15", false, EditorKind::SPIN},
      {"Zeichen", "+-", false, EditorKind::SPIN},
      {"Gatespannung", "15,00", false, EditorKind::EDIT},
      {"Logging", "ja", false, EditorKind::TOGGLE},
      {"Fullscreen", "False", false, EditorKind::TOGGLE},
      {"Frage", "yes", false, EditorKind::TOGGLE},
      {"Frage", "NO", false, EditorKind::TOGGLE},
      {"Frage", "nee", false, EditorKind::EDIT},
      {"Leer", "?", false, EditorKind::EDIT},
      {"Text", "Zeile<BR>Zeile", false, EditorKind::EDIT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseEditorKind(c.key, c.value, c.catalog), c.kind)
        << c.key << "=" << c.value << (c.catalog ? " (catalog)" : "");
  }
}

TEST(ParamDocument, WritesSortedKeyValueLinesWithoutCommentsAndKeepsMarkupAsText) {
  const QStringList file = {
      "; Kopfkommentar",
      "Version = 3",
      "Alpha=1",
      "",
      "[zeta] ; Anmerkung",
      "b = 2",
      "A=?",
      "[FEHLERCODES]",
      "E2=Strom zu hoch<BR>Bitte pr\u00fcfen",
      "E10 =  \"Gate\" offen ",
      "nur Text ohne Gleichheitszeichen",
      "=Wert ohne Schl\u00fcssel",
      ";E3=auskommentiert",
      "E1=",
      "[ZETA]",
      "a2=x",
      "[Alpha]",
      "k=v=w",
  };
  // Keys before the first section come first. Sections and keys are sorted without regard to case,
  // so E1, E10, E2 and A, a2, b. The spellings "zeta" and "ZETA" merge under the first one. Spaces
  // around "=" and the value are trimmed, but inner quotes stay. Comments, lines without "=" and a
  // line without a key are dropped. "?" is written as empty, and a value keeps every "=" after the
  // first.
  const QStringList expected = {
      "Alpha=1",
      "Version=3",
      "[Alpha]",
      "k=v=w",
      "[FEHLERCODES]",
      "E1=",
      "E10=\"Gate\" offen",
      "E2=Strom zu hoch<BR>Bitte pr\u00fcfen",
      "[zeta]",
      "A=",
      "a2=x",
      "b=2",
  };
  const ParamDocument document = ReadParamLines(file);
  EXPECT_EQ(WriteParamLines(document), expected);
  // Writing what was read back from written lines gives the same lines again.
  EXPECT_EQ(WriteParamLines(ReadParamLines(expected)), expected);

  // Keys before the first section are not counted among the sections. The sections are held
  // sorted, so index 1 is FEHLERCODES and its first parameter is E1.
  ASSERT_EQ(document.sections.size(), 3);
  const ParamSection& codes = document.sections.at(1);
  EXPECT_EQ(codes.parameters.at(0).kind, EditorKind::EDIT);  // the empty value shown as "?"
  EXPECT_EQ(codes.parameters.at(0).value, "");
}

TEST(ParamDocument, DemoConfigurationKeepsEverySettingAndComesBackSorted) {
  QStringList demo;
  ASSERT_TRUE(
      readCp1252Lines(QStringLiteral(KT480_SOURCE_DIR "/resources/demo/Config/MORVAK.INI"), &demo));
  // Round-trips the shipped demo configuration through the document once, then checks the result
  // by writing it a second time.
  const QStringList written = WriteParamLines(ReadParamLines(demo));
  EXPECT_EQ(WriteParamLines(ReadParamLines(written)), written);

  // Both line lists are read through ConfigFile, so sections and values are compared as the
  // program reads them. The "<missing>" default tells an absent key from an empty value.
  ConfigFile original;
  original.setLines(demo);
  ConfigFile result;
  result.setLines(written);
  EXPECT_EQ(result.sections().size(), original.sections().size());
  QStringList sectionOrder;
  for (const QString& section : original.sections()) {
    const QStringList keys = result.keys(section);
    EXPECT_EQ(keys.size(), original.keys(section).size()) << section.toStdString();
    for (const QString& key : original.keys(section)) {
      EXPECT_EQ(result.value(section, key, "<missing>"), original.value(section, key))
          << section.toStdString() << "." << key.toStdString();
    }
    QStringList sorted = keys;
    // A stable sort that changes nothing proves the written order already follows ParamNameLess.
    std::stable_sort(sorted.begin(), sorted.end(), ParamNameLess);
    EXPECT_EQ(keys, sorted) << section.toStdString();
  }
  QStringList sections = result.sections();
  QStringList sortedSections = sections;
  std::stable_sort(sortedSections.begin(), sortedSections.end(), ParamNameLess);
  EXPECT_EQ(sections, sortedSections);
  // No keys come before the first section in the demo file, so the written list starts with its
  // first sorted section.
  EXPECT_EQ(written.first(), "[BETRIEBSART]");
  EXPECT_TRUE(written.contains("Handyscope_dll=@HS4SIM_LIBRARY@"));
}

TEST(ParamDocument, NamesTheOperatorMayGive) {
  // Key names must not be blank, contain "=", or start with "[" or ";" after leading spaces; "]"
  // and "<" are allowed.
  for (const char* key : {"Neu", "Ein Name", "a.b", "x]", "Wert<1>"}) {
    EXPECT_TRUE(IsValidKeyName(key)) << key;
  }
  for (const char* key : {"", "   ", "a=b", "[x", ";x", " ;x"}) {
    EXPECT_FALSE(IsValidKeyName(key)) << key;
  }
  for (const char* section : {"NEU", "Neue Section", "[x", "a=b"}) {
    EXPECT_TRUE(IsValidSectionName(section)) << section;
  }
  // Section names must not be blank or contain "]"; "[" and "=" are allowed.
  for (const char* section : {"", "  ", "a]b", "x]"}) {
    EXPECT_FALSE(IsValidSectionName(section)) << section;
  }
}

TEST(ParamDocument, LineBreaksInAValueCannotSplitTheLine) {
  ParamDocument document;
  document.sections.append({"A", {{"k", "eins\r\nzwei\ndrei", EditorKind::EDIT}}});
  // A CR LF pair and a lone LF each become one space, so the value stays on one line.
  EXPECT_EQ(WriteParamLines(document), QStringList({"[A]", "k=eins zwei drei"}));
}

}  // namespace
