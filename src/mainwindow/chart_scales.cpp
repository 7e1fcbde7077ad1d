/*
 * Holds the built-in scale tables, refreshes them from the settings, and turns a table entry into
 * chart axes, label tickers and readout formats. A label format is split into sections, and each
 * section is parsed into a Pattern. digitsFor renders the magnitude by that Pattern, and
 * FormatFloatPattern then picks the negative or zero section and adds the sign, prefix and suffix.
 * FormatTicker uses the same formatting for axis labels at multiples of an entry's Ticks.
 * SetupChart picks the voltage and current entries, sets both chart axes and returns readout
 * formats for the window.
 */
#include "mainwindow/chart_scales.h"

#include "base/text_utils.h"
#include "framelib/config_store.h"
#include "mainwindow/curve_chart.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace {

// Length limit for the Range, Einheit and Format texts read from the settings.
constexpr int kTextLength = 10;

// Builds a table row from UTF-8 literals, so the constructor lists each row as one call.
TScaleEntry entry(const char* range, double skalaMax, int decimals, const char* einheit,
                  double ticks, const char* format) {
  return TScaleEntry{QString::fromUtf8(range),   skalaMax, decimals,
                     QString::fromUtf8(einheit), ticks,    QString::fromUtf8(format)};
}

// Reads one table row; `suffix` is the two-digit row number, or empty for SCALE_VG.
void readEntry(const QString& section, const QString& suffix, TScaleEntry& e) {
  // With suffix "03", "SkalaMax" becomes "SkalaMax_03"; with an empty suffix the bare name is
  // used, as SCALE_VG needs.
  auto key = [&suffix](const char* name) {
    return suffix.isEmpty() ? QString::fromLatin1(name)
                            : QString::fromLatin1(name) + QLatin1Char('_') + suffix;
  };
  // Each read passes the present value as default, so a missing key leaves the field unchanged;
  // Decimals is never read.
  e.Range = IniReadString(section, key("Range"), e.Range).left(kTextLength);
  e.SkalaMax = IniReadFloat(section, key("SkalaMax"), e.SkalaMax);
  e.Einheit = IniReadString(section, key("Einheit"), e.Einheit).left(kTextLength);
  e.Ticks = IniReadFloat(section, key("Ticks"), e.Ticks);
  e.Format = IniReadString(section, key("Format"), e.Format).left(kTextLength);
}

// The parts of one format section.
struct Pattern {
  // Literal text met before the first digit or point; text after it goes to suffix.
  QString prefix;
  QString suffix;
  // Count of '0' before the point: integer digits that are always written, padded with zeros.
  int minInteger = 0;
  // Position of the last '0' after the point; trailing zeros are trimmed only down to this many
  // decimals.
  int minDecimals = 0;
  // Count of digit characters after the point: the rounding precision.
  int maxDecimals = 0;
  bool hasDigits = false;
};

// Splits at ";" outside quotes.
QStringList splitSections(const QString& format) {
  // Starts with one empty section, so a format without ';' yields exactly one section.
  QStringList sections(QString{});
  // Null outside quotes; otherwise holds the opening quote character, so only the same character
  // closes it.
  QChar quote;
  for (const QChar c : format) {
    if (!quote.isNull()) {
      if (c == quote) {
        quote = QChar();
      }
      // Quote characters stay in the section so parsePattern can recognise the quoted text again.
      sections.last() += c;
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
      sections.last() += c;
    } else if (c == QLatin1Char(';')) {
      // The ';' itself is dropped; "a;;b" gives an empty middle section, which FormatFloatPattern
      // skips.
      sections.append(QString{});
    } else {
      sections.last() += c;
    }
  }
  return sections;
}

