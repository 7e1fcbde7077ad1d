/*
 * Renders numbers by a label format of ";"-separated sections and supplies an axis ticker that
 * labels with it. FormatFloatPattern splits the format, parses one section into a Pattern, renders
 * the rounded magnitude through digitsFor, and uses that rendering to choose the negative or zero
 * section. FormatTicker puts labels at multiples of a fixed step and formats them with
 * FormatFloatPattern. When the fixed step is unusable or gives fewer than two labels, it falls
 * back to the base ticker's automatic step and plain decimal labels.
 */
#include "chartkit/label_format.h"

#include "base/text_utils.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace {

// The parts of one format section.
struct Pattern {
  QString prefix;
  QString suffix;
  int minInteger = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool hasDigits = false;
};

// Splits at ";" outside quotes.
QStringList splitSections(const QString& format) {
  // Starts with one empty section, so an empty format yields one section and "a;;b" yields three,
  // the middle one empty. Quote characters stay in the text for parsePattern, and an unclosed
  // quote keeps every later ";" inside the current section.
  QStringList sections(QString{});
  QChar quote;
  for (const QChar c : format) {
    if (!quote.isNull()) {
      if (c == quote) {
        quote = QChar();
      }
      sections.last() += c;
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
      sections.last() += c;
    } else if (c == QLatin1Char(';')) {
      sections.append(QString{});
    } else {
      sections.last() += c;
    }
  }
  return sections;
}

// Text before the first digit placeholder or "." goes to the prefix, later text to the suffix.
// minDecimals counts places up to the last "0" after the point, so "0.#0" gives 2 and 2 and "#.0#"
// gives 2 and 1.
Pattern parsePattern(const QString& section) {
  Pattern p;
  bool inDecimals = false;
  bool seenDigit = false;
  QChar quote;
  for (const QChar c : section) {
    if (!quote.isNull()) {
      if (c == quote) {
        quote = QChar();
      } else {
        (seenDigit ? p.suffix : p.prefix) += c;
      }
      continue;
    }
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      if (!p.suffix.isEmpty()) {
        // Digits after literal text: the literal stays where it was written, at the end.
        continue;
      }
      seenDigit = true;
      if (inDecimals) {
        ++p.maxDecimals;
        if (c == QLatin1Char('0')) {
          p.minDecimals = p.maxDecimals;
        }
      } else if (c == QLatin1Char('0')) {
        ++p.minInteger;
      }
    } else if (c == QLatin1Char('.') && p.suffix.isEmpty() && !inDecimals) {
      inDecimals = true;
      seenDigit = true;
    } else if (c == QLatin1Char(',') && p.suffix.isEmpty()) {
      // Grouping: the program writes no thousands separator.
    } else {
      (seenDigit ? p.suffix : p.prefix) += c;
    }
  }
  p.hasDigits = seenDigit;
  return p;
}

// |value| rounded by the pattern, with "." as decimal point.
QString digitsFor(const Pattern& p, double magnitude) {
  QString text = FloatToStrDecSep(magnitude, p.maxDecimals, QLatin1Char('.'));
  qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point >= 0) {
    qsizetype keep = text.size();
    // Zeros beyond minDecimals are cut from the end, e.g. "0.50" under "#.0#" becomes "0.5"; a
    // point left with no digits after it goes too.
    while (keep - point - 1 > p.minDecimals && text.at(keep - 1) == QLatin1Char('0')) {
      --keep;
    }
    if (keep - point - 1 == 0) {
      keep = point;
    }
    text.truncate(keep);
  }
  point = text.indexOf(QLatin1Char('.'));
  QString integer = point >= 0 ? text.left(point) : text;
  const QString fraction = point >= 0 ? text.mid(point + 1) : QString{};
  // Without a "0" before the point a lone zero integer vanishes, so 0.5 under "#.0#" reads ".5"
  // with the program's decimal separator.
  if (integer == QLatin1String("0") && p.minInteger == 0) {
    integer.clear();
  }
  while (integer.size() < p.minInteger) {
    integer.prepend(QLatin1Char('0'));
  }
  if (fraction.isEmpty()) {
    return integer;
  }
  return integer + textSettings().decimalSeparator + fraction;
}

