// Language files: what the program reads from a translator's file and writes back.
#include "base/text_utils.h"
#include "dialogkit/language_file.h"
#include "fuzz_input.h"

namespace {

QStringList fileLines(const QString& text) {
  QString normalized = text;
  normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return normalized.split(QLatin1Char('\n'));
}

QString singleLine(QString value) {
  value.replace(QLatin1Char('\r'), QLatin1Char(' '));
  value.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const QString added = in.text(in.byte());
  LanguageFile file;
  file.setLines(fileLines(in.restText()));

  // Every translation read from the file, and a text the program adds, are written back so
  // that they read as themselves (a line break, which no line can hold, as a blank).
  LanguageFile written;
  const QStringList sections = file.sections();
  for (const QString& section : sections) {
    for (const QString& key : file.keys(section)) {
      if (!written.contains(section, key)) {
        written.setValue(section, key, file.value(section, key));
      }
    }
  }
  written.setValue(QStringLiteral("Global"), QStringLiteral("FUZZ_ADDED"), added);
  LanguageFile reread;
  reread.setLines(written.lines());
  for (const QString& section : sections) {
    for (const QString& key : file.keys(section)) {
      if (!SameTextAscii(key, QStringLiteral("FUZZ_ADDED"))) {
        FUZZ_CHECK(reread.value(section, key) == file.value(section, key));
      }
    }
  }
  FUZZ_CHECK(reread.value(QStringLiteral("Global"), QStringLiteral("FUZZ_ADDED")) ==
             singleLine(added));
  return 0;
}
