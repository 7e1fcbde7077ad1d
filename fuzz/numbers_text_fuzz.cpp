// The number and text functions, checked by what their results must satisfy, not only that
// they return.
#include "base/cp1252.h"
#include "base/text_utils.h"
#include "fuzz_input.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace {

constexpr double kLargestReadable = 1.79769313486231e308;  // 15 digits that still fit a double

void checkNumber(double x, int decimals, QChar separator) {
  textSettings().decimalSeparator = separator;
  if (!std::isfinite(x)) {
    return;
  }
  // The general form (defaults of number settings) reads back as its own 15 digits.
  if (std::fabs(x) <= kLargestReadable) {
    const QString general = FloatToStrGeneral(x);
    const double read = StrToFloatLenient(general);
    FUZZ_CHECK(FloatToStrGeneral(read) == general);
    FUZZ_CHECK(std::fabs(read - x) <= std::fabs(x) * 1e-14);
  }
  // Fixed decimals read back within half a unit of the last decimal written, plus the rounding
  // of the digits themselves at the 17th decimal (or the 18th significant digit).
  if (std::fabs(x) < 1e15) {
    const QString fixed = FloatToStrDec(x, decimals);
    FUZZ_CHECK(!fixed.contains(QLatin1Char(' ')));
    const double read = StrToFloatLenient(fixed);
    const double unit = std::pow(10.0, -std::min(decimals, 17));
    FUZZ_CHECK(std::fabs(read - x) <= 0.5 * unit + 1e-17 + std::fabs(x) * 1e-15);
  }
  // Commanded values: one rounding of the exact product, checked against extended precision,
  // which holds x * 10 and x * 100 exactly.
  if (std::numeric_limits<long double>::digits >= 64 && std::fabs(x) < 1e14) {
    for (const double factor : {10.0, 100.0}) {
      const long double exact = static_cast<long double>(x) * factor;
      std::fesetround(FE_TONEAREST);
      FUZZ_CHECK(RoundProductHalfEven(x, factor) == std::llrintl(exact));
    }
  }
}

bool isKeyCharacter(QChar ch) {
  const char16_t u = ch.unicode();
  return (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// Occurrences of needle found from left to right without overlap, ASCII case ignored.
qsizetype countMatches(const QString& text, const QString& needle) {
  qsizetype count = 0;
  for (qsizetype at = IndexOfAscii(text, needle); at >= 0;
       at = IndexOfAscii(text, needle, at + needle.size())) {
    ++count;
  }
  return count;
}

void checkText(const QString& text, const QString& oldText, const QString& newText, int n) {
  try {
    const double value = StrToFloatLenient(text);
    FUZZ_CHECK(std::isfinite(value));
  } catch (const ConversionError&) {
  }
  for (const QString& key : {TextToKey(text), TextToIdent(text)}) {
    for (const QChar ch : key) {
      FUZZ_CHECK(isKeyCharacter(ch));
    }
  }
  const QString replaced = ReplaceAllText(text, oldText, newText);
  if (!oldText.isEmpty()) {
    FUZZ_CHECK(replaced.size() ==
               text.size() + countMatches(text, oldText) * (newText.size() - oldText.size()));
  }
  for (const QChar ch : ShowControlChars(text)) {
    FUZZ_CHECK(ch.unicode() >= 0x20);
  }
  FUZZ_CHECK(ReplaceControlChars(text).size() == text.size());
  FUZZ_CHECK(PadToWidth(text, n).size() == n);
  const QString trimmed = TrimText(text);
  FUZZ_CHECK(TrimText(trimmed) == trimmed);
  FUZZ_CHECK(IsTrueText(text) == IsTrueText(trimmed));
  GetCommaFieldInt(text, n % 8);
  CommaListToLines(text);
  QString folder;
  QString name;
  if (SplitLastPathPart(text, folder, name)) {
    FUZZ_CHECK(name.size() <= 30);
  }
  // Every byte is a character and back.
  const QByteArray bytes = toCp1252(text);
  FUZZ_CHECK(toCp1252(fromCp1252(bytes)) == bytes);
  FUZZ_CHECK(SurvivesCp1252(fromCp1252(bytes)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const double x = in.float64();
  const int decimals = in.byte() % 20;
  checkNumber(x, decimals, in.flag() ? QLatin1Char(',') : QLatin1Char('.'));
  textSettings() = TextSettings{};
  const int width = in.byte();
  const QString oldText = in.text(in.byte() % 8);
  const QString newText = in.text(in.byte() % 8);
  checkText(in.restText(), oldText, newText, width);
  return 0;
}