// Empty text counts as zero, as all_of holds on an empty range; non-digits such as separators are
// ignored.
bool isZeroText(const QString& digits) {
  return std::all_of(digits.begin(), digits.end(),
                     [](QChar c) { return !c.isDigit() || c == QLatin1Char('0'); });
}

// Labels at every multiple of a fixed step in a label format. When the axis is zoomed so far in
// that fewer than two labels would remain, the automatic step takes over; far out, multiples of
// the step keep the label count readable.
class FormatTicker : public QCPAxisTicker {
 public:
  FormatTicker(double step, QString format) : m_step(step), m_format(std::move(format)) {}

 protected:
  double getTickStep(const QCPRange& range) override {
    m_automatic = true;
    if (!(m_step > 0.0) || !std::isfinite(m_step)) {
      return QCPAxisTicker::getTickStep(range);
    }
    const double count = range.size() / m_step;
    if (count < 2.0) {
      return QCPAxisTicker::getTickStep(range);
    }
    m_automatic = false;
    // The step grows by a whole multiple, so labels stay on multiples of m_step: range 1000 with
    // step 5 counts 200, ceil(200 / 50) = 4, step 20.
    if (count > kMaxLabels) {
      return m_step * std::ceil(count / kMaxLabels);
    }
    return m_step;
  }

  int getSubTickCount(double /*tickStep*/) override { return 0; }

  QString getTickLabel(double tick, const QLocale& /*locale*/, QChar /*formatChar*/,
                       int /*precision*/) override {
    // Decimals follow the automatic step for the range stored by createTickVector: 0.05 gives
    // ceil(1.30) = 2, while 0.1 gives 1 because the 1e-9 absorbs rounding of the logarithm.
    if (m_automatic) {
      const double step = QCPAxisTicker::getTickStep(mRange);
      const int decimals =
          step > 0.0 && step < 1.0 ? static_cast<int>(std::ceil(-std::log10(step) - 1e-9)) : 0;
      const QString text = FloatToStrDec(tick, decimals);
      return isZeroText(text) ? FloatToStrDec(0.0, decimals) : text;
    }
    return FormatFloatPattern(m_format, tick);
  }

  QVector<double> createTickVector(double tickStep, const QCPRange& range) override {
    mRange = range;
    QVector<double> ticks;
    const double first = std::ceil(range.lower / tickStep - 1e-9);
    const double last = std::floor(range.upper / tickStep + 1e-9);
    for (double i = first; i <= last; i += 1.0) {
      ticks.append(i * tickStep);
    }
    return ticks;
  }

 private:
  static constexpr double kMaxLabels = 50.0;
  double m_step;
  QString m_format;
  bool m_automatic = false;
  QCPRange mRange;
};

}  // namespace

QString FormatFloatPattern(const QString& format, double value) {
  if (format.isEmpty() || !std::isfinite(value)) {
    return FloatToStrGeneral(value);
  }
  const QStringList sections = splitSections(format);
  const bool negative = value < 0.0;
  // The first section decides zero: -0.004 under "0.00" renders "0.00", so the zero section is
  // used if present, otherwise no minus is written.
  Pattern p = parsePattern(sections.at(0));
  QString digits = digitsFor(p, std::fabs(value));
  const bool zero = isZeroText(digits);
  bool sign = negative && !zero;
  if (zero && sections.size() >= 3 && !sections.at(2).isEmpty()) {
    p = parsePattern(sections.at(2));
    digits = digitsFor(p, 0.0);
    sign = false;
  } else if (negative && !zero && sections.size() >= 2 && !sections.at(1).isEmpty()) {
    p = parsePattern(sections.at(1));
    digits = digitsFor(p, std::fabs(value));
    sign = false;
  }
  if (!p.hasDigits) {
    return p.prefix + p.suffix;
  }
  return (sign ? QStringLiteral("-") : QString{}) + p.prefix + digits + p.suffix;
}

QSharedPointer<QCPAxisTicker> MakeFormatTicker(double step, const QString& format) {
  return QSharedPointer<QCPAxisTicker>(new FormatTicker(step, format));
}
