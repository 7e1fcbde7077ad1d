// The configuration file as the program reads it: the in-memory document and the typed reads
// of the store with their write-back.
#include "base/text_file.h"
#include "base/text_utils.h"
#include "framelib/config_file.h"
#include "framelib/config_store.h"
#include "fuzz_input.h"
#include "fuzz_program_folder.h"

#include <cmath>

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
  return TrimText(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzProgramFolder folder;
  FuzzInput in(data, size);
  const std::uint8_t readKind = in.byte();
  const QString value = in.text(in.byte());
  const QString text = in.restText();

  // Read, written and read again, the document writes the same lines: nothing is lost or
  // moved by a round trip through the file. A hand-written key starting with "[" whose value
  // ends with "]" is the exception: it is written as a line that reads back as a section, and
  // the plain INI form of MORVAK.INI cannot tell them apart (no key of the program looks so).
  ConfigFile document;
  document.setLines(fileLines(text));
  for (const QString& section : document.sections()) {
    for (const QString& key : document.keys(section)) {
      if (key.startsWith(QLatin1Char('[')) &&
          document.value(section, key).endsWith(QLatin1Char(']'))) {
        return 0;
      }
    }
  }
  const QStringList once = document.lines();
  ConfigFile again;
  again.setLines(once);
  FUZZ_CHECK(again.lines() == once);
  for (const QString& section : document.sections()) {
    for (const QString& key : document.keys(section)) {
      FUZZ_CHECK(again.value(section, key) == document.value(section, key));
    }
  }

  // A value set by the program reads back as itself, trimmed, with line breaks as blanks; it
  // never adds a section.
  again.setValue(QStringLiteral("FUZZ"), QStringLiteral("Wert"), value);
  ConfigFile reread;
  reread.setLines(again.lines());
  FUZZ_CHECK(reread.value(QStringLiteral("FUZZ"), QStringLiteral("Wert")) == singleLine(value));
  FUZZ_CHECK(reread.sections().size() == again.sections().size());

  // Typed reads through the store agree with the conversions of the stored text.
  if (!writeCp1252LinesAtomic(Env().ConfigFileName, once)) {
    return 0;
  }
  IniReset();
  int reads = 0;
  for (const QString& section : document.sections()) {
    for (const QString& key : document.keys(section)) {
      if (++reads > 8 || TrimText(section).isEmpty()) {
        break;
      }
      const QString stored = IniReadString(section, key, QString());
      switch ((readKind + reads) % 4) {
        case 0: {
          int expected = 7;
          const bool isInteger = TextToInt(stored, expected);
          FUZZ_CHECK(IniReadInteger(section, key, 7) == (isInteger ? expected : 7));
          break;
        }
        case 1: {
          double expected = 2.5;
          try {
            expected = StrToFloatLenient(stored);
          } catch (const ConversionError&) {
            expected = 2.5;
          }
          const double read = IniReadFloat(section, key, 2.5);
          FUZZ_CHECK(read == expected || (std::isnan(read) && std::isnan(expected)));
          break;
        }
        case 2:
          FUZZ_CHECK(IniReadBool(section, key, false) == IsTrueText(stored));
          break;
        default:
          IniReadBounds(section, key, QRect(1, 2, 3, 4));
          break;
      }
    }
  }
  IniReset();
  return 0;
}
