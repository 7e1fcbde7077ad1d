/*
 * Tests the program's number text conversions. These cover formatting to fixed decimals with
 * half-up rounding, the general 15-digit form, lenient parsing that drops units, strict integer
 * parsing, half-even rounding of values and exact products, and zero-filled integers. The decimal
 * separator comes from the global text settings unless one is given.
 */
#include "base/text_utils.h"
#include "support/qt_printers.h"

#include <QString>

#include <climits>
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
  // textSettings is global state, and some tests change its separator, so it is reset after each
  // one.
  void TearDown() override { textSettings() = TextSettings{}; }
};

TEST_F(NumberText, FloatToStrDecRoundsTheDigitsHalfUp) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A negative value that rounds to zero keeps its minus, as -0.4 gives "-0", but -0.0 itself
  // prints without one. A negative digit count acts like 0, and NaN and infinities get fixed
  // spellings.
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
  // The Sep variant uses the given separator even after the global one changes.
  EXPECT_EQ(FloatToStrDecSep(12.5, 3, QLatin1Char('.')), QStringLiteral("12.500"));
  textSettings().decimalSeparator = QLatin1Char('.');
  EXPECT_EQ(FloatToStrDec(-3.25, 1), QStringLiteral("-3.3"));
  EXPECT_EQ(FloatToStrDecSep(-3.25, 1, QLatin1Char(',')), QStringLiteral("-3,3"));
}

// Fifteen significant digits hide the binary error of 0.1 + 0.2. The exponent form takes over
// below 1e-4 and for very large values, as 0.00001 becomes "1E-5" and 123456789012345678 becomes
// "1,23456789012346E17".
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
  // Spaces and letters that are no exponent are removed, and the rest is read as one number. "1
  // E5" becomes 15, "E5" becomes 5, and in "1e5e3" the second e goes, leaving the exponent 53.
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"1.5", 1.5},
      {"1,5", 1.5},
      {"1,5 A", 1.5},
      {"1.5 V", 1.5},
      {"", 0.0},
      {"-2,25", -2.25},
      {"+3", 3.0},
      {" 12 ", 12.0},
      {"5.", 5.0},
      {".5", 0.5},
      // An exponent right after the digits is one; any other letter is dropped.
      {"1E15", 1e15},
      {"1E-5", 1e-5},
      {"1e308", 1e308},
      {"2,5e-3", 2.5e-3},
      {"-1,5E+2", -150.0},
      {"1.E5", 1e5},
      {"1 E5", 15.0},
      {"5 Elemente", 5.0},
      {"3E", 3.0},
      {"2 mE", 2.0},
      {"1e5e3", 1e53},
      {"E5", 5.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(StrToFloatLenient(QString::fromUtf8(c.text)), c.expected) << c.text;
  }
}

TEST_F(NumberText, StrToFloatLenientRejectsWhatIsNoNumber) {
  // Two separators, a sign inside the number, no digit at all, or a value beyond the range of
  // double all throw ConversionError.
  for (const char* text :
       {"1.5,3", "abc", "-", "1-2", " ", ".", "--1", "1e309", "1e-400", "1E5-3", "1E--5"}) {
    EXPECT_THROW(StrToFloatLenient(QString::fromUtf8(text)), ConversionError) << text;
  }
}

// Defaults of number settings are written in the general form and must read back as what was
// written: the same 15 significant digits, whatever the magnitude and separator.
TEST_F(NumberText, TheGeneralFormReadsBackAsItsFifteenDigits) {
  const double values[] = {0.0,
                           1.6,
                           -2.25,
                           5000.0,
                           1e-5,
                           -1e-5,
                           1e15,
                           1.5e20,
                           -3.7e-12,
                           1e-300,
                           -1e300,
                           4.9e-324,
                           2.2e-308,
                           1e308,
                           1.0 / 3,
                           -2.0 / 3e9,
                           123456789012345678.0};
  // The round trip is checked with both separators, and a read value may differ from the original
  // by at most one part in 1e14.
  for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
    textSettings().decimalSeparator = sep;
    for (const double x : values) {
      const QString written = FloatToStrGeneral(x);
      const double read = StrToFloatLenient(written);
      EXPECT_EQ(FloatToStrGeneral(read), written) << x;
      EXPECT_LE(std::fabs(read - x), std::fabs(x) * 1e-14) << qPrintable(written);
    }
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

// NaN rounds to 0.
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

// Commanded values are rounded once, from the exact product: the double nearest to 20.05 lies
// above it, that of 12.35 below, although both products round to a double half.
TEST_F(NumberText, RoundProductHalfEvenRoundsTheExactProduct) {
  // Exact halves go to the even neighbour, as 12.25 gives 122, 12.75 gives 128 and 1.125 gives
  // 112. A product beyond the range saturates at LLONG_MAX, and NaN gives 0.
  const struct {
    double x;
    double factor;
    long long expected;
  } cases[] = {
      {20.05, 10, 201},    {12.35, 10, 123},       {12.25, 10, 122},      {12.75, 10, 128},
      {-20.05, 10, -201},  {-12.35, 10, -123},     {0.05, 10, 1},         {0.15, 10, 1},
      {15.005, 100, 1501}, {1.125, 100, 112},      {1.135, 100, 114},     {2.675, 100, 267},
      {0.0, 10, 0},        {1e300, 10, LLONG_MAX}, {std::nan(""), 10, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundProductHalfEven(c.x, c.factor), c.expected) << c.x << " * " << c.factor;
  }
}

// A number longer than the width keeps its leading digits, so 123 at width 2 gives "12". The minus
// sign counts toward the width, so -7 at width 3 gives "-07", and width 0 gives an empty string.
TEST_F(NumberText, IntToStrZeroFillsAndCuts) {
  EXPECT_EQ(IntToStrZero(7, 2), QStringLiteral("07"));
  EXPECT_EQ(IntToStrZero(123, 2), QStringLiteral("12"));
  EXPECT_EQ(IntToStrZero(0, 3), QStringLiteral("000"));
  EXPECT_EQ(IntToStrZero(5, 0), QString());
  EXPECT_EQ(IntToStrZero(-7, 3), QStringLiteral("-07"));
}

}  // namespace
