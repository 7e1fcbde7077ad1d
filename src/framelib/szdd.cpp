/*
 * Recognises and expands files in the SZDD compressed format. IsSzddCompressed checks the
 * signature and a complete header. ExpandSzdd reads the expanded size from the header, then
 * decodes the LZSS stream through a 4096-byte ring window filled with blanks, starting to write 16
 * bytes before the window's end, until the declared size is reached. On failure *expanded is left
 * untouched.
 */
#include "framelib/szdd.h"

#include <algorithm>
#include <array>

namespace {

constexpr char kMagic[] = {'S', 'Z', 'D', 'D', '\x88', '\xF0', '\x27', '\x33'};
constexpr qsizetype kHeaderSize = 14;
constexpr int kWindowSize = 4096;
constexpr int kWindowMask = kWindowSize - 1;
constexpr int kStartPosition = kWindowSize - 16;
constexpr int kMinMatch = 3;

}  // namespace

bool IsSzddCompressed(const QByteArray& bytes) {
  return bytes.size() >= kHeaderSize &&
         std::equal(std::begin(kMagic), std::end(kMagic), bytes.constBegin());
}

bool ExpandSzdd(const QByteArray& compressed, QByteArray* expanded) {
  // Byte 8 holds the method; only 'A' is expanded.
  if (!IsSzddCompressed(compressed) || compressed.at(8) != 'A') {
    return false;
  }
  const auto* data = reinterpret_cast<const unsigned char*>(compressed.constData());
  const qsizetype size = compressed.size();
  // Bytes 10 to 13 hold the expanded size, least significant byte first.
  const quint32 expandedSize = quint32(data[10]) | (quint32(data[11]) << 8) |
                               (quint32(data[12]) << 16) | (quint32(data[13]) << 24);

  // Every byte of input gives at most 18 bytes of output (a 2-byte match of 18 bytes), so the
  // header cannot make us reserve more than the data could ever fill.
  if (expandedSize > quint64(size) * 9) {
    return false;
  }
  QByteArray out;
  out.reserve(static_cast<qsizetype>(expandedSize));
  std::array<char, kWindowSize> window;
  window.fill(' ');
  int position = kStartPosition;
  auto put = [&](char byte) {
    out.append(byte);
    window[static_cast<std::size_t>(position)] = byte;
    position = (position + 1) & kWindowMask;
  };

  qsizetype i = kHeaderSize;
  while (i < size && out.size() < qsizetype(expandedSize)) {
    const unsigned control = data[i++];
    for (int bit = 0; bit < 8 && i < size && out.size() < qsizetype(expandedSize); ++bit) {
      // Each control byte covers up to eight items, lowest bit first: a set bit means one literal
      // byte, a clear bit a two-byte match.
      if (control & (1U << bit)) {
        put(static_cast<char>(data[i++]));
        continue;
      }
      if (i + 1 >= size) {
        return false;
      }
      const int low = data[i++];
      const int high = data[i++];
      // Example: low 0x10 and high 0x23 give offset 0x10 | (0x20 << 4) = 0x210 and length 3 + 3 =
      // 6; positions wrap through the mask.
      const int offset = low | ((high & 0xF0) << 4);
      const int length = (high & 0x0F) + kMinMatch;
      for (int k = 0; k < length; ++k) {
        put(window[static_cast<std::size_t>((offset + k) & kWindowMask)]);
      }
    }
  }
  // Input that ends before the declared size fails; a final match that overshoots the size is cut
  // back by truncate.
  if (out.size() < qsizetype(expandedSize)) {
    return false;
  }
  out.truncate(static_cast<qsizetype>(expandedSize));
  *expanded = out;
  return true;
}
