#include "base/text_utils.h"
#include "support/qt_printers.h"

#include <QString>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

struct DecCase {
  double x;
  int n;
  const char* expected;
};

class NumberText : public ::testing::Test {
 protected:
  void TearDown() override { textSettings() = TextSettings{}; }
};

TEST_F(NumberText, FloatToStrDecRoundsTheDigitsHalfUp) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const DecCase cases[] = {
      {0.125, 2, "0,13"},
      {2.675, 2, "2,67"},  // stored just below the half
      {0.045, 2, "0,05"},  // 0.04499999999999999833 is ...500 at the 17th decimal
      {9.99, 1, "10,0"},
      {-1.5, 0, "-2"},
      {-0.4, 0, "-0"},
      {-0.04, 1, "-0,0"},
      {0.0, 1, "0,0"},
      {-0.0, 1, "0,0"},
      {12.5, 3, "12,500"},
      {0.5, 0, "1"},
      {999.9999, 2, "1000,00"},
      {1234567.125, 2, "1234567,13"},
      {0.1, 20, "0,10000000000000001000"},
      {1e-20, 3, "0,000"},
      {1e20, 2, "100000000000000000000,00"},
      {123456789.123456789, 9, "123456789,123456791"},
      {7.0, -3, "7"},
      {nan, 2, "Nan"},
      {inf, 2, "+Inf"},
      {-inf, 0, "-Inf"},
  };
  for (const DecCase& c : cases) {
    EXPECT_EQ(FloatToStrDec(c.x, c.n), QString::fromUtf8(c.expected)) << c.x << " / " << c.n;
  }
}

TEST_F(NumberText, FloatToStrDecUsesTheCurrentOrTheGivenSeparator) {
  EXPECT_EQ(FloatToStrDecSep(12.5, 3, QLatin1Char('.')), QStringLiteral("12.500"));
  textSettings().decimalSeparator = QLatin1Char('.');
  EXPECT_EQ(FloatToStrDec(-3.25, 1), QStringLiteral("-3.3"));
  EXPECT_EQ(FloatToStrDecSep(-3.25, 1, QLatin1Char(',')), QStringLiteral("-3,3"));
}

TEST_F(NumberText, FloatToStrGeneralHasFifteenDigitsAndTheCurrentSeparator) {
  const struct {
    double x;
    const char* expected;
  } cases[] = {
      {1.6, "1,6"},       {5000, "5000"},
      {0, "0"},           {-2.25, "-2,25"},
      {0.0001, "0,0001"}, {0.00001, "1E-5"},
      {1.5e20, "1,5E20"}, {123456789012345678.0, "1,23456789012346E17"},
      {0.1 + 0.2, "0,3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStrGeneral(c.x), QString::fromUtf8(c.expected)) << c.x;
  }
  textSettings().decimalSeparator = QLatin1Char('.');
  EXPECT_EQ(FloatToStrGeneral(1.6), QStringLiteral("1.6"));
}

TEST_F(NumberText, StrToFloatLenientTakesBothSeparatorsAndDropsUnits) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"1.5", 1.5},     {"1,5", 1.5}, {"1,5 A", 1.5}, {"1.5 V", 1.5}, {"", 0.0},
      {"-2,25", -2.25}, {"+3", 3.0},  {" 12 ", 12.0}, {"5.", 5.0},    {".5", 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(StrToFloatLenient(QString::fromUtf8(c.text)), c.expected) << c.text;
  }
}

TEST_F(NumberText, StrToFloatLenientRejectsWhatIsNoNumber) {
  for (const char* text : {"1.5,3", "1E-5", "abc", "-", "1-2", " ", ".", "--1"}) {
    EXPECT_THROW(StrToFloatLenient(QString::fromUtf8(text)), ConversionError) << text;
  }
}

TEST_F(NumberText, TextToIntAcceptsDecimalIntegersOnly) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"12", true, 12},
      {" -7 ", true, -7},
      {"+5", true, 5},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"abc", false, 0},
      {"", false, 0},
      {"1,5", false, 0},
      {"0x10", false, 0},
      {"-", false, 0},
  };
  for (const auto& c : cases) {
    int value = 0;
    EXPECT_EQ(TextToInt(QString::fromUtf8(c.text), value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST_F(NumberText, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
  const struct {
    double x;
    long long expected;
  } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2},   {-0.5, 0},      {-1.5, -2},        {-2.5, -2},
      {2.4, 2}, {2.6, 3}, {-2.6, -3}, {1234.5, 1234}, {std::nan(""), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.x), c.expected) << c.x;
  }
}

TEST_F(NumberText, IntToStrZeroFillsAndCuts) {
  EXPECT_EQ(IntToStrZero(7, 2), QStringLiteral("07"));
  EXPECT_EQ(IntToStrZero(123, 2), QStringLiteral("12"));
  EXPECT_EQ(IntToStrZero(0, 3), QStringLiteral("000"));
  EXPECT_EQ(IntToStrZero(5, 0), QString());
  EXPECT_EQ(IntToStrZero(-7, 3), QStringLiteral("-07"));
}

}  // namespace
