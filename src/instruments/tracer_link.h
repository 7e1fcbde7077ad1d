#pragma once

#include "instruments/tracer_protocol.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

class QIODevice;
class QSerialPort;

// What the link needs from the main window that owns it.
class TracerLinkOwner {
 public:
  virtual ~TracerLinkOwner() = default;
  // Operating mode 0 (manual), 1 (output) or 2 (transfer characteristics).
  virtual int ModeIndex() const = 0;
  // Switches the mode pick list to manual operation.
  virtual void FallBackToManualOperation() = 0;
  // Load current of the last commanded pulse, 0.1 A (FCurrentX10).
  virtual qint32 CommandedCurrentX10() const = 0;
  // Writes the echoed values into the parameter fields, in this order: pulse duration, gate
  // current, gate voltage, load current. FSuppressEcho is set meanwhile.
  virtual void ShowEchoedParameters(qint32 durationUs, qint32 gateCurrentMa, double gateVoltage,
                                    double loadCurrent) = 0;
  // Row 0 ... 3 of the current range table in force (FRangeA).
  virtual qint32 CurrentRangeIndex() const = 0;
  // Takes over the range the head reports and marks the current range as changed.
  virtual void TakeOverCurrentRange(qint32 index) = 0;
  // Setting Use_Risetime: the parameter command carries the rise time.
  virtual bool UseRisetime() const = 0;
};

// The link to the tracer head: commands, reply parsing and the trace of every byte. It works on
// a byte stream: the serial port ktport in the program, any other QIODevice (an in-memory line
// in tests). A serial port gets the configured line settings at every opening. The link shows
// nothing itself: trace lines and the head's error messages go to the sinks the window
// registers. Owned by the main window; everything runs on the user-interface thread.
class TracerLink : public QObject {
  Q_OBJECT

 public:
  using LineSink = std::function<void(const QString& text)>;

  // On a serial port of its own.
  explicit TracerLink(TracerLinkOwner& owner, QObject* parent = nullptr);
  // On a device the caller owns and keeps alive as long as the link.
  TracerLink(TracerLinkOwner& owner, QIODevice& device, QObject* parent = nullptr);
  ~TracerLink() override;

  // Sections FEHLERCODES (E0 ... E9) and COMPORT, with their defaults written back.
  void ReadSettings();
  const PortSettings& portSettings() const { return Settings; }
  void setPortSettings(const PortSettings& settings) { Settings = settings; }
  const QString& ErrorText(int digit) const { return Fehlertexte.at(static_cast<size_t>(digit)); }

  bool OpenPort();
  bool ClosePort();
  bool IsOpen() const;
  // Sends text + ";"; dropped while a record is read out or the program ends; opens the port
  // first.
  void SendCommand(const QString& text);
  void SendParameterCommand(const PulseCommand& pulse);

  // FReplyReceived: a parameter echo has been processed since the shot sequence cleared it.
  bool ReplyReceived() const { return FReplyReceived; }
  void ClearReplyReceived() { FReplyReceived = false; }
  // FSuppressEcho: the parameter fields are being written by the program, so their changes are
  // not sent back. Set by the link around an echo and by the window while it loads the fields.
  bool SuppressEcho() const { return FSuppressEcho; }
  void SetSuppressEcho(bool on) { FSuppressEcho = on; }
  // FReadout: a record is being read out of the scope; commands are dropped meanwhile.
  void SetReadout(bool on) { FReadout = on; }
  // Received characters not yet consumed (a reply still incomplete).
  const QString& RxBuffer() const { return FRxBuffer; }

  // A trace line, only in debug mode and not while the program ends.
  void DebugLine(const QString& text);
  // Where trace lines go (the window's debug memo); none: they are dropped.
  void setTraceSink(LineSink sink);
  // Where the head's error replies go (the window's error messages); none: diagnostic output.
  void setErrorReporter(LineSink reporter);

 private:
  void init();
  QSerialPort* serialPort() const;
  // Receive event: reads count characters and hands them on as one piece.
  void ktportRxChar(qint64 count);
  // One piece of received characters as it arrived: traced, buffered and parsed.
  void ReceivePiece(const QString& piece);
  // Consumes every complete reply ("#"-terminated) from FRxBuffer.
  void ParseReplies();
  void handleReply(const QString& reply);
  void handleEcho(const QString& reply, qsizetype gPos);
  void reportError(const QString& text);
  void limitRxBuffer();
  void portFailed();

  TracerLinkOwner& m_owner;
  QIODevice* const ktport;
  PortSettings Settings;
  QString FRxBuffer;
  std::array<QString, 10> Fehlertexte;
  bool FReplyReceived = false;
  bool FSuppressEcho = false;
  bool FReadout = false;
  LineSink m_traceSink;
  LineSink m_reportError;
  quint64 m_openings = 0;
  bool m_closePending = false;
};
