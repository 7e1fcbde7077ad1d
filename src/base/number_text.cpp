// Numbers to text and back: fixed decimals, the general form, the lenient reading of settings
// and the rounding of physical values to integers.
#include "base/text_utils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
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

double StrToFloatLenient(const QString& text) {
  if (text.isEmpty()) {
    return 0.0;
  }
  std::string cleaned;
  cleaned.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u == u'.' || u == u',') {
      cleaned += '.';
    } else if ((u >= u'0' && u <= u'9') || u == u'-') {
      cleaned += static_cast<char>(u);
    }
  }
  // What remains must be an optional leading "-", digits and at most one separator.
  const std::size_t start = (!cleaned.empty() && cleaned[0] == '-') ? 1 : 0;
  int separators = 0;
  int digitCount = 0;
  for (std::size_t i = start; i < cleaned.size(); ++i) {
    if (cleaned[i] == '.') {
      ++separators;
    } else if (cleaned[i] == '-') {
      throw ConversionError(text);
    } else {
      ++digitCount;
    }
  }
  if (digitCount == 0 || separators > 1) {
    throw ConversionError(text);
  }
  double value = 0.0;
  const auto result = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value,
                                      std::chars_format::fixed);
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
