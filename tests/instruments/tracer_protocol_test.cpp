/*
 * Checks the protocol helpers without a port: how a pulse becomes a P command, how currents and
 * voltages are scaled to tenths and hundredths, and how configured line settings map to
 * QSerialPort values, with a fallback for anything unknown.
 */
#include "instruments/tracer_protocol.h"

#include "support/qt_printers.h"

#include <QSerialPort>
#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(ParameterCommand, CarriesTheRiseTimeOnlyWhenItIsUsed) {
  struct Case {
    PulseCommand pulse;
    bool rise;
    const char* command;
  };
  // The third value is the rise time: it is dropped when the rise time is not in use, as the
  // second and fourth cases show.
  const Case cases[] = {
      {{125, 100, 100, 100, 1500}, true, "P125,100,100,100,1500"},
      {{125, 100, 100, 100, 1500}, false, "P125,100,100,1500"},
      {{8000, 5000, 250, 1, 2000}, true, "P8000,5000,250,1,2000"},
      {{10, 100, 100, 500, 0}, false, "P10,100,500,0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParameterCommand(c.pulse, c.rise), QString::fromLatin1(c.command));
  }
}

TEST(ParameterCommand, ValuesAreRoundedOnceFromTheirStoredValue) {
  EXPECT_EQ(CurrentToX10(20.05), 201);
  EXPECT_EQ(CurrentToX10(12.35), 123);
  // Exact halves go to the even neighbour: 122.5 gives 122, 127.5 gives 128, and 12.5 (from 0.125
  // V) gives 12.
  EXPECT_EQ(CurrentToX10(12.25), 122);
  EXPECT_EQ(CurrentToX10(12.75), 128);
  EXPECT_EQ(VoltageToX100(15.005), 1501);
  EXPECT_EQ(VoltageToX100(15.5), 1550);
  EXPECT_EQ(VoltageToX100(0.125), 12);
}

TEST(PortSettings, UnknownValuesFallBackToTheLineDefaults) {
  struct BaudCase {
    int configured, effective;
  };
  // Listed rates pass unchanged; 57601, zero and negative rates all become 57600.
  for (const BaudCase& c :
       {BaudCase{57601, 57600}, BaudCase{115200, 115200}, BaudCase{14400, 14400},
        BaudCase{256000, 256000}, BaudCase{110, 110}, BaudCase{0, 57600}, BaudCase{-9600, 57600}}) {
    EXPECT_EQ(EffectiveBaudRate(c.configured), c.effective) << c.configured;
  }
  struct DataCase {
    int configured;
    QSerialPort::DataBits effective;
  };
  // Five to eight bits pass; 4 and 9 both become eight.
  for (const DataCase& c : {DataCase{5, QSerialPort::Data5}, DataCase{6, QSerialPort::Data6},
                            DataCase{7, QSerialPort::Data7}, DataCase{8, QSerialPort::Data8},
                            DataCase{9, QSerialPort::Data8}, DataCase{4, QSerialPort::Data8}}) {
    EXPECT_EQ(EffectiveDataBits(c.configured), c.effective) << c.configured;
  }
  struct StopCase {
    const char* configured;
    QSerialPort::StopBits effective;
  };
  // Only the exact texts 1, 1.5 and 2 are recognised; the comma form 1,5, empty text and words
  // give one stop bit.
  for (const StopCase& c :
       {StopCase{"1", QSerialPort::OneStop}, StopCase{"1.5", QSerialPort::OneAndHalfStop},
        StopCase{"2", QSerialPort::TwoStop}, StopCase{"1,5", QSerialPort::OneStop},
        StopCase{"", QSerialPort::OneStop}, StopCase{"two", QSerialPort::OneStop}}) {
    EXPECT_EQ(EffectiveStopBits(QString::fromLatin1(c.configured)), c.effective) << c.configured;
  }
  struct ParityCase {
    const char* configured;
    QSerialPort::Parity effective;
  };
  // Full words and single letters are accepted with or without capitals; empty or unrecognised
  // text gives no parity.
  for (const ParityCase& c :
       {ParityCase{"n", QSerialPort::NoParity}, ParityCase{"even", QSerialPort::EvenParity},
        ParityCase{"Odd", QSerialPort::OddParity}, ParityCase{"mark", QSerialPort::MarkParity},
        ParityCase{"S", QSerialPort::SpaceParity}, ParityCase{"", QSerialPort::NoParity},
        ParityCase{"keine", QSerialPort::NoParity}}) {
    EXPECT_EQ(EffectiveParity(QString::fromLatin1(c.configured)), c.effective) << c.configured;
  }
}

}  // namespace
