/*
 * Converts between the integer colour values of the settings and QColor, resolving system colours
 * through a fixed table of 31 entries.
 */
#include "framelib/tcolor.h"

#include <array>

namespace {

// The Windows default scheme for the system colour indexes 0 ... 30 (COLOR_SCROLLBAR ...
// COLOR_MENUBAR), as RGB.
constexpr std::array<QRgb, 31> kSystemColours = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x0078D7, 0xF0F0F0};

}  // namespace

QColor TColorToQColor(TColor color) {
  const auto value = static_cast<quint32>(color);
  // Only a top byte of exactly 0xFF selects the table. An index of 31 or more falls through and
  // keeps its low 24 bits: 0xFF00001F gives red 0x1F, green 0 and blue 0.
  if ((value & 0xFF000000u) == 0xFF000000u) {
    const quint32 index = value & 0xFFu;
    if (index < kSystemColours.size()) {
      return QColor::fromRgb(kSystemColours[index]);
    }
  }
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

TColor QColorToTColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  // Each channel is 0 to 255, so the sum is at most 0xFFFFFF and never lands in the system-colour
  // range. For example, red 255, green 128, blue 0 gives 255 + 32768 = 33023.
  return static_cast<TColor>(rgb.red() + 256 * rgb.green() + 65536 * rgb.blue());
}
