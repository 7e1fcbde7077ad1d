#pragma once

#include <QByteArray>

// SZDD test files. The hand-made one holds literals and two back references, one of them into
// the window's initial blanks:
//   control 0xB7 = literal A, B, C, match (window 4080, 9 bytes), literal CR, LF,
//   match (window 0, 3 bytes), literal Z
// and expands to "ABCABCABCABC\r\n   Z".
inline QByteArray handMadeSzdd() {
  return QByteArray(
      "SZDD\x88\xF0\x27\x33"
      "AZ\x12\x00\x00\x00"
      "\xB7"
      "ABC\xF0\xF6\r\n\x00\x00Z",
      25);
}

inline QByteArray handMadeSzddExpanded() {
  return QByteArray("ABCABCABCABC\r\n   Z");
}

// Any content as an SZDD file made of literals only (control byte 0xFF before every 8 bytes).
inline QByteArray literalSzdd(const QByteArray& content) {
  QByteArray file(
      "SZDD\x88\xF0\x27\x33"
      "A_",
      10);
  const auto size = static_cast<quint32>(content.size());
  for (int shift = 0; shift < 32; shift += 8) {
    file.append(static_cast<char>((size >> shift) & 0xFF));
  }
  for (qsizetype i = 0; i < content.size(); i += 8) {
    file.append('\xFF');
    file.append(content.mid(i, 8));
  }
  return file;
}
