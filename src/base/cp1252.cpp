#include "base/cp1252.h"

#include <array>

namespace {

// Unicode of the codes 0x80 ... 0x9F. The five codes the code page leaves undefined keep the
// control character of the same number.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr int kUnknown = 0x3F;

int codeOfUnicode(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
    return static_cast<int>(u);
  }
  for (int i = 0; i < static_cast<int>(kHighControlRange.size()); ++i) {
    if (kHighControlRange[static_cast<std::size_t>(i)] == u) {
      return 0x80 + i;
    }
  }
  return kUnknown;
}

}  // namespace

int cp1252Code(QChar ch) {
  return codeOfUnicode(ch.unicode());
}

QChar cp1252Char(int code) {
  if (code < 0 || code > 0xFF) {
    return QLatin1Char('?');
  }
  if (code >= 0x80 && code <= 0x9F) {
    return QChar(kHighControlRange[static_cast<std::size_t>(code - 0x80)]);
  }
  return QChar(static_cast<char16_t>(code));
}

QByteArray toCp1252(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text.at(i);
    // A character outside the basic plane is one "?", not two.
    if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
    }
    bytes.append(static_cast<char>(cp1252Code(ch)));
  }
  return bytes;
}

QString fromCp1252(const QByteArray& bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : bytes) {
    *out++ = cp1252Char(static_cast<unsigned char>(byte));
  }
  return text;
}

bool SurvivesCp1252(const QString& text) {
  return fromCp1252(toCp1252(text)) == text;
}
