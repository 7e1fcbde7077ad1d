/*
 * Drives the text link to the tracer head over a byte stream. Commands go out as CP1252 bytes
 * ending in ";". Incoming bytes are decoded, traced and appended to a receive buffer. Each
 * "#"-terminated reply is cut from that buffer and handled either as an error code or as a
 * parameter echo, which is passed back through the owner interface. The port opens lazily from
 * SendCommand with the configured line settings. Read failures schedule one deferred close,
 * guarded by an opening counter, so that the next command reopens the port.
 */
#include "instruments/tracer_link.h"

#include "base/cp1252.h"
#include "base/platform.h"
#include "base/text_utils.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "framelib/frame_hooks.h"
#include "framelib/waiting.h"

#include <QDebug>
#include <QIODevice>
#include <QSerialPort>
#include <QTimer>

#include <utility>

namespace {

// Replies are a few dozen characters. A head that sends on without ever ending a reply must not
// grow the buffer without bound: beyond the limit only the newest characters are kept.
constexpr qsizetype kRxBufferLimit = 4096;
// After trimming, only the newest 256 characters remain: a buffer of 4100 characters drops 3844.
constexpr qsizetype kRxBufferKeep = 256;

}  // namespace

TracerLink::TracerLink(TracerLinkOwner& owner, QObject* parent)
    : QObject(parent), m_owner(owner), ktport(new QSerialPort(this)) {
  // ktport was just created as a QSerialPort, so this is non-null; these defaults hold until
  // OpenPort applies Settings.
  auto* port = serialPort();
  port->setPortName(DefaultSerialPortName());
  port->setBaudRate(QSerialPort::Baud57600);
  port->setParity(QSerialPort::NoParity);
  port->setStopBits(QSerialPort::OneStop);
  port->setDataBits(QSerialPort::Data8);
  init();
}

// The device is not owned and gets no line settings, since serialPort() returns null for anything
// but a serial port.
TracerLink::TracerLink(TracerLinkOwner& owner, QIODevice& device, QObject* parent)
    : QObject(parent), m_owner(owner), ktport(&device) {
  init();
}

void TracerLink::init() {
  Settings.Port = DefaultSerialPortName();
  // Placeholder texts, so that an error reply arriving before ReadSettings still shows something.
  for (int d = 0; d < 10; ++d) {
    Fehlertexte[d] = QStringLiteral("Fehlertext_") + QString::number(d);
  }
  // Each readyRead hands every byte available at that moment to the receive path.
  connect(ktport, &QIODevice::readyRead, this, [this] { ktportRxChar(ktport->bytesAvailable()); });
  QSerialPort* port = serialPort();
  // Only a real serial port reports line errors, so init stops here for other devices.
  if (port == nullptr) {
    return;
  }
  // A port whose device has gone (adapter unplugged, other end of the line closed) reports read
  // failures on every poll. It is closed once the notification has returned, so that the next
  // command opens it again; a port opened anew in the meantime is left alone.
  connect(port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
    // Only resource and read errors lead to a close, and while a close is already scheduled
    // further errors are ignored, so a burst of failing polls queues a single close.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) ||
        m_closePending) {
      return;
    }
    m_closePending = true;
    // The opening count captured now lets the deferred close see that the port was closed and
    // opened again meanwhile.
    QTimer::singleShot(0, this, [this, opening = m_openings] {
      m_closePending = false;
      if (opening == m_openings) {
        portFailed();
      }
    });
  });
}

QSerialPort* TracerLink::serialPort() const {
  // Null when the link runs on a device other than a serial port.
  return qobject_cast<QSerialPort*>(ktport);
}

TracerLink::~TracerLink() = default;

void TracerLink::ReadSettings() {
  for (int d = 0; d < 10; ++d) {
    const QString digit = QString::number(d);
    Fehlertexte[d] = IniReadString(QStringLiteral("Fehlercodes"), QStringLiteral("E") + digit,
                                   QStringLiteral("Fehlertext_") + digit);
  }
  const QString section = QStringLiteral("COMPort");
  // Values are stored as read; invalid ones are mapped to valid settings only when the port opens,
  // by the Effective functions.
  Settings.Port = IniReadString(section, QStringLiteral("Port"), DefaultSerialPortName());
  Settings.Baudrate = IniReadInteger(section, QStringLiteral("Baudrate"), 57600);
  Settings.Datenbits = IniReadInteger(section, QStringLiteral("Datenbits"), 8);
  Settings.Stopbits = IniReadString(section, QStringLiteral("Stopbits"), QStringLiteral("1"));
  Settings.Parity = IniReadString(section, QStringLiteral("Parity"), QStringLiteral("n"));
  Settings.MGAdresse = IniReadString(section, QStringLiteral("MGAdresse"), QStringLiteral("a"));
}

