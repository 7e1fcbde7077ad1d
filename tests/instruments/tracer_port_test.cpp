/*
 * Drives TracerLink over a pseudo-terminal: the link opens the slave side as its serial port, and
 * the test reads and writes the master side through pty to see exactly which bytes leave and
 * arrive. Each test gets a fresh fixture. Its trace sink collects every trace line in order into
 * traced, and its error reporter records into owner.events, so assertions compare whole trace
 * lists and the raw bytes on the wire.
 */
#include "fake_link_owner.h"
#include "framelib/environment.h"
#include "instruments/tracer_link.h"
#include "support/pseudo_terminal.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The link on a real serial port whose other end the test holds.
class TracerPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.valid());
    owner.link = &link;
    Env().DebugModus = true;
    setPort(pty.slavePath());
    // Collects every traced line in order; tests compare whole lists, so nothing else may be
    // traced before the first opening.
    link.setTraceSink([this](const QString& text) { traced << text; });
    link.setErrorReporter([this](const QString& text) { owner.events << "error " + text; });
  }
  // Runs before any member is destroyed, so the port is closed while pty still exists.
  void TearDown() override { link.ClosePort(); }

  // The settings are read, changed and written back whole, so the other line settings keep their
  // values; the new name takes effect at the next opening.
  void setPort(const QString& name) {
    PortSettings settings = link.portSettings();
    settings.Port = name;
    link.setPortSettings(settings);
  }

  // With time to spare: the suite also runs under the sanitizers on a busy machine.
  void waitFor(const std::function<bool()>& done) {
    // Returns on success or after 20 s without failing; the caller's own EXPECT reports a timeout.
    // processEvents lets QSerialPort deliver its signals to the link while the test waits.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
  }

  TempProgramFolder folder;
  PseudoTerminal pty;
  FakeLinkOwner owner;
  QSerialPort port;
  // Declared after owner and port, so both already exist when the link is built from them, and the
  // link is destroyed before them.
  TracerLink link{owner, port};
  QStringList traced;
};

TEST_F(TracerPortTest, OpeningSendsVAndCommandsAreTerminated) {
  EXPECT_TRUE(link.OpenPort());
  EXPECT_EQ(port.baudRate(), 57600);
  EXPECT_EQ(port.flowControl(), QSerialPort::NoFlowControl);
  // readFor collects whatever reaches the master side within 100 ms; opening sends exactly V with
  // its terminating semicolon.
  EXPECT_EQ(pty.readFor(100), QByteArray("V;"));
  EXPECT_TRUE(link.OpenPort());  // already open: nothing sent again

  link.SendParameterCommand({125, 100, 100, 100, 1500});
  // With the rise time off on the owner, the third value is left out: P125,100,100,1500 instead of
  // five values.
  owner.risetime = false;
  link.SendParameterCommand({125, 100, 100, 100, 1500});
  link.SendCommand(QStringLiteral("G"));
  EXPECT_EQ(pty.readFor(100), QByteArray("P125,100,100,100,1500;P125,100,100,1500;G;"));
  // The opening is traced with the port name and each sent command with the prefix ->.
  EXPECT_EQ(traced, QStringList({"Open " + pty.slavePath(), "-> V;", "-> P125,100,100,100,1500;",
                                 "-> P125,100,100,1500;", "-> G;"}));

  EXPECT_TRUE(link.ClosePort());
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(traced.back(), "Close " + pty.slavePath());
}

TEST_F(TracerPortTest, ConfiguredLineSettingsAreAppliedAtOpening) {
  PortSettings settings = link.portSettings();
  // 57601 is no known rate, so the port falls back to 57600, while parity and data bits are taken
  // as configured.
  settings.Baudrate = 57601;
  settings.Parity = QStringLiteral("even");
  settings.Datenbits = 7;
  link.setPortSettings(settings);
  ASSERT_TRUE(link.OpenPort());
  EXPECT_EQ(port.baudRate(), 57600);
  EXPECT_EQ(port.parity(), QSerialPort::EvenParity);
  EXPECT_EQ(port.dataBits(), QSerialPort::Data7);
}

TEST_F(TracerPortTest, CommandsAreDroppedDuringReadOutAndAtProgramEnd) {
  ASSERT_TRUE(link.OpenPort());
  // Drains the V; sent at opening, so the next read shows only what follows.
  pty.readFor(50);
  // While read-out is on, S is dropped and not queued: it does not appear once read-out ends.
  link.SetReadout(true);
  link.SendCommand(QStringLiteral("S"));
  link.SetReadout(false);
  link.SendCommand(QStringLiteral("G"));
  EXPECT_EQ(pty.readFor(100), QByteArray("G;"));

  // Once the program is ending, commands are dropped and even an explicit opening is refused.
  Env().ProgramEnding = true;
  link.SendCommand(QStringLiteral("S"));
  EXPECT_TRUE(pty.readFor(100).isEmpty());
  EXPECT_FALSE(link.OpenPort());
}

TEST_F(TracerPortTest, ACommandOpensThePortOnDemandAndRetriesAfterAFailure) {
  // A path that does not exist makes every opening fail.
  setPort(pty.slavePath() + QStringLiteral("-missing"));
  link.SendCommand(QStringLiteral("G"));
  // The failed opening is not remembered: the second command tries again and traces a second Open
  // Error.
  link.SendCommand(QStringLiteral("G"));
  EXPECT_EQ(traced, QStringList({"Open Error", "Open Error"}));

  setPort(pty.slavePath());
  link.SendCommand(QStringLiteral("G"));
  // The first command after the fix opens the port, so V; goes out before G;.
  EXPECT_EQ(pty.readFor(100), QByteArray("V;G;"));
}

TEST_F(TracerPortTest, ReceivedPiecesAreTracedAsTheyArriveAndParsed) {
  owner.range = 0;
  ASSERT_TRUE(link.OpenPort());
  pty.write("G:125,10");
  // Waits until the link holds the eight characters of the unfinished reply.
  waitFor([&] { return link.RxBuffer().size() == 8; });
  // The rest completes the reply at #; the trailing CR LF stays in RxBuffer, as the last check
  // shows.
  pty.write("0,100,1500,2,0#\r\n");
  waitFor([&] { return link.ReplyReceived(); });
  EXPECT_TRUE(link.ReplyReceived());
  // In the fields event 1500 appears as 15 and 125 as 12.5; the range comes from the fifth value,
  // 2.
  EXPECT_EQ(owner.events, QStringList({"fields 100 100 15 12.5", "range 2"}));
  const QStringList lines = traced;
  EXPECT_TRUE(lines.contains(QStringLiteral("<- G:125,10")));
  // Each piece is traced with <- as it arrives, and control characters are written as their codes
  // in angle brackets.
  EXPECT_TRUE(lines.contains(QStringLiteral("<- 0,100,1500,2,0#<13><10>")));
  EXPECT_EQ(link.RxBuffer(), QStringLiteral("\r\n"));
}

TEST_F(TracerPortTest, APortWhoseOtherEndIsGoneIsClosedForTheNextCommand) {
  ASSERT_TRUE(link.OpenPort());
  // Closing the master makes the port fail; the link closes it on its own and traces the lost
  // connection.
  pty.closeMaster();
  waitFor([&] { return !port.isOpen(); });
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(traced.back(), "Verbindung unterbrochen: " + pty.slavePath());
}

}  // namespace
