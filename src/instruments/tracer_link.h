#pragma once

#include "instruments/tracer_protocol.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

class QPlainTextEdit;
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

// The serial link to the tracer head: port, commands, reply parsing and the debug trace. Owned by
// the main window; everything runs on the user-interface thread.
class TracerLink : public QObject {
  Q_OBJECT

 public:
  explicit TracerLink(TracerLinkOwner& owner, QObject* parent = nullptr);
  ~TracerLink() override;

  // Sections FEHLERCODES (E0 ... E9) and COMPORT, with their defaults written back.
  void ReadSettings();

  bool OpenPort();
  bool ClosePort();
  // Sends text + ";"; dropped while FReadout is set or the program ends; opens the port first.
  void SendCommand(const QString& text);
  void SendParameterCommand(const PulseCommand& pulse);

  // Receive event of the port: reads count characters and hands them on as one piece.
  void ktportRxChar(qint64 count);
  // One piece of received characters as it arrived: traced, buffered and parsed.
  void ReceivePiece(const QString& piece);
  // Consumes every complete reply ("#"-terminated) from FRxBuffer.
  void ParseReplies();

  // A trace line in the debug memo, only in debug mode and not while the program ends. The
  // memo keeps the last 1000 lines.
  void DebugLine(const QString& text);
  void setDebugMemo(QPlainTextEdit* memo);

  // Where error replies of the head are shown; the message window's ShowError by default.
  void setErrorReporter(std::function<void(const QString&)> reporter);

  PortSettings Settings;
  QSerialPort* const ktport;
  QString FRxBuffer;
  std::array<QString, 10> Fehlertexte;
  // Set when a parameter echo has been processed; the shot sequence clears it before "G".
  bool FReplyReceived = false;
  // Set while parameter fields are written by the program, so their changes are not sent back.
  bool FSuppressEcho = false;
  // Set while a record is read out of the scope; commands are dropped meanwhile.
  bool FReadout = false;

 private:
  void handleReply(const QString& reply);
  void handleEcho(const QString& reply, qsizetype gPos);
  void limitRxBuffer();
  void portFailed();

  TracerLinkOwner& m_owner;
  QPointer<QPlainTextEdit> m_memo;
  std::function<void(const QString&)> m_reportError;
  quint64 m_openings = 0;
  bool m_closePending = false;
};