bool TracerLink::OpenPort() {
  if (Env().ProgramEnding) {
    return false;
  }
  // An already open port keeps its old line settings, so changed Settings take effect only after
  // ClosePort.
  if (ktport->isOpen()) {
    return true;
  }
  QSerialPort* port = serialPort();
  if (port != nullptr) {
    port->setPortName(Settings.Port);
    port->setBaudRate(EffectiveBaudRate(Settings.Baudrate));
    port->setDataBits(EffectiveDataBits(Settings.Datenbits));
    port->setStopBits(EffectiveStopBits(Settings.Stopbits));
    port->setParity(EffectiveParity(Settings.Parity));
    port->setFlowControl(QSerialPort::NoFlowControl);
  }
  if (ktport->open(QIODevice::ReadWrite)) {
    // Advancing the counter makes any close deferred from an earlier opening do nothing.
    ++m_openings;
    if (port != nullptr) {
      // Best effort: a port without modem lines (a USB adapter, a pseudo-terminal) refuses
      // these and still works.
      port->setDataTerminalReady(false);
      port->setRequestToSend(false);
    }
    DebugLine(FrameTranslate(QStringLiteral("Open ")) + Settings.Port);
    DelayMs(200);
    // SendCommand finds the port open here, so it sends "V" without calling OpenPort again.
    SendCommand(QStringLiteral("V"));
  } else {
    DebugLine(FrameTranslate(QStringLiteral("Open Error")));
  }
  // Reports the state after the attempt, so a failed open returns false.
  return ktport->isOpen();
}

bool TracerLink::ClosePort() {
  if (ktport->isOpen()) {
    DebugLine(FrameTranslate(QStringLiteral("Close ")) + Settings.Port);
    ktport->close();
    DelayMs(200);
  }
  // Also true when the port was never open.
  return !ktport->isOpen();
}

bool TracerLink::IsOpen() const {
  return ktport->isOpen();
}

void TracerLink::SendCommand(const QString& text) {
  // Nothing is queued: a command issued during a readout or at shutdown is lost.
  if (FReadout || Env().ProgramEnding) {
    return;
  }
  if (!OpenPort()) {
    return;
  }
  const QString telegram = text + QLatin1Char(';');
  DebugLine(QStringLiteral("-> ") + ShowControlChars(telegram));
  ktport->write(toCp1252(telegram));
  if (QSerialPort* port = serialPort()) {
    port->flush();
  }
}

void TracerLink::SendParameterCommand(const PulseCommand& pulse) {
  // The rise-time field is inserted only when the owner's Use_Risetime setting is on.
  SendCommand(ParameterCommand(pulse, m_owner.UseRisetime()));
}

void TracerLink::ktportRxChar(qint64 count) {
  if (Env().ProgramEnding) {
    return;
  }
  ReceivePiece(fromCp1252(ktport->read(count)));
}

void TracerLink::ReceivePiece(const QString& piece) {
  DebugLine(QStringLiteral("<- ") + ShowControlChars(piece));
  FRxBuffer += piece;
  // Parsing waits for a terminator, so partial replies stay buffered; trimming runs afterwards, so
  // complete replies are consumed before anything is dropped.
  if (FRxBuffer.contains(QLatin1Char('#'))) {
    ParseReplies();
  }
  limitRxBuffer();
}

void TracerLink::ParseReplies() {
  while (!Env().ProgramEnding) {
    const qsizetype end = FRxBuffer.indexOf(QLatin1Char('#'));
    if (end < 0) {
      return;
    }
    // A "#" at the front is an empty reply and is discarded, for example the second "#" of "##".
    if (end == 0) {
      FRxBuffer.remove(0, 1);
      continue;
    }
    // The reply keeps its "#" and loses CR and LF: a buffer "\r\nE3#X" yields "E3#" and leaves
    // "X".
    const QString reply =
        RemoveChar(QLatin1Char('\n'), RemoveChar(QLatin1Char('\r'), FRxBuffer.left(end + 1)));
    FRxBuffer.remove(0, end + 1);
    handleReply(reply);
  }
}

