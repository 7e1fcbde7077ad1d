#pragma once

#include "base/cp1252.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

// Takes a fuzzer's input apart: small numbers from its front, text from the rest. Every read
// is defined for any input, so the targets need no length checks of their own.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  bool empty() const { return m_pos >= m_size; }
  std::size_t remaining() const { return m_size - m_pos; }

  std::uint8_t byte() { return empty() ? 0 : m_data[m_pos++]; }
  bool flag() { return (byte() & 1U) != 0; }

  // Up to n bytes (fewer at the end).
  QByteArray bytes(std::size_t n) {
    const std::size_t count = n < remaining() ? n : remaining();
    QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), static_cast<qsizetype>(count));
    m_pos += count;
    return out;
  }
  QByteArray rest() { return bytes(remaining()); }
  // Windows-1252 text, as every file of the program is.
  QString text(std::size_t n) { return fromCp1252(bytes(n)); }
  QString restText() { return fromCp1252(rest()); }

  double float64() {
    const QByteArray raw = bytes(sizeof(double));
    double value = 0.0;
    std::memcpy(&value, raw.constData(), static_cast<std::size_t>(raw.size()));
    return value;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

// A violated property: libFuzzer reports the abort with the input that caused it.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      fprintf(stderr, "%s:%d: property violated: %s\n", __FILE__, __LINE__, #condition); \
      abort();                                                                           \
    }                                                                                    \
  } while (false)
