/*
 * Checks the text helpers against tables of input and expected output: translation keys,
 * identifiers, true words, boolean text, field splitting, comma lists, replacement that ignores
 * ASCII case, path parts, control-character display and small formatters. Every test runs in the
 * TextUtils fixture, whose TearDown puts the shared textSettings() back to a default TextSettings,
 * so a flag set by one test never reaches the next. Each table loop streams the input into the
 * failure message so the failing row can be found.
 */
#include "base/text_utils.h"

#include "support/qt_printers.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

namespace {

// Reads the literal as UTF-8, so umlauts, € and µ in the tables reach the functions as those
// characters and not as their bytes.
QString u(const char* text) {
  return QString::fromUtf8(text);
}

struct TextCase {
  const char* in;
  const char* expected;
};

class TextUtils : public ::testing::Test {
 protected:
  // BoolToTextFollowsTheLocalizedFlagAndTheWords changes LocalizedBooleans and localizedTrue, so
  // the settings must be reset after every test, not only that one.
  void TearDown() override { textSettings() = TextSettings{}; }
};

TEST_F(TextUtils, TextToKeyBuildsTranslationKeys) {
  // The rows show the rules: letters are upper-cased and umlauts expanded, and spaces and most
  // punctuation are dropped. A "<BR>" tag vanishes, but a lone "<" or ">" becomes a code framed by
  // underscores, and so do "/", "?", "&", brackets, € and µ. An underscore is kept as it is, while
  // é is dropped, so "x_1 + 2 = 3; é." gives "X_123".
  const TextCase cases[] = {
      {"Messabbruch wegen Overflow", "MESSABBRUCHWEGENOVERFLOW"},
      {"Start/Stop", "START_DIV_STOP"},
      {"&Ja", "_UND_JA"},
      {"Beenden ohne Speichern ?", "BEENDENOHNESPEICHERN_FZ_"},
      {"! Messreihe beendet !<BR>Maximalstrom ", "MESSREIHEBEENDETMAXIMALSTROM"},
      {"! Messreihe beendet !<BR>VF > Messbereich", "MESSREIHEBEENDETVF_GR_MESSBEREICH"},
      {"a<b", "A_KL_B"},
      {"a>b", "A_GR_B"},
      {"$%&()*/?@[]{}", "_DOL__PR__UND__KA__KZ__AST__DIV__FZ__AT__AA__AZ__SA__SZ_"},
      {"5 €, 3 µs", "5_EUR_3_MUE_S"},
      {"ÄÖÜäöüß", "AEOEUEAEOEUESS"},
      {"x_1 + 2 = 3; é.", "X_123"},
      {" .,:;-+=!#\"' ", ""},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(TextToKey(u(c.in)), u(c.expected)) << c.in;
  }
}

TEST_F(TextUtils, TextToIdentKeepsLettersDigitsAndUnderscore) {
  // Only A to Z, digits and underscore survive, after upper-casing and umlaut expansion. Text from
  // a "<" up to its ">" is removed as a tag, so "a<b>c>d" gives "ACD", and an unclosed "<" drops
  // the rest: "a<b" gives "A".
  const TextCase cases[] = {
      {"Start/Stop", "STARTSTOP"}, {"FoKT480", "FOKT480"},
      {"kt480hs", "KT480HS"},      {"a<b", "A"},
      {"a<b>c>d", "ACD"},          {"Größe € µ", "GROESSE"},
      {"x_y-1.exe", "X_Y1EXE"},    {"(Ä)", "AE"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(TextToIdent(u(c.in)), u(c.expected)) << c.in;
  }
}

TEST_F(TextUtils, IsTrueTextAcceptsTheTrueWordsOnly) {
  // The count guards the list itself. Surrounding whitespace is trimmed and case is ignored, but
  // anything more than a true word is rejected, as "yes please" and "JA!" show, and so is an empty
  // or blank text.
  ASSERT_EQ(TrueWords().size(), 14);
  for (const QString& word : TrueWords()) {
    EXPECT_TRUE(IsTrueText(word)) << word.toStdString();
    EXPECT_TRUE(IsTrueText(word.toLower())) << word.toStdString();
  }
  for (const char* text : {" Ja ", "i.o.", "ON", "\tok\r\n", "Wahr"}) {
    EXPECT_TRUE(IsTrueText(u(text))) << text;
  }
  for (const char* text : {"nein", "2", "", "  ", "yes please", "false", "JA!"}) {
    EXPECT_FALSE(IsTrueText(u(text))) << text;
  }
}

TEST_F(TextUtils, BoolToTextFollowsTheLocalizedFlagAndTheWords) {
  EXPECT_EQ(BoolToText(true), u("true"));
  EXPECT_EQ(BoolToText(false), u("false"));
  // Without the flag the words are the fixed "true" and "false"; with it they are "ja" and "nein"
  // until localizedTrue replaces the true word.
  textSettings().LocalizedBooleans = true;
  EXPECT_EQ(BoolToText(true), u("ja"));
  EXPECT_EQ(BoolToText(false), u("nein"));
  textSettings().localizedTrue = u("oui");
  EXPECT_EQ(BoolToText(true), u("oui"));
}

TEST_F(TextUtils, GetFieldSplitsAtEverySeparator) {
  // Field numbers start at 1, and an empty field between two separators still counts. Zero,
  // negative and too large numbers give an empty string. Quotes have no special meaning, so field
  // 2 of "\"a,b\",c" is "b\"".
  const struct {
    char sep;
    int n;
    const char* text;
    const char* expected;
  } cases[] = {
      {',', 1, "a,,c", "a"},  {',', 2, "a,,c", ""}, {',', 3, "a,,c", "c"},
      {',', 4, "a,,c", ""},   {',', 0, "a,b", ""},  {',', -1, "a,b", ""},
      {';', 2, "x;y;z", "y"}, {',', 1, "", ""},     {',', 2, "\"a,b\",c", "b\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetField(QLatin1Char(c.sep), c.n, u(c.text)), u(c.expected)) << c.text << " #" << c.n;
  }
  // Text before the first comma belongs to field 1, so "G:" does not shift the count.
  // GetCommaFieldInt gives 0 both for a field that is not a number and for a missing field.
  EXPECT_EQ(GetCommaField(u("G:1,2,3"), 3), u("3"));
  EXPECT_EQ(GetCommaFieldInt(u("12,x"), 2), 0);
  EXPECT_EQ(GetCommaFieldInt(u("12,34"), 2), 34);
  EXPECT_EQ(GetCommaFieldInt(u("1,-3"), 2), -3);
  EXPECT_EQ(GetCommaFieldInt(u("1,2"), 5), 0);
}

TEST_F(TextUtils, CommaListToLinesHandlesPlainAndQuotedLists) {
  // Items are joined with CRLF and quotes keep a comma inside an item. A trailing empty item is
  // dropped ("a,b," gives two lines) while an inner one stays ("a,,b" gives three). Blank input
  // gives an empty string, and a quote inside a word is kept.
  const TextCase cases[] = {
      {"a,b,c", "a\r\nb\r\nc"},    {"\"x,y\",z", "x,y\r\nz"},
      {"single", "single"},        {"   ", ""},
      {"a,b,", "a\r\nb"},          {"a,,b", "a\r\n\r\nb"},
      {"a\",\"b", "a\r\nb"},       {"a\"b,c", "a\"b\r\nc"},
      {" \"1\",\"2\" ", "1\r\n2"}, {"\"a\",", "a"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(CommaListToLines(u(c.in)), u(c.expected)) << c.in;
  }
}

TEST_F(TextUtils, ReplaceTextIgnoresAsciiCase) {
  EXPECT_EQ(ReplaceFirstText(u("Hallo Welt"), u("WELT"), u("Bob")), u("Hallo Bob"));
  EXPECT_EQ(ReplaceFirstText(u("aXa"), u("a"), u("b")), u("bXa"));
  EXPECT_EQ(ReplaceFirstText(u("abc"), u("x"), u("y")), u("abc"));
  // Only ASCII letters are compared without case, so "äB" does not match "Äb" and the text stays
  // unchanged.
  EXPECT_EQ(ReplaceFirstText(u("Äb"), u("äB"), u("y")), u("Äb"));
  // One pass from left to right: what a replacement produces is not searched again, so
  // every input ends.
  EXPECT_EQ(ReplaceAllText(u("aaaa"), u("aa"), u("a")), u("aa"));
  EXPECT_EQ(ReplaceAllText(u("aab"), u("ab"), u("bbaa")), u("abbaa"));
  EXPECT_EQ(ReplaceAllText(u("$DATAPATH\\x"), u("$DATAPATH"), u("/d/$DATAPATH")),
            u("/d/$DATAPATH\\x"));
  EXPECT_EQ(ReplaceAllText(u("x<BR>y<br>z"), u("<BR>"), u("\r\n")), u("x\r\ny\r\nz"));
  EXPECT_EQ(ReplaceAllText(u("a\",\"b\",\"c"), u("\",\""), u(",")), u("a,b,c"));
  // An empty search text changes nothing, and an empty replacement deletes each match.
  EXPECT_EQ(ReplaceAllText(u("abc"), u(""), u("y")), u("abc"));
  EXPECT_EQ(ReplaceAllText(u("abc"), u("B"), u("")), u("ac"));
  EXPECT_EQ(ReplaceAllText(u("aXa"), u("a"), u("Aa")), u("AaXAa"));
}

TEST_F(TextUtils, PathPartsAcceptBothSeparators) {
  // The result is the 1-based position of the last "\\" or "/", 0 when there is none: in
  // "C:\\a\\b" the last backslash has index 4, so the result is 5.
  EXPECT_EQ(LastBackslashPos(u("C:\\a\\b")), 5);
  EXPECT_EQ(LastBackslashPos(u("/tmp/x")), 5);
  EXPECT_EQ(LastBackslashPos(u("a\\b/c")), 4);
  EXPECT_EQ(LastBackslashPos(u("abc")), 0);

  QString folder = u("keep");
  QString name = u("keep");
  // On failure both output strings keep their earlier values.
  EXPECT_FALSE(SplitLastPathPart(u("noseparator"), folder, name));
  EXPECT_EQ(folder, u("keep"));
  EXPECT_EQ(name, u("keep"));
  const QString longName(40, QLatin1Char('n'));
  // The folder is returned without its trailing separator and the name is cut to 30 characters.
  ASSERT_TRUE(SplitLastPathPart(u("C:\\Data\\") + longName, folder, name));
  EXPECT_EQ(folder, u("C:\\Data"));
  EXPECT_EQ(name, QString(30, QLatin1Char('n')));
  ASSERT_TRUE(SplitLastPathPart(u("/data/x/"), folder, name));
  EXPECT_EQ(folder, u("/data/x"));
  EXPECT_EQ(name, QString());
}

TEST_F(TextUtils, ControlCharsAreShownByTheirCodePageNumber) {
  // Printable ASCII, €, µ, the umlauts and ß stay as they are. Other characters of the code page,
  // and control characters, are shown as their decimal number in angle brackets: é as <233>, ™ as
  // <153>. A character outside the code page becomes "?".
  const TextCase shown[] = {
      {"V;\r\n", "V;<13><10>"}, {"€\x7f~ ", "€\x7f~ "},
      {"é", "<233>"},           {"µÄÖÜäöüß", "µÄÖÜäöüß"},
      {"\xc2\x81", "<129>"},    {"™", "<153>"},
      {"\xc2\xa0", "<160>"},    {"一", "?"},
  };
  for (const TextCase& c : shown) {
    EXPECT_EQ(ShowControlChars(u(c.in)), u(c.expected)) << c.in;
  }
  // Tab, CR, LF and é each become one space while € stays, so "\r\n" gives two spaces.
  EXPECT_EQ(ReplaceControlChars(u("a\tb\r\né€")), u("a b   €"));
}

TEST_F(TextUtils, SmallFormatters) {
  EXPECT_EQ(PadToWidth(u("abc"), 5), u("abc  "));
  EXPECT_EQ(PadToWidth(u("abcdef"), 3), u("abc"));
  EXPECT_EQ(PadToWidth(u("x"), 0), QString());
  // The width is capped at 255 characters, however large the request.
  EXPECT_EQ(PadToWidth(u("x"), 300).size(), 255);
  // Bits are listed from the least significant bit on: 5 sets bits 0 and 2, giving "101" followed
  // by 13 zeros.
  EXPECT_EQ(WordToBitString(5), u("1010000000000000"));
  EXPECT_EQ(WordToBitString(0x8001), u("1000000000000001"));
  EXPECT_EQ(DateToYYYYMMDD(QDate(2024, 3, 5)), u("20240305"));
  EXPECT_EQ(DateToYYYYMMDD(QDate()), QString());
  EXPECT_EQ(RemoveChar(QLatin1Char('-'), u("a-b--c-")), u("abc"));
  // TrimText removes control characters such as \x01 at both ends along with whitespace.
  EXPECT_EQ(TrimText(u("\x01\t x y \r\n")), u("x y"));
  // Only ASCII letters are upper-cased, so ö, ß and ä stay lower case.
  EXPECT_EQ(AsciiUpper(u("Größe_ä")), u("GRößE_ä"));
}

}  // namespace
