#pragma once

#include "base/text_utils.h"
#include "framelib/config_file.h"

#include <QString>
#include <QStringList>

#include <optional>

// The document the store writer keeps rewriting, and what a file of it must look like after
// the writer was killed at any moment: a fixed block of padding (so that a torn write would
// show as a missing tail), and a row of counters that the writer raises one by one, each raise
// a write of its own. A complete file holds the padding whole and the counters as some write
// left them: the first ones at a generation g, the rest at g - 1.
namespace storedocument {

inline constexpr int kPaddingLines = 150;
inline constexpr int kCounters = 20;

inline QString paddingKey(int n) {
  return QStringLiteral("Zeile_") + IntToStrZero(n, 3);
}
inline QString paddingValue(int n) {
  return QStringLiteral("Polsterung %1 des Dokuments, die nie verändert wird: ").arg(n) +
         QString(40, QLatin1Char('x'));
}
inline QString counterKey(int n) {
  return QStringLiteral("Zaehler_") + IntToStrZero(n, 2);
}

// The document before the first raise.
inline QStringList initialLines() {
  QStringList lines = {QStringLiteral("[POLSTER]")};
  for (int n = 0; n < kPaddingLines; ++n) {
    lines.append(paddingKey(n) + QLatin1Char('=') + paddingValue(n));
  }
  lines.append(QStringLiteral("Ende=ja"));
  lines.append(QStringLiteral("[ZAEHLER]"));
  for (int n = 0; n < kCounters; ++n) {
    lines.append(counterKey(n) + QStringLiteral("=0"));
  }
  return lines;
}

// The generation of the first counter when the document is complete; nothing otherwise, with
// the reason in *fault.
inline std::optional<int> completeGeneration(const ConfigFile& file, QString* fault) {
  for (int n = 0; n < kPaddingLines; ++n) {
    if (file.value(QStringLiteral("POLSTER"), paddingKey(n)) != paddingValue(n)) {
      *fault = QStringLiteral("padding line %1 missing or changed").arg(n);
      return std::nullopt;
    }
  }
  if (file.value(QStringLiteral("POLSTER"), QStringLiteral("Ende")) != QStringLiteral("ja")) {
    *fault = QStringLiteral("padding has no end");
    return std::nullopt;
  }
  std::optional<int> first;
  bool lowered = false;
  for (int n = 0; n < kCounters; ++n) {
    int value = 0;
    if (!TextToInt(file.value(QStringLiteral("ZAEHLER"), counterKey(n)), value)) {
      *fault = QStringLiteral("counter %1 missing").arg(n);
      return std::nullopt;
    }
    if (!first) {
      first = value;
    } else if (value == *first - 1 && *first > 0) {
      lowered = true;
    } else if (value != *first || lowered) {
      *fault = QStringLiteral("counter %1 is %2 after %3").arg(n).arg(value).arg(*first);
      return std::nullopt;
    }
  }
  return first;
}

}  // namespace storedocument
