/*
 * Holds the built-in tables of current, device-voltage and gate-voltage scales, lets the settings
 * overwrite each row field by field, and turns a row into a readout format. The constructor fills
 * the defaults. Each Read function passes a field's present value as its default, so a missing key
 * keeps what the row already held. EntryA and EntryV clamp a scale number into its table before
 * indexing.
 */
#include "chartkit/chart_scales.h"

#include "base/text_utils.h"
#include "chartkit/label_format.h"
#include "framelib/config_store.h"

#include <algorithm>

namespace {

// This is the longest text kept from the settings for Range, Einheit and Format.
constexpr int kTextLength = 10;

TScaleEntry entry(const char* range, double skalaMax, int decimals, const char* einheit,
                  double ticks, const char* format) {
  return TScaleEntry{QString::fromUtf8(range),   skalaMax, decimals,
                     QString::fromUtf8(einheit), ticks,    QString::fromUtf8(format)};
}

// Reads one table row; `suffix` is the two-digit row number, or empty for SCALE_VG.
void readEntry(const QString& section, const QString& suffix, TScaleEntry& e) {
  // Row keys read as Name_nn, such as SkalaMax_03 in SCALE_A; the single gate row uses the bare
  // name.
  auto key = [&suffix](const char* name) {
    return suffix.isEmpty() ? QString::fromLatin1(name)
                            : QString::fromLatin1(name) + QLatin1Char('_') + suffix;
  };
  e.Range = IniReadString(section, key("Range"), e.Range).left(kTextLength);
  e.SkalaMax = IniReadFloat(section, key("SkalaMax"), e.SkalaMax);
  e.Einheit = IniReadString(section, key("Einheit"), e.Einheit).left(kTextLength);
  e.Ticks = IniReadFloat(section, key("Ticks"), e.Ticks);
  e.Format = IniReadString(section, key("Format"), e.Format).left(kTextLength);
}

}  // namespace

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
  // A scale number below 0 picks the first row and one past the end picks the last, so code 15
  // gives the "5000 A" row.
  return ScaleA[static_cast<std::size_t>(std::clamp(code, 0, kScaleACount - 1))];
}

const TScaleEntry& ChartScales::EntryV(int code) const {
  return ScaleV[static_cast<std::size_t>(std::clamp(code, 0, kScaleVCount - 1))];
}

void ReadScaleA(ChartScales& scales) {
  for (int i = 0; i < kScaleACount; ++i) {
    // IntToStrZero makes the two-digit suffix, so row 3 reads keys ending in _03.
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

QString ReadoutFormat::Text(double value) const {
  return FormatFloatPattern(DisplayFormat, value);
}

ReadoutFormat ReadoutFormatFor(const TScaleEntry& entry) {
  // The format and unit are joined by a blank, so the "10 V" row gives "#0.00 V" with 2 decimals.
  return ReadoutFormat{entry.Format + QLatin1Char(' ') + entry.Einheit, entry.Decimals};
}
