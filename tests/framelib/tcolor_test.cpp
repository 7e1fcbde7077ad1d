/*
 * Checks that packed Windows colour values and QColor convert both ways, that alpha is dropped,
 * and that system and odd values still give a colour.
 */
#include "framelib/tcolor.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(TColorTest, WindowsColourValuesConvertBothWays) {
  struct Case {
    TColor value;
    QColor color;
  };
  // The low byte holds red and the third byte blue, so 0x123456 is red 0x56, green 0x34, blue
  // 0x12.
  const Case cases[] = {
      {clRed, QColor(255, 0, 0)},           {clLime, QColor(0, 255, 0)},
      {clBlue, QColor(0, 0, 255)},          {clYellow, QColor(255, 255, 0)},
      {clGreen, QColor(0, 128, 0)},         {clGray, QColor(128, 128, 128)},
      {0x123456, QColor(0x56, 0x34, 0x12)}, {clWhite, QColor(255, 255, 255)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TColorToQColor(c.value), c.color) << c.value;
    EXPECT_EQ(QColorToTColor(c.color), c.value) << c.value;
  }
  EXPECT_EQ(clLime, 65280);
  EXPECT_EQ(clYellow, 65535);
  EXPECT_EQ(clGray, 8421504);
  // Alpha is dropped: 1 + 512 + 196608 = 197121.
  EXPECT_EQ(QColorToTColor(QColor(1, 2, 3, 10)), 1 + 2 * 256 + 3 * 65536);
}

TEST(TColorTest, SystemAndDamagedValuesStillGiveAColour) {
  EXPECT_EQ(TColorToQColor(clBtnFace), QColor(240, 240, 240));
  EXPECT_EQ(TColorToQColor(clWindowText), QColor(0, 0, 0));
  // With the top byte 0x7F, only the low three bytes decide the colour here, giving pure green.
  EXPECT_EQ(TColorToQColor(static_cast<TColor>(0x7F00FF00)), QColor(0, 255, 0));
}

}  // namespace
