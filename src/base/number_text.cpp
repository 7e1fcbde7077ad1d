// Numbers to text and back: fixed decimals, the general form, the lenient reading of settings
// and the rounding of physical values to integers.
#include "base/text_utils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Decimal digits of a magnitude, split at the decimal point.
struct DecimalDigits {
  std::string integer;
  std::string fraction;
};

// The magnitude rounded to nearest at the 17th decimal below 10, at the 18th significant digit
// from 10 on. Both forms come from the exact binary value, so 2.675 shows as 2.67499...
DecimalDigits magnitudeDigits(double magnitude) {
  char buffer[64];
  DecimalDigits digits;
  if (magnitude < 10.0) {
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 17);
    const std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    digits.integer = text.substr(0, point);
    digits.fraction = text.substr(point + 1);
    return digits;
  }
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
  const std::string text(buffer, result.ptr);
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  mantissa.erase(1, 1);  // the point after the first digit
  const int exponent = std::stoi(text.substr(e + 1));
  const std::size_t integerLength = static_cast<std::size_t>(exponent) + 1;
  if (integerLength >= mantissa.size()) {
    digits.integer = mantissa + std::string(integerLength - mantissa.size(), '0');
  } else {
    digits.integer = mantissa.substr(0, integerLength);
    digits.fraction = mantissa.substr(integerLength);
  }
  return digits;
}

// Adds one to the last digit, carrying into the higher ones; may grow the text by one digit.
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

ConversionError::ConversionError(const QString& text)
    : std::runtime_error(("'" + text + "' is not a valid floating point value").toStdString()) {}

QString FloatToStrDec(double x, int n) {
  return FloatToStrDecSep(x, n, textSettings().decimalSeparator);
}

QString FloatToStrDecSep(double x, int n, QChar sep) {
  if (std::isnan(x)) {
    return QStringLiteral("Nan");
  }
  if (std::isinf(x)) {
    return x > 0 ? QStringLiteral("+Inf") : QStringLiteral("-Inf");
  }
  const std::size_t decimals = static_cast<std::size_t>(std::max(n, 0));
  DecimalDigits digits = magnitudeDigits(std::fabs(x));
  bool roundUp = false;
  if (digits.fraction.size() > decimals) {
    roundUp = digits.fraction[decimals] >= '5';
    digits.fraction.resize(decimals);
  } else {
    digits.fraction.append(decimals - digits.fraction.size(), '0');
  }
  std::string all = digits.integer + digits.fraction;
  if (roundUp) {
    incrementDigits(all);
  }
  const std::size_t integerLength = all.size() - decimals;
  QString text;
  text.reserve(static_cast<qsizetype>(all.size()) + 2);
  if (x < 0) {
    text += QLatin1Char('-');
  }
  text += QLatin1String(all.data(), static_cast<qsizetype>(integerLength));
  if (decimals > 0) {
    text += sep;
    text += QLatin1String(all.data() + integerLength, static_cast<qsizetype>(decimals));
  }
  return text;
}

QString FloatToStrGeneral(double x) {
  if (std::isnan(x)) {
    return QStringLiteral("NAN");
  }
  if (std::isinf(x)) {
    return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  }
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
  const std::string text(buffer, result.ptr);
  const std::size_t e = text.find('e');
  QString mantissa = QString::fromLatin1(text.substr(0, e));
  mantissa.replace(QLatin1Char('.'), textSettings().decimalSeparator);
  if (e == std::string::npos) {
    return mantissa;
  }
  return mantissa + QLatin1Char('E') + QString::number(std::stoi(text.substr(e + 1)));
}

namespace {

bool isDigit(char16_t u) {
  return u >= u'0' && u <= u'9';
}

bool isSeparator(char16_t u) {
  return u == u'.' || u == u',';
}

// An "E" or "e" is an exponent only right after the digits of a number (or its separator) and
// right before the exponent's digits, with an optional sign: "1E15", "2,5e-3". Anywhere else it
// is a letter like any other and dropped ("5 Elemente", "1,5 mE").
bool isExponentAt(const QString& text, qsizetype i) {
  const char16_t u = text[i].unicode();
  if ((u != u'E' && u != u'e') || i == 0) {
    return false;
  }
  const char16_t before = text[i - 1].unicode();
  if (!isDigit(before) && !(isSeparator(before) && i >= 2 && isDigit(text[i - 2].unicode()))) {
    return false;
  }
  qsizetype next = i + 1;
  if (next < text.size() && (text[next] == QLatin1Char('-') || text[next] == QLatin1Char('+'))) {
    ++next;
  }
  return next < text.size() && isDigit(text[next].unicode());
}

// Optional leading "-", digits with at most one separator, at least one digit.
bool isPlainNumber(std::string_view text) {
  const std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  int separators = 0;
  int digitCount = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] == '.') {
      ++separators;
    } else if (text[i] == '-') {
      return false;
    } else {
      ++digitCount;
    }
  }
  return digitCount > 0 && separators <= 1;
}

}  // namespace

