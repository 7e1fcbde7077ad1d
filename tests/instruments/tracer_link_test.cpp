#include "instruments/tracer_link.h"

#include "fake_link_owner.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

class TracerLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.link = &link;
    link.setErrorReporter([this](const QString& text) { owner.events << "error " + text; });
    link.setDebugMemo(&memo);
  }

  QStringList memoLines() const {
    return memo.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  TempProgramFolder folder;
  FakeLinkOwner owner;
  TracerLink link{owner};
  QPlainTextEdit memo;
};

struct ReplyCase {
  const char* name;
  QStringList pieces;
  int mode;
  QStringList events;
  bool replyReceived;
  QString rest;
};

TEST_F(TracerLinkTest, RepliesAreParsedWhateverPiecesTheyArriveIn) {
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
  for (const ReplyCase& c : cases) {
    owner.events.clear();
    owner.mode = c.mode;
    owner.range = 2;
    link.FRxBuffer.clear();
    link.FReplyReceived = false;
    for (const QString& piece : c.pieces) {
      link.ReceivePiece(piece);
    }
    EXPECT_EQ(owner.events, c.events) << c.name;
    EXPECT_EQ(link.FReplyReceived, c.replyReceived) << c.name;
    EXPECT_EQ(link.FRxBuffer, c.rest) << c.name;
    EXPECT_FALSE(link.FSuppressEcho) << c.name;
  }
}

TEST_F(TracerLinkTest, ErrorTextsAndPortSettingsComeFromTheConfiguration) {
  IniWriteString(QStringLiteral("FEHLERCODES"), QStringLiteral("E3"),
                 QStringLiteral("Gatespannung zu hoch"));
  IniWriteString(QStringLiteral("COMPORT"), QStringLiteral("Port"), QStringLiteral("COM7"));
  IniWriteInteger(QStringLiteral("COMPORT"), QStringLiteral("Baudrate"), 115200);
  link.ReadSettings();
  EXPECT_EQ(link.Settings.Port, QStringLiteral("COM7"));
  EXPECT_EQ(link.Settings.Baudrate, 115200);
  EXPECT_EQ(link.Settings.Stopbits, QStringLiteral("1"));
  EXPECT_EQ(link.Fehlertexte[4], QStringLiteral("Fehlertext_4"));
  // Every default is written back.
  EXPECT_EQ(IniReadString(QStringLiteral("FEHLERCODES"), QStringLiteral("E9"), {}),
            QStringLiteral("Fehlertext_9"));
  EXPECT_EQ(IniReadString(QStringLiteral("COMPORT"), QStringLiteral("Parity"), {}),
            QStringLiteral("n"));
  EXPECT_EQ(IniReadString(QStringLiteral("COMPORT"), QStringLiteral("MGAdresse"), {}),
            QStringLiteral("a"));

  link.ReceivePiece(QStringLiteral("E3#"));
  EXPECT_EQ(owner.events, QStringList({"error Gatespannung zu hoch"}));
}

TEST_F(TracerLinkTest, DebugMemoTracesPiecesOnlyInDebugMode) {
  link.ReceivePiece(QStringLiteral("G:1"));
  EXPECT_TRUE(memoLines().isEmpty());

  Env().DebugModus = true;
  link.ReceivePiece(QStringLiteral("25,100,100,1500,2,0#\r\n"));
  EXPECT_EQ(memoLines(), QStringList({"<- 25,100,100,1500,2,0#<13><10>"}));

  Env().ProgramEnding = true;
  link.DebugLine(QStringLiteral("late"));
  EXPECT_EQ(memoLines().size(), 1);
}

TEST_F(TracerLinkTest, DebugMemoKeepsTheLastThousandLines) {
  Env().DebugModus = true;
  for (int i = 1; i <= 1005; ++i) {
    link.DebugLine(QString::number(i));
  }
  const QStringList lines = memoLines();
  ASSERT_EQ(lines.size(), 1000);
  EXPECT_EQ(lines.front(), QStringLiteral("6"));
  EXPECT_EQ(lines.back(), QStringLiteral("1005"));
}

TEST_F(TracerLinkTest, EchoesThatAreIgnoredAreTraced) {
  Env().DebugModus = true;
  link.ReceivePiece(QStringLiteral("G:125,100,100,1500,7,0#G:1x#"));
  const QStringList lines = memoLines();
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[1].contains(QStringLiteral("G:125,100,100,1500,7,0#")));
  EXPECT_TRUE(lines[2].contains(QStringLiteral("G:1x#")));
  EXPECT_TRUE(owner.events.isEmpty());
}

TEST_F(TracerLinkTest, EndlessBytesWithoutTerminatorDoNotGrowTheBuffer) {
  Env().DebugModus = true;
  const QString garbage(1000, QLatin1Char('x'));
  for (int i = 0; i < 20; ++i) {
    link.ReceivePiece(garbage);
    ASSERT_LE(link.FRxBuffer.size(), 4096);
  }
  EXPECT_TRUE(memo.toPlainText().contains(QStringLiteral("verworfene Zeichen")));
  // The head recovers: the next complete echo is parsed (the garbage before it is dropped as
  // a reply of its own).
  link.ReceivePiece(QStringLiteral("#G:125,100,100,1500,2,0#"));
  EXPECT_TRUE(link.FReplyReceived);
  EXPECT_TRUE(link.FRxBuffer.isEmpty());
}

TEST_F(TracerLinkTest, NothingIsParsedWhileTheProgramEnds) {
  Env().ProgramEnding = true;
  link.FRxBuffer = QStringLiteral("G:125,100,100,1500,2,0#");
  link.ParseReplies();
  EXPECT_TRUE(owner.events.isEmpty());
  EXPECT_FALSE(link.FReplyReceived);
}

}  // namespace
