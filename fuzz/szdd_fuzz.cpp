// The decoder of SZDD-compressed update files.
#include "framelib/szdd.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  QByteArray compressed;
  if (in.flag()) {
    // A valid header in front of arbitrary data reaches the decoding loop every time.
    const quint32 expandedSize = quint32(in.byte()) | (quint32(in.byte()) << 8);
    compressed = QByteArray("SZDD\x88\xF0\x27\x33", 8) + 'A' + 'x';
    for (int shift = 0; shift < 32; shift += 8) {
      compressed += static_cast<char>((expandedSize >> shift) & 0xFF);
    }
  }
  compressed += in.rest();
  QByteArray expanded;
  if (ExpandSzdd(compressed, &expanded)) {
    // A decoded file has exactly the size its header promises.
    const auto* header = reinterpret_cast<const unsigned char*>(compressed.constData());
    const quint32 promised = quint32(header[10]) | (quint32(header[11]) << 8) |
                             (quint32(header[12]) << 16) | (quint32(header[13]) << 24);
    FUZZ_CHECK(static_cast<quint32>(expanded.size()) == promised);
  }
  return 0;
}
