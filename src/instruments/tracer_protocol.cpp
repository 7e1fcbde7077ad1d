/*
 * Maps the configured COMPORT values onto settings QSerialPort accepts, builds the parameter
 * command text, parses the integer fields of the head's echo, and converts amperes and volts into
 * the head's integer units. Each function is a pure mapping with no shared state.
 */
#include "instruments/tracer_protocol.h"

#include "base/text_utils.h"

#include <algorithm>
#include <array>

qint32 EffectiveBaudRate(int baudrate) {
  static constexpr std::array<int, 15> kRates = {110,   300,   600,    1200,   2400,
                                                 4800,  9600,  14400,  19200,  38400,
                                                 56000, 57600, 115200, 128000, 256000};
  // Only exact table entries pass: 9600 stays 9600, while 57601 becomes 57600.
  return std::find(kRates.begin(), kRates.end(), baudrate) != kRates.end() ? baudrate : 57600;
}

QSerialPort::DataBits EffectiveDataBits(int datenbits) {
  switch (datenbits) {
    case 5:
      return QSerialPort::Data5;
    case 6:
      return QSerialPort::Data6;
    case 7:
      return QSerialPort::Data7;
    default:
      return QSerialPort::Data8;
  }
}

QSerialPort::StopBits EffectiveStopBits(const QString& stopbits) {
  // Only the exact strings "1.5" and "2" select other stop bits; "1,5" or " 2" give one stop bit.
  if (stopbits.compare(QLatin1String("1.5"), Qt::CaseInsensitive) == 0) {
    return QSerialPort::OneAndHalfStop;
  }
  if (stopbits.compare(QLatin1String("2"), Qt::CaseInsensitive) == 0) {
    return QSerialPort::TwoStop;
  }
  return QSerialPort::OneStop;
}

QSerialPort::Parity EffectiveParity(const QString& parity) {
  // An empty string gives no parity, and "even", "E" and "e" all give even parity.
  switch (parity.isEmpty() ? u'\0' : parity.front().toUpper().unicode()) {
    case u'E':
      return QSerialPort::EvenParity;
    case u'M':
      return QSerialPort::MarkParity;
    case u'O':
      return QSerialPort::OddParity;
    case u'S':
      return QSerialPort::SpaceParity;
    default:
      return QSerialPort::NoParity;
  }
}

// With current 201, duration 100, rise 10, gate current 50 and gate 250, this gives
// "P201,100,10,50,250" with the rise time and "P201,100,50,250" without.
QString ParameterCommand(const PulseCommand& pulse, bool useRisetime) {
  QString command = QLatin1Char('P') + QString::number(pulse.currentX10) + QLatin1Char(',') +
                    QString::number(pulse.durationUs) + QLatin1Char(',');
  if (useRisetime) {
    command += QString::number(pulse.riseUs) + QLatin1Char(',');
  }
  return command + QString::number(pulse.gateCurrentMa) + QLatin1Char(',') +
         QString::number(pulse.gateX100);
}

std::optional<EchoFields> ParseEchoFields(const QString& fields) {
  int value[5] = {};
  for (int n = 0; n < 5; ++n) {
    // Stops at the first field that is not an integer, so a partial echo yields nothing at all.
    if (!TextToInt(GetCommaField(fields, n + 1), value[n])) {
      return std::nullopt;
    }
  }
  return EchoFields{value[0], value[1], value[2], value[3], value[4]};
}

qint32 CurrentToX10(double ampere) {
  // For example, 12.3 A gives 123; VoltageToX100(2.5) gives 250.
  return static_cast<qint32>(RoundProductHalfEven(ampere, 10.0));
}

qint32 VoltageToX100(double volt) {
  return static_cast<qint32>(RoundProductHalfEven(volt, 100.0));
}