// Example "#0.0#": '#' sets nothing, '0' makes minInteger 1, '.' starts the decimals, '0' makes
// maxDecimals and minDecimals 1, '#' makes maxDecimals 2.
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
          // A '0' lifts minDecimals to its own position, so ".0#0" gives minDecimals 3 despite the
          // '#'.
          p.minDecimals = p.maxDecimals;
        }
      } else if (c == QLatin1Char('0')) {
        ++p.minInteger;
      }
    } else if (c == QLatin1Char('.') && p.suffix.isEmpty() && !inDecimals) {
      inDecimals = true;
      // A point alone counts as a digit position, so a section "." still has hasDigits set.
      seenDigit = true;
    } else if (c == QLatin1Char(',') && p.suffix.isEmpty()) {
      // Grouping: the program writes no thousands separator.
    } else {
      (seenDigit ? p.suffix : p.prefix) += c;
    }
  }
  // Without digits the section is pure text, and FormatFloatPattern writes it without the number.
  p.hasDigits = seenDigit;
  return p;
}

// |value| rounded by the pattern, with "." as decimal point.
QString digitsFor(const Pattern& p, double magnitude) {
  QString text = FloatToStrDecSep(magnitude, p.maxDecimals, QLatin1Char('.'));
  qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point >= 0) {
    qsizetype keep = text.size();
    // Trims trailing zeros from the rounded text down to minDecimals; with minDecimals 1, "3.00"
    // becomes "3.0".
    while (keep - point - 1 > p.minDecimals && text.at(keep - 1) == QLatin1Char('0')) {
      --keep;
    }
    // If every decimal was trimmed, the point goes too: "3.00" with minDecimals 0 becomes "3".
    if (keep - point - 1 == 0) {
      keep = point;
    }
    text.truncate(keep);
  }
  point = text.indexOf(QLatin1Char('.'));
  QString integer = point >= 0 ? text.left(point) : text;
  const QString fraction = point >= 0 ? text.mid(point + 1) : QString{};
  // With no '0' before the point, a zero integer part is dropped: "#.00" writes 0.5 as the
  // separator followed by "50".
  if (integer == QLatin1String("0") && p.minInteger == 0) {
    integer.clear();
  }
  // Pads to minInteger: "00.0" writes 7 as "07" plus separator and "0".
  while (integer.size() < p.minInteger) {
    integer.prepend(QLatin1Char('0'));
  }
  if (fraction.isEmpty()) {
    return integer;
  }
  // The point is written as the program's decimal separator from textSettings, not as '.'.
  return integer + textSettings().decimalSeparator + fraction;
}

