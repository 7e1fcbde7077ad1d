/*
 * Tests TracerLink on an in-memory line: the test writes to the head end and the link reads the
 * program end, parsing replies into calls on a FakeLinkOwner that records each reaction as text. A
 * fixture helper rebuilds line and link for each case, wiring error and trace callbacks into the
 * recorded events and trace list, and another sends one piece and waits until the link has
 * consumed it. Cases cover echo parsing in arbitrary pieces, errors and their configured texts,
 * tracing in debug mode, the receive-buffer limit, behaviour while the program ends, and commands
 * written to the head with on-demand opening.
 */
#include "instruments/tracer_link.h"

#include "fake_link_owner.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "support/memory_line.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

// The link on an in-memory line whose head end the test holds.
class TracerLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { makeLink(); }

  // A fresh line and link, the program's end already open (without the opening's "V").
  void makeLink() {
    // The old link refers to the old line, so it goes before the line is replaced.
    link.reset();
    line = std::make_unique<MemoryLine>();
    link = std::make_unique<TracerLink>(owner, line->program);
    // Lets the owner ask whether echo suppression is on while an echo is applied.
    owner.link = link.get();
    link->setErrorReporter([this](const QString& text) { owner.events << "error " + text; });
    link->setTraceSink([this](const QString& text) { traced << text; });
    ASSERT_TRUE(line->program.open(QIODevice::ReadWrite));
  }

  // The head sends one piece; it arrives as one receive event.
  void receive(const QString& piece) {
    line->head.write(piece.toLatin1());
    // Waits until the link has read everything; a link that never drains fails the test after 2 s.
    ASSERT_TRUE(QTest::qWaitFor([this] { return line->program.bytesAvailable() == 0; }, 2000));
  }

  TempProgramFolder folder;
  FakeLinkOwner owner;
  std::unique_ptr<MemoryLine> line;
  std::unique_ptr<TracerLink> link;
  QStringList traced;
};

struct ReplyCase {
  const char* name;
  // Each entry is sent and consumed separately, so a reply may be split across receive events.
  QStringList pieces;
  int mode;
  QStringList events;
  bool replyReceived;
  // What must remain unparsed in the receive buffer afterwards.
  QString rest;
};

TEST_F(TracerLinkTest, RepliesAreParsedWhateverPiecesTheyArriveIn) {
  // From G:125,100,100,1500: 1500 becomes gate voltage 15 and 125 becomes load current 12.5.
  const QString fields = QStringLiteral("fields 100 100 15 12.5");
  const ReplyCase cases[] = {
      {"six-field echo", {"G:125,100,100,1500,2,0#"}, 0, {fields}, true, ""},
      {"echo reports another range", {"G:125,100,100,1500,3,0#"}, 0, {fields, "range 3"}, true, ""},
      {"five fields do not convert", {"G:125,100,100,1500,2#"}, 0, {}, false, ""},
      {"echo in two pieces with CR LF after it",
       {"G:125,10", "0,100,1500,2,0#\r\n"},
       0,
       {fields},
       true,
       "\r\n"},
      {"CR LF of the last reply before the next",
       {"\r\nG:125,100,100,1500,2,0#"},
       0,
       {fields},
       true,
       ""},
      {"error with a digit", {"E3#"}, 0, {"error Fehlertext_3"}, false, ""},
      {"error with another character", {"Ex#"}, 0, {"error Unbekannter Fehler"}, false, ""},
      {"error right before the terminator", {"E#"}, 0, {"error Unbekannter Fehler"}, false, ""},
      {"E and G count as an error", {"GE5#"}, 0, {"error Fehlertext_5"}, false, ""},
      {"empty replies", {"#", "##"}, 0, {}, false, ""},
      {"echo then error in one piece",
       {"G:125,100,100,1500,2,0#E1#"},
       0,
       {fields, "error Fehlertext_1"},
       true,
       ""},
      {"answer to V is only traced", {"KT480 V1.3#"}, 0, {}, false, ""},
      {"partial reply waits", {"G:125,100"}, 0, {}, false, "G:125,100"},
      {"echoed current differs in an automatic mode",
       {"G:130,100,100,1500,2,0#"},
       1,
       {"manual", "fields 100 100 15 13"},
       true,
       ""},
      {"echoed current differs in manual operation",
       {"G:130,100,100,1500,2,0#"},
       0,
       {"fields 100 100 15 13"},
       true,
       ""},
      {"same current in an automatic mode", {"G:125,100,100,1500,2,0#"}, 2, {fields}, true, ""},
      {"range outside the table is ignored", {"G:125,100,100,1500,4,0#"}, 1, {}, false, ""},
      {"negative range is ignored", {"G:125,100,100,1500,-1,0#"}, 1, {}, false, ""},
      {"broken echo does not stop the next reply",
       {"G:12x,100,100,1500,2,0#G:125,100,100,1500,1,0#"},
       0,
       {fields, "range 1"},
       true,
       ""},
      {"G alone", {"G#"}, 0, {}, false, ""},
  };
  // A fresh link per case keeps buffer and flags from leaking between cases.
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(makeLink());
    owner.events.clear();
    owner.mode = c.mode;
    // The echo's fifth field is compared with this range; 2 gives no range event, 3 does.
    owner.range = 2;
    for (const QString& piece : c.pieces) {
      ASSERT_NO_FATAL_FAILURE(receive(piece));
    }
    EXPECT_EQ(owner.events, c.events);
    EXPECT_EQ(link->ReplyReceived(), c.replyReceived);
    EXPECT_EQ(link->RxBuffer(), c.rest);
    // The fields events carry no unsuppressed mark, so suppression is on while an echo is applied
    // and off again afterwards.
    EXPECT_FALSE(link->SuppressEcho());
  }
}

