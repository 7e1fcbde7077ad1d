#pragma once

#include <QSerialPort>
#include <QString>
#include <QtGlobal>

#include <optional>

// The text protocol of the KT480 head: port settings, the parameter command and the fields of
// the parameter echo. Commands end with ";", replies with "#".

// Section COMPORT as read at window creation; applied at every opening of the port.
struct PortSettings {
  QString Port;
  int Baudrate = 57600;
  int Datenbits = 8;
  QString Stopbits = QStringLiteral("1");
  QString Parity = QStringLiteral("n");
  QString MGAdresse = QStringLiteral("a");  // held, not used
};

// The configured values as the port takes them: an unknown baud rate gives 57600, data bits
// other than 5, 6 or 7 give 8, stop bits other than "1", "1.5" or "2" give one, the first
// letter of the parity decides (E, M, O, S; anything else none).
qint32 EffectiveBaudRate(int baudrate);
QSerialPort::DataBits EffectiveDataBits(int datenbits);
QSerialPort::StopBits EffectiveStopBits(const QString& stopbits);
QSerialPort::Parity EffectiveParity(const QString& parity);

// The pulse of the next shot in the head's units.
struct PulseCommand {
  qint32 currentX10 = 0;     // load current, 0.1 A
  qint32 durationUs = 0;     // pulse duration
  qint32 riseUs = 0;         // rise time, sent only when Use_Risetime is on
  qint32 gateCurrentMa = 0;  // gate current
  qint32 gateX100 = 0;       // gate voltage, 0.01 V
};

// A load current in A as the head takes it (0.1 A) and a gate voltage in V (0.01 V), rounded
// once, from the exact value, to the nearest integer with halves to the even neighbour: a value
// without an exact double form rounds as its stored value does (20.05 A gives 201).
qint32 CurrentToX10(double ampere);
qint32 VoltageToX100(double volt);

// "P" + current, duration, [rise time,] gate current, gate voltage; without the terminator.
QString ParameterCommand(const PulseCommand& pulse, bool useRisetime);

// The head reports its current range as the row 0 ... 3 of the current range table.
inline constexpr int kCurrentRangeCount = 4;

// Fields 1 to 5 of a parameter echo.
struct EchoFields {
  qint32 currentX10 = 0;
  qint32 durationUs = 0;
  qint32 gateCurrentMa = 0;
  qint32 gateX100 = 0;
  qint32 rangeIndex = 0;
};

// Reads the comma fields 1 to 5 of what follows "G" and its separator. The terminator stays in
// the last field, so the fifth number converts only when a sixth field follows. Nothing when
// any of the five is not an integer.
std::optional<EchoFields> ParseEchoFields(const QString& fields);