// Counts text as zero when it has no digit other than '0'; signs and separators are ignored, so
// "-0.0" is zero.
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
  // Chooses between the fixed step, a multiple of it, and the automatic step, and records the
  // choice for the labels of the same pass.
  double getTickStep(const QCPRange& range) override {
    m_automatic = true;
    // A step that is not positive or not finite (NaN fails the > test) leaves the step to the base
    // ticker.
    if (!(m_step > 0.0) || !std::isfinite(m_step)) {
      return QCPAxisTicker::getTickStep(range);
    }
    // Range -2.2 ... 22.2 with step 2 gives count 12.2, so labels fall every 2; a range of 3 gives
    // 1.5 and the automatic step.
    const double count = range.size() / m_step;
    if (count < 2.0) {
      return QCPAxisTicker::getTickStep(range);
    }
    m_automatic = false;
    if (count > kMaxLabels) {
      // Beyond 50 labels the step is multiplied: count 120 gives ceil(2.4) = 3, so labels every 6
      // for a step of 2, 40 in all.
      return m_step * std::ceil(count / kMaxLabels);
    }
    return m_step;
  }

  // No minor ticks between labels.
  int getSubTickCount(double /*tickStep*/) override { return 0; }

  QString getTickLabel(double tick, const QLocale& /*locale*/, QChar /*formatChar*/,
                       int /*precision*/) override {
    if (m_automatic) {
      // getTickLabel gets no step, so the automatic step is recomputed from the range stored by
      // createTickVector.
      const double step = QCPAxisTicker::getTickStep(mRange);
      const int decimals =
          step > 0.0 && step < 1.0 ? static_cast<int>(std::ceil(-std::log10(step) - 1e-9)) : 0;
      const QString text = FloatToStrDec(tick, decimals);
      // A tick that rounds to "-0.0" is written as a plain zero.
      return isZeroText(text) ? FloatToStrDec(0.0, decimals) : text;
    }
    // Fixed-step labels follow the scale's format, e.g. "#0.00".
    return FormatFloatPattern(m_format, tick);
  }

  // Ticks at every whole multiple of tickStep inside the range; the 1e-9 slack keeps a bound lying
  // on a multiple. Range -2.2 ... 22.2, step 2 gives -2 ... 22.
  QVector<double> createTickVector(double tickStep, const QCPRange& range) override {
    mRange = range;
    QVector<double> ticks;
    const double first = std::ceil(range.lower / tickStep - 1e-9);
    const double last = std::floor(range.upper / tickStep + 1e-9);
    for (double i = first; i <= last; i += 1.0) {
      // Multiplying the index instead of summing steps keeps rounding errors from building up.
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

AxisSetup axisFor(const TScaleEntry& e) {
  AxisSetup axis;
  axis.Title = e.Einheit;
  // A margin of 1.1 steps on each side keeps the end labels just inside: "20 V" with Ticks 2 gives
  // -2.2 ... 22.2.
  axis.Minimum = -1.1 * e.Ticks;
  axis.Maximum = e.SkalaMax + 1.1 * e.Ticks;
  axis.Increment = e.Ticks;
  axis.Format = e.Format;
  // A negative Ticks from the settings would put Minimum above Maximum; the swap keeps the range
  // ordered.
  if (axis.Minimum > axis.Maximum) {
    std::swap(axis.Minimum, axis.Maximum);
  }
  return axis;
}

}  // namespace

// Built-in rows; Decimals and Format agree row by row, one decimal up to 100 A and none above.
ChartScales::ChartScales()
    : ScaleA{entry("1 A", 1, 1, "A", 0.1, "#0.0"),     entry("2 A", 2, 1, "A", 0.2, "#0.0"),
             entry("5 A", 5, 1, "A", 0.5, "#0.0"),     entry("10 A", 10, 1, "A", 1, "#0.0"),
             entry("20 A", 20, 1, "A", 2, "#0.0"),     entry("50 A", 50, 1, "A", 5, "#0.0"),
             entry("100 A", 100, 1, "A", 10, "#0.0"),  entry("200 A", 200, 0, "A", 20, "#0"),
             entry("400 A", 500, 0, "A", 50, "#0"),    entry("800 A", 1000, 0, "A", 100, "#0"),
             entry("2000 A", 2000, 0, "A", 200, "#0"), entry("5000 A", 5000, 0, "A", 500, "#0")},
      ScaleV{entry("1 V", 1, 2, "V", 0.1, "#0.00"), entry("2 V", 2, 2, "V", 0.2, "#0.00"),
             entry("5 V", 5, 2, "V", 0.5, "#0.00"), entry("10 V", 10, 2, "V", 1, "#0.00"),
             entry("20 V", 20, 2, "V", 2, "#0.00")},
      ScaleVg(entry("20 V", 20, 2, "V", 2, "#0.00")) {}

const TScaleEntry& ChartScales::EntryA(int code) const {
  // A code outside the table is limited to its first or last row: -1 gives row 0, and 20 gives row
  // 11.
  return ScaleA[static_cast<std::size_t>(std::clamp(code, 0, kScaleACount - 1))];
}

const TScaleEntry& ChartScales::EntryV(int code) const {
  return ScaleV[static_cast<std::size_t>(std::clamp(code, 0, kScaleVCount - 1))];
}

void ReadScaleA(ChartScales& scales) {
  for (int i = 0; i < kScaleACount; ++i) {
    // Row i reads keys with its two-digit number, e.g. Range_03 for row 3.
    readEntry(QStringLiteral("SCALE_A"), IntToStrZero(i, 2),
              scales.ScaleA[static_cast<std::size_t>(i)]);
  }
}

void ReadScaleV(ChartScales& scales) {
  for (int i = 0; i < kScaleVCount; ++i) {
    readEntry(QStringLiteral("SCALE_V"), IntToStrZero(i, 2),
              scales.ScaleV[static_cast<std::size_t>(i)]);
  }
}

void ReadScaleVg(ChartScales& scales) {
  readEntry(QStringLiteral("SCALE_VG"), QString{}, scales.ScaleVg);
}

QString FormatFloatPattern(const QString& format, double value) {
  // An empty format, NaN or an infinite value falls back to the general form.
  if (format.isEmpty() || !std::isfinite(value)) {
    return FloatToStrGeneral(value);
  }
  const QStringList sections = splitSections(format);
  const bool negative = value < 0.0;
  Pattern p = parsePattern(sections.at(0));
  QString digits = digitsFor(p, std::fabs(value));
  const bool zero = isZeroText(digits);
  // A value that rounds to zero gets no sign, so -0.001 with "0.00" is written without a minus.
  bool sign = negative && !zero;
  // An empty third section is skipped, so "0;-0;" formats zero by the first section.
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
  // The sign precedes the prefix: -2 with "#0 A" gives "-2 A", because " A" after the digits is
  // the suffix.
  return (sign ? QStringLiteral("-") : QString{}) + p.prefix + digits + p.suffix;
}

QString ReadoutFormat::Text(double value) const {
  return FormatFloatPattern(DisplayFormat, value);
}

ReadoutFormat ReadoutFormatFor(const TScaleEntry& entry) {
  // Entry "20 V" gives "#0.00 V" with 2 decimals; the blank and the unit land in the pattern's
  // suffix.
  return ReadoutFormat{entry.Format + QLatin1Char(' ') + entry.Einheit, entry.Decimals};
}

QSharedPointer<QCPAxisTicker> MakeFormatTicker(double step, const QString& format) {
  return QSharedPointer<QCPAxisTicker>(new FormatTicker(step, format));
}

ChartSetupResult SetupChart(CurveChart& chart, const ChartScales& scales,
                            const ChartSetupInputs& inputs, int& FScaleCodeA, bool& FRangeChanged) {
  const ChartColours& c = inputs.Colours;
  chart.SetBackWallColor(c.Farbescope);
  chart.SetPanelColor(c.FarbeWall);
  chart.SetAxisTextColors(c.FarbeVSkala, c.FarbeASkala);

  // A range change takes the current scale from the range row in use; otherwise the caller's
  // FScaleCodeA is kept.
  if (FRangeChanged) {
    FScaleCodeA = inputs.CurrentRangeScaleA;
  }
  // Cleared on every call, so one range change moves FScaleCodeA only once.
  FRangeChanged = false;

  // In mode 2 the bottom axis uses ScaleVg and ignores FScaleCodeV, which still drives
  // SpannungKPunkt.
  const TScaleEntry& voltage =
      inputs.ModeIndex == 2 ? scales.ScaleVg : scales.EntryV(inputs.FScaleCodeV);
  const TScaleEntry& current = scales.EntryA(FScaleCodeA);

  ChartSetupResult result;
  result.Bottom = axisFor(voltage);
  result.Left = axisFor(current);
  // SetAxisScale also records each axis's range as the home range that a zoom-out restores.
  chart.SetAxisScale(chart.xAxis, result.Bottom.Minimum, result.Bottom.Maximum,
                     result.Bottom.Increment, result.Bottom.Format, result.Bottom.Title);
  chart.SetAxisScale(chart.yAxis, result.Left.Minimum, result.Left.Maximum, result.Left.Increment,
                     result.Left.Format, result.Left.Title);
  // These tickers go into the result for the windows that copy the axes; SetupChart installs
  // neither on the chart.
  result.Bottom.Ticker = MakeFormatTicker(result.Bottom.Increment, result.Bottom.Format);
  result.Left.Ticker = MakeFormatTicker(result.Left.Increment, result.Left.Format);

  // The voltage cursor follows the bottom-axis entry, whereas SpannungKPunkt always uses the
  // ScaleV entry.
  result.Spannungcursor = ReadoutFormatFor(voltage);
  result.SpannungKPunkt = ReadoutFormatFor(scales.EntryV(inputs.FScaleCodeV));
  result.GatespannungKpunkt = ReadoutFormatFor(scales.ScaleVg);
  result.Stromcursor = ReadoutFormatFor(current);
  result.StromKPunkt = ReadoutFormatFor(current);
  // The queued replot merges the replots that the setters above each requested.
  chart.replot(QCustomPlot::rpQueuedReplot);
  return result;
}