void TracerLink::handleReply(const QString& reply) {
  // An "E" anywhere takes precedence over "G": "E3#" reports Fehlertexte[3], while "E" followed by
  // a non-digit reports an unknown error.
  const qsizetype ePos = reply.indexOf(QLatin1Char('E'));
  if (ePos >= 0) {
    // The reply ends with "#", so a character follows every "E".
    const char16_t code = reply.at(ePos + 1).unicode();
    if (code >= u'0' && code <= u'9') {
      reportError(Fehlertexte[code - u'0']);
    } else {
      reportError(FrameTranslate(QStringLiteral("Unbekannter Fehler")));
    }
    return;
  }
  const qsizetype gPos = reply.indexOf(QLatin1Char('G'));
  if (gPos >= 0) {
    handleEcho(reply, gPos);
  }
}

void TracerLink::handleEcho(const QString& reply, qsizetype gPos) {
  // Parsing starts two characters after "G", skipping the letter and its separator.
  const std::optional<EchoFields> echo = ParseEchoFields(reply.mid(gPos + 2));
  if (!echo) {
    DebugLine(FrameTranslate(QStringLiteral("Echo nicht auswertbar: ")) + ShowControlChars(reply));
    return;
  }
  // The range is a row of the current range table; any other value would index past it.
  if (echo->rangeIndex < 0 || echo->rangeIndex >= kCurrentRangeCount) {
    DebugLine(FrameTranslate(QStringLiteral("Echo mit ungültigem Strombereich ignoriert: ")) +
              ShowControlChars(reply));
    return;
  }
  // While this is set, the owner writes the echoed values into the fields and those changes are
  // not sent back as commands.
  FSuppressEcho = true;
  // Outside manual mode, an echoed load current that differs from the commanded one (echo 200
  // against commanded 201) switches back to manual operation.
  if (echo->currentX10 != m_owner.CommandedCurrentX10() && m_owner.ModeIndex() != 0) {
    m_owner.FallBackToManualOperation();
  }
  // Conversion to physical units: gateX100 250 gives 2.5 V and currentX10 201 gives 20.1 A.
  m_owner.ShowEchoedParameters(echo->durationUs, echo->gateCurrentMa, echo->gateX100 / 100.0,
                               echo->currentX10 / 10.0);
  if (echo->rangeIndex != m_owner.CurrentRangeIndex()) {
    m_owner.TakeOverCurrentRange(echo->rangeIndex);
  }
  FSuppressEcho = false;
  // Set only after a valid echo; error replies and rejected echoes leave the flag unchanged.
  FReplyReceived = true;
}

void TracerLink::limitRxBuffer() {
  if (FRxBuffer.size() <= kRxBufferLimit) {
    return;
  }
  const qsizetype dropped = FRxBuffer.size() - kRxBufferKeep;
  FRxBuffer.remove(0, dropped);
  DebugLine(FrameTranslate(QStringLiteral("Empfangspuffer voll, verworfene Zeichen: ")) +
            QString::number(dropped));
}

void TracerLink::portFailed() {
  // The port may already be closed by ClosePort before the deferred call runs.
  if (!ktport->isOpen()) {
    return;
  }
  DebugLine(FrameTranslate(QStringLiteral("Verbindung unterbrochen: ")) + Settings.Port);
  ktport->close();
}

void TracerLink::DebugLine(const QString& text) {
  // Trace output requires debug mode and a registered sink.
  if (!Env().DebugModus || Env().ProgramEnding || !m_traceSink) {
    return;
  }
  m_traceSink(text);
}

void TracerLink::setTraceSink(LineSink sink) {
  m_traceSink = std::move(sink);
}

void TracerLink::setErrorReporter(LineSink reporter) {
  m_reportError = std::move(reporter);
}

void TracerLink::reportError(const QString& text) {
  if (m_reportError) {
    m_reportError(text);
  } else {
    // Without a reporter, the head's error texts go to Qt's warning output, unquoted.
    qWarning().noquote() << text;
  }
}