double StrToFloatLenient(const QString& text) {
  if (text.isEmpty()) {
    return 0.0;
  }
  std::string cleaned;
  cleaned.reserve(static_cast<std::size_t>(text.size()));
  std::size_t exponentAt = std::string::npos;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (isSeparator(u)) {
      cleaned += '.';
    } else if (isDigit(u) || u == u'-') {
      cleaned += static_cast<char>(u);
    } else if (exponentAt == std::string::npos && isExponentAt(text, i)) {
      exponentAt = cleaned.size();
      cleaned += 'e';
    }
  }
  // The mantissa is a plain number; the exponent, if any, an optional "-" and digits.
  const std::string_view all(cleaned);
  const std::string_view mantissa = all.substr(0, exponentAt);
  if (!isPlainNumber(mantissa)) {
    throw ConversionError(text);
  }
  if (exponentAt != std::string::npos) {
    const std::string_view exponent = all.substr(exponentAt + 1);
    const std::size_t start = (!exponent.empty() && exponent[0] == '-') ? 1 : 0;
    if (exponent.size() == start ||
        !std::all_of(exponent.begin() + static_cast<std::ptrdiff_t>(start), exponent.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
      throw ConversionError(text);
    }
  }
  // Out of range (beyond the largest double, or too small to be told from 0) is no number either.
  double value = 0.0;
  const auto result = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value,
                                      std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != cleaned.data() + cleaned.size()) {
    throw ConversionError(text);
  }
  return value;
}

bool TextToInt(const QString& text, int& value) {
  const QString trimmed = TrimText(text);
  qsizetype i = 0;
  bool negative = false;
  if (i < trimmed.size() && (trimmed[i] == QLatin1Char('-') || trimmed[i] == QLatin1Char('+'))) {
    negative = trimmed[i] == QLatin1Char('-');
    ++i;
  }
  if (i == trimmed.size()) {
    return false;
  }
  long long result = 0;
  for (; i < trimmed.size(); ++i) {
    const char16_t u = trimmed[i].unicode();
    if (u < u'0' || u > u'9') {
      return false;
    }
    result = result * 10 + (u - u'0');
    if (result > static_cast<long long>(INT_MAX) + 1) {
      return false;
    }
  }
  if (negative) {
    result = -result;
  }
  if (result > INT_MAX || result < INT_MIN) {
    return false;
  }
  value = static_cast<int>(result);
  return true;
}

long long RoundHalfEven(double x) {
  if (std::isnan(x)) {
    return 0;
  }
  // Beyond 2^62 every double is an even integer already; clamp to the representable range.
  constexpr double kLimit = 9.2e18;
  if (x >= kLimit) {
    return LLONG_MAX;
  }
  if (x <= -kLimit) {
    return LLONG_MIN;
  }
  const double below = std::floor(x);
  const double fraction = x - below;
  auto result = static_cast<long long>(below);
  if (fraction > 0.5 || (fraction == 0.5 && (result % 2 != 0))) {
    ++result;
  }
  return result;
}

long long RoundProductHalfEven(double x, double factor) {
  const double product = x * factor;
  // Below 2^52 every half is a double, so a rounded product that is no half lies on the same
  // side of every half as the exact one. Only a product rounded onto a half is ambiguous: its
  // rounding error, exact through fma, says on which side the exact product lies.
  constexpr double kHalvesExact = 4503599627370496.0;  // 2^52
  if (std::isfinite(product) && std::fabs(product) < kHalvesExact) {
    const double below = std::floor(product);
    const double error = std::fma(x, factor, -product);
    if (product - below == 0.5 && error != 0.0) {
      return static_cast<long long>(below) + (error > 0.0 ? 1 : 0);
    }
  }
  return RoundHalfEven(product);
}

QString IntToStrZero(long long v, int n) {
  const int width = std::max(n, 0);
  QString text;
  if (v < 0) {
    // LLONG_MIN has no positive counterpart; its digits come from the unsigned form.
    const unsigned long long magnitude = 0ULL - static_cast<unsigned long long>(v);
    text =
        QLatin1Char('-') + QString::number(magnitude).rightJustified(width - 1, QLatin1Char('0'));
  } else {
    text = QString::number(v).rightJustified(width, QLatin1Char('0'));
  }
  return text.left(width);
}
