/*
 * Tests CatalogFile, which reads catalog sections from an INI-style cp1252 file. Each section
 * holds a Strings list of display texts, an optional Values list and further lists that depend on
 * the picked string. The fixture writes the lines into a temporary folder before it constructs a
 * CatalogFile on that file, and fileLines reads the file back to check what WriteSection left
 * there.
 */
#include "dialogkit/catalog_file.h"

#include "base/text_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CatalogFileTest : public ::testing::Test {
 protected:
  // The file must exist before CatalogFile is built on it; EXPECT_TRUE records a failed write
  // without ending the test.
  CatalogFile write(const QStringList& lines) {
    EXPECT_TRUE(writeCp1252LinesAtomic(fileName, lines));
    return CatalogFile(fileName);
  }
  QStringList fileLines() const {
    QStringList lines;
    readCp1252Lines(fileName, &lines);
    return lines;
  }

  QTemporaryDir dir;
  // This can use dir only because dir is declared, and therefore initialised, first.
  QString fileName = dir.filePath("defaults.ini");
};

TEST_F(CatalogFileTest, OneNameRuleForEveryLookup) {
  // Both parts are trimmed and joined as "KAT_" plus the group, a dot and the name; a blank name
  // gives an empty string.
  EXPECT_EQ(CatalogSectionName("BETRIEBSART", "Betriebsart"), "KAT_BETRIEBSART.Betriebsart");
  EXPECT_EQ(CatalogSectionName(" PROGRAMM ", " Scope.Typ "), "KAT_PROGRAMM.Scope.Typ");
  EXPECT_EQ(CatalogSectionName("PROGRAMM", "  "), "");
}

TEST_F(CatalogFileTest, DisplayStringsAndValuesMapBothWays) {
  const CatalogFile catalogs = write({
      "[KAT_A.Modus]",
      "Strings=Manuell,Ausgangskennlinie,Transferkennlinie",
      "Values=0,1,2",
      "[KAT_A.Farbe]",
      "Strings=\"Rot, hell\",\"Blau\"",
      "[KAT_A.Kurz]",
      "Strings=a,b,c",
      "Values=1,2",
      "[KAT_A.Leer]",
      "Strings=",
      "Values=1",
  });
  EXPECT_TRUE(catalogs.Exists("KAT_A.Modus"));
  // Section names match without case, and an empty Strings list counts as no catalog.
  EXPECT_TRUE(catalogs.Exists("kat_a.modus"));
  EXPECT_FALSE(catalogs.Exists("KAT_A.Leer"));  // nothing to pick
  EXPECT_FALSE(catalogs.Exists("KAT_A.Fehlt"));
  EXPECT_EQ(catalogs.CatalogItems("KAT_A.Modus"), "Manuell|Ausgangskennlinie|Transferkennlinie");
  // Items are joined with "|", and a quoted item keeps its comma.
  EXPECT_EQ(catalogs.CatalogItems("KAT_A.Farbe"), "Rot, hell|Blau");

  struct Case {
    const char* catalog;
    const char* value;
    const char* display;
  };
  const Case toDisplay[] = {
      {"KAT_A.Modus", "1", "Ausgangskennlinie"},
      {"KAT_A.Modus", "7", "7"},        // no such value
      {"KAT_A.Farbe", "blau", "Blau"},  // no Values: the strings are the values, case ignored
      {"KAT_A.Kurz", "2", "b"},
      {"KAT_A.Fehlt", "x", "x"},
  };
  for (const Case& c : toDisplay) {
    EXPECT_EQ(catalogs.CatalogValueToDisplay(c.catalog, c.value), c.display) << c.value;
  }
  const Case toValue[] = {
      {"KAT_A.Modus", "0", "manuell"},
      {"KAT_A.Modus", "Unbekannt", "Unbekannt"},
      {"KAT_A.Kurz", "c", "c"},  // Values shorter than Strings
  };
  for (const Case& c : toValue) {
    // Display texts match without case, and a text with no value at its position comes back
    // unchanged.
    EXPECT_EQ(catalogs.CatalogDisplayToValue(c.catalog, c.display), c.value) << c.display;
  }
}

TEST_F(CatalogFileTest, PickedStringGivesTheDependentValues) {
  const CatalogFile catalogs = write({
      "[KAT_SCOPE.Typ]",
      "Strings=HS3,HS4,HS5",
      "Values=3,4,5",
      "Kanaele=2,4",
      "Samplerate_Hz=50000000,50000000,100000000",
      "Leer=",
  });
  const QStringList siblings = {"Samplerate_Hz", "Kanaele", "Leer", "Andere", "Values"};
  // The picked string's position chooses the entry in each sibling list, and the result follows
  // the order of siblings. A sibling that is missing or empty, and Values itself, is left out,
  // while a list too short for the position gives an empty entry, as for Kanaele with HS5.
  EXPECT_EQ(catalogs.DependentValues("KAT_SCOPE.Typ", "hs5", siblings),
            CatalogEntries({{"Samplerate_Hz", "100000000"}, {"Kanaele", ""}}));
  EXPECT_EQ(catalogs.DependentValues("KAT_SCOPE.Typ", "HS4", siblings),
            CatalogEntries({{"Samplerate_Hz", "50000000"}, {"Kanaele", "4"}}));
}

TEST_F(CatalogFileTest, WritingASectionReplacesItsKeysAndNoKeysEraseIt) {
  CatalogFile catalogs =
      write({"; Kataloge", "[KAT_A.x]", "Strings=a,b", "Alt=1,2", "[KAT_B.y]", "Strings=c"});
  EXPECT_EQ(catalogs.SectionLines("KAT_A.x"), QStringList({"[KAT_A.x]", "Strings=a,b", "Alt=1,2"}));
  // A missing section gives a template with empty Strings and Values keys.
  EXPECT_EQ(catalogs.SectionLines("KAT_NEU.z"),
            QStringList({"[KAT_NEU.z]", "Strings=", "Values="}));

  ASSERT_TRUE(catalogs.WriteSection("KAT_A.x", {{"Strings", "a,b,c"}, {"Values", "1,2,3"}}));
  EXPECT_EQ(catalogs.Values("KAT_A.x"), QStringList({"1", "2", "3"}));
  EXPECT_EQ(catalogs.List("KAT_A.x", "Alt"), QStringList());

  ASSERT_TRUE(catalogs.WriteSection("KAT_B.y", {}));
  // Writing replaced every key of KAT_A.x, so Alt is gone, and no keys erased KAT_B.y. A blank
  // line separates the leading comment from the section.
  EXPECT_EQ(fileLines(),
            QStringList({"; Kataloge", "", "[KAT_A.x]", "Strings=a,b,c", "Values=1,2,3"}));

  CatalogFile nowhere(dir.filePath("fehlt/defaults.ini"));
  // Writing into a folder that does not exist fails.
  EXPECT_FALSE(nowhere.WriteSection("KAT_A.x", {{"Strings", "a"}}));
}

}  // namespace
