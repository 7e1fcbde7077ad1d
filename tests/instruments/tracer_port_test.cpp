#include "fake_link_owner.h"
#include "framelib/environment.h"
#include "instruments/tracer_link.h"
#include "support/pseudo_terminal.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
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
    link.Settings.Port = pty.slavePath();
    link.setDebugMemo(&memo);
    link.setErrorReporter([this](const QString& text) { owner.events << "error " + text; });
  }
  void TearDown() override { link.ClosePort(); }

  QStringList memoLines() const {
    return memo.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  void waitFor(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
  }

  TempProgramFolder folder;
  PseudoTerminal pty;
  FakeLinkOwner owner;
  TracerLink link{owner};
  QPlainTextEdit memo;
};

TEST_F(TracerPortTest, OpeningSendsVAndCommandsAreTerminated) {
  EXPECT_TRUE(link.OpenPort());
  EXPECT_EQ(link.ktport->baudRate(), 57600);
  EXPECT_EQ(link.ktport->flowControl(), QSerialPort::NoFlowControl);
  EXPECT_EQ(pty.readFor(100), QByteArray("V;"));
  EXPECT_TRUE(link.OpenPort());  // already open: nothing sent again

  link.SendParameterCommand({125, 100, 100, 100, 1500});
  owner.risetime = false;
  link.SendParameterCommand({125, 100, 100, 100, 1500});
  link.SendCommand(QStringLiteral("G"));
  EXPECT_EQ(pty.readFor(100), QByteArray("P125,100,100,100,1500;P125,100,100,1500;G;"));
  EXPECT_EQ(memoLines(),
            QStringList({"Open " + pty.slavePath(), "-> V;", "-> P125,100,100,100,1500;",
                         "-> P125,100,100,1500;", "-> G;"}));

  EXPECT_TRUE(link.ClosePort());
  EXPECT_FALSE(link.ktport->isOpen());
  EXPECT_EQ(memoLines().back(), "Close " + pty.slavePath());
}

TEST_F(TracerPortTest, ConfiguredLineSettingsAreAppliedAtOpening) {
  link.Settings.Baudrate = 57601;
  link.Settings.Parity = QStringLiteral("even");
  link.Settings.Datenbits = 7;
  ASSERT_TRUE(link.OpenPort());
  EXPECT_EQ(link.ktport->baudRate(), 57600);
  EXPECT_EQ(link.ktport->parity(), QSerialPort::EvenParity);
  EXPECT_EQ(link.ktport->dataBits(), QSerialPort::Data7);
}

TEST_F(TracerPortTest, CommandsAreDroppedDuringReadOutAndAtProgramEnd) {
  ASSERT_TRUE(link.OpenPort());
  pty.readFor(50);
  link.FReadout = true;
  link.SendCommand(QStringLiteral("S"));
  link.FReadout = false;
  link.SendCommand(QStringLiteral("G"));
  EXPECT_EQ(pty.readFor(100), QByteArray("G;"));

  Env().ProgramEnding = true;
  link.SendCommand(QStringLiteral("S"));
  EXPECT_TRUE(pty.readFor(100).isEmpty());
  EXPECT_FALSE(link.OpenPort());
}

TEST_F(TracerPortTest, ACommandOpensThePortOnDemandAndRetriesAfterAFailure) {
  link.Settings.Port = pty.slavePath() + QStringLiteral("-missing");
  link.SendCommand(QStringLiteral("G"));
  link.SendCommand(QStringLiteral("G"));
  EXPECT_EQ(memoLines(), QStringList({"Open Error", "Open Error"}));

  link.Settings.Port = pty.slavePath();
  link.SendCommand(QStringLiteral("G"));
  EXPECT_EQ(pty.readFor(100), QByteArray("V;G;"));
}

TEST_F(TracerPortTest, ReceivedPiecesAreTracedAsTheyArriveAndParsed) {
  owner.range = 0;
  ASSERT_TRUE(link.OpenPort());
  pty.write("G:125,10");
  waitFor([&] { return link.FRxBuffer.size() == 8; });
  pty.write("0,100,1500,2,0#\r\n");
  waitFor([&] { return link.FReplyReceived; });
  EXPECT_TRUE(link.FReplyReceived);
  EXPECT_EQ(owner.events, QStringList({"fields 100 100 15 12.5", "range 2"}));
  const QStringList lines = memoLines();
  EXPECT_TRUE(lines.contains(QStringLiteral("<- G:125,10")));
  EXPECT_TRUE(lines.contains(QStringLiteral("<- 0,100,1500,2,0#<13><10>")));
  EXPECT_EQ(link.FRxBuffer, QStringLiteral("\r\n"));
}

TEST_F(TracerPortTest, APortWhoseOtherEndIsGoneIsClosedForTheNextCommand) {
  ASSERT_TRUE(link.OpenPort());
  pty.closeMaster();
  waitFor([&] { return !link.ktport->isOpen(); });
  EXPECT_FALSE(link.ktport->isOpen());
  EXPECT_EQ(memoLines().back(), "Verbindung unterbrochen: " + pty.slavePath());
}

}  // namespace