TEST_F(TracerLinkTest, ErrorTextsAndPortSettingsComeFromTheConfiguration) {
  IniWriteString(QStringLiteral("FEHLERCODES"), QStringLiteral("E3"),
                 QStringLiteral("Gatespannung zu hoch"));
  IniWriteString(QStringLiteral("COMPORT"), QStringLiteral("Port"), QStringLiteral("COM7"));
  IniWriteInteger(QStringLiteral("COMPORT"), QStringLiteral("Baudrate"), 115200);
  // Reads error texts and port settings; keys that are missing get defaults, which are written
  // back.
  link->ReadSettings();
  EXPECT_EQ(link->portSettings().Port, QStringLiteral("COM7"));
  EXPECT_EQ(link->portSettings().Baudrate, 115200);
  EXPECT_EQ(link->portSettings().Stopbits, QStringLiteral("1"));
  EXPECT_EQ(link->ErrorText(4), QStringLiteral("Fehlertext_4"));
  // Every default is written back.
  EXPECT_EQ(IniReadString(QStringLiteral("FEHLERCODES"), QStringLiteral("E9"), {}),
            QStringLiteral("Fehlertext_9"));
  EXPECT_EQ(IniReadString(QStringLiteral("COMPORT"), QStringLiteral("Parity"), {}),
            QStringLiteral("n"));
  EXPECT_EQ(IniReadString(QStringLiteral("COMPORT"), QStringLiteral("MGAdresse"), {}),
            QStringLiteral("a"));

  // The configured E3 text replaces the default in the error reported to the owner.
  receive(QStringLiteral("E3#"));
  EXPECT_EQ(owner.events, QStringList({"error Gatespannung zu hoch"}));
}

TEST_F(TracerLinkTest, PiecesAreTracedOnlyInDebugMode) {
  // Not in debug mode, so this piece is not traced.
  receive(QStringLiteral("G:1"));
  EXPECT_TRUE(traced.isEmpty());

  Env().DebugModus = true;
  receive(QStringLiteral("25,100,100,1500,2,0#\r\n"));
  // Received pieces get a "<- " prefix, with CR and LF shown as their codes.
  EXPECT_EQ(traced, QStringList({"<- 25,100,100,1500,2,0#<13><10>"}));

  Env().ProgramEnding = true;
  // Once the program ends, debug lines are dropped.
  link->DebugLine(QStringLiteral("late"));
  EXPECT_EQ(traced.size(), 1);
}

TEST_F(TracerLinkTest, EchoesThatAreIgnoredAreTraced) {
  Env().DebugModus = true;
  // Range 7 is outside the table and 1x is no number; each ignored echo is traced after the piece
  // itself.
  receive(QStringLiteral("G:125,100,100,1500,7,0#G:1x#"));
  ASSERT_EQ(traced.size(), 3);
  EXPECT_TRUE(traced[1].contains(QStringLiteral("G:125,100,100,1500,7,0#")));
  EXPECT_TRUE(traced[2].contains(QStringLiteral("G:1x#")));
  EXPECT_TRUE(owner.events.isEmpty());
}

TEST_F(TracerLinkTest, EndlessBytesWithoutTerminatorDoNotGrowTheBuffer) {
  Env().DebugModus = true;
  // 20 pieces of 1000 characters with no terminator, far beyond the buffer limit checked below.
  const QString garbage(1000, QLatin1Char('x'));
  for (int i = 0; i < 20; ++i) {
    receive(garbage);
    ASSERT_LE(link->RxBuffer().size(), 4096);
  }
  EXPECT_TRUE(traced.join('\n').contains(QStringLiteral("verworfene Zeichen")));
  // The head recovers: the next complete echo is parsed (the garbage before it is dropped as
  // a reply of its own).
  receive(QStringLiteral("#G:125,100,100,1500,2,0#"));
  EXPECT_TRUE(link->ReplyReceived());
  EXPECT_TRUE(link->RxBuffer().isEmpty());
}

TEST_F(TracerLinkTest, NothingIsParsedWhileTheProgramEnds) {
  // Characters that arrive at the end are not taken.
  Env().ProgramEnding = true;
  // Written directly with a fixed wait, so the test does not depend on whether the link drains the
  // line.
  line->head.write("G:125,100,100,1500,2,0#");
  QTest::qWait(20);
  EXPECT_TRUE(owner.events.isEmpty());
  EXPECT_FALSE(link->ReplyReceived());

  // The end coming while a piece is parsed stops at the reply in hand.
  ASSERT_NO_FATAL_FAILURE(makeLink());
  Env().ProgramEnding = false;
  owner.endProgramOnEcho = true;
  // The owner ends the program while the echo is applied, so the error after it stays unparsed in
  // the buffer.
  receive(QStringLiteral("G:125,100,100,1500,2,0#E1#"));
  EXPECT_EQ(owner.events, QStringList{QStringLiteral("fields 100 100 15 12.5")});
  EXPECT_EQ(link->RxBuffer(), QStringLiteral("E1#"));
}

// The program's side of the line: what the head receives.
TEST_F(TracerLinkTest, CommandsReachTheHeadTerminatedAndAreDroppedDuringReadOut) {
  Env().DebugModus = true;
  // With risetime the parameter command carries all five values.
  link->SendParameterCommand({125, 100, 100, 100, 1500});
  owner.risetime = false;
  link->SendParameterCommand({125, 100, 100, 100, 1500});
  // During read-out commands are neither sent nor traced.
  link->SetReadout(true);
  link->SendCommand(QStringLiteral("S"));
  link->SetReadout(false);
  link->SendCommand(QStringLiteral("G"));
  // Each command ends in a semicolon; without risetime one of the five values is left out.
  EXPECT_EQ(line->head.takeAll(), QByteArray("P125,100,100,100,1500;P125,100,100,1500;G;"));
  EXPECT_EQ(traced, QStringList({"-> P125,100,100,100,1500;", "-> P125,100,100,1500;", "-> G;"}));

  Env().ProgramEnding = true;
  // Once the program ends, commands are no longer written to the head.
  link->SendCommand(QStringLiteral("S"));
  EXPECT_TRUE(line->head.takeAll().isEmpty());
}

TEST_F(TracerLinkTest, ACommandOpensTheLineOnDemandAndRetriesAfterAFailure) {
  Env().DebugModus = true;
  line->program.close();
  line->program.setOpenRefused(true);
  // Each command tries to open the closed line again and traces the failure.
  link->SendCommand(QStringLiteral("G"));
  link->SendCommand(QStringLiteral("G"));
  EXPECT_EQ(traced, QStringList({"Open Error", "Open Error"}));
  EXPECT_FALSE(link->IsOpen());

  line->program.setOpenRefused(false);
  link->SendCommand(QStringLiteral("G"));
  EXPECT_TRUE(link->IsOpen());
  // Opening sends V first, then the pending command.
  EXPECT_EQ(line->head.takeAll(), QByteArray("V;G;"));
  EXPECT_TRUE(link->ClosePort());
  EXPECT_FALSE(link->IsOpen());
}

}  // namespace
