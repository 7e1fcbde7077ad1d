// The head's side of the serial link, spoken to over the bench's pseudo-terminal.
#include "fixture/virtual_bench.h"
#include "serial_terminal.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

class HeadLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { open(VirtualBench::Options{}); }

  // Drops the terminal before replacing the bench, so the old port is closed before its bench is
  // destroyed. Tests call this again with their own options after SetUp.
  void open(const VirtualBench::Options& options) {
    terminal_.reset();
    bench_ = std::make_unique<VirtualBench>(options);
    ASSERT_TRUE(bench_->start()) << bench_->error();
    terminal_ = std::make_unique<SerialTerminal>(bench_->portPath());
    ASSERT_TRUE(terminal_->isOpen());
  }

  // Accepted P commands send no reply, so "P...;G;" with the default count of 1 returns just the
  // echo.
  std::string ask(const std::string& commands, int replies = 1) {
    terminal_->write(commands);
    return terminal_->readReplies(replies);
  }

  // A reply and whatever follows it shortly (the line end of the crlf switch).
  std::string askWithTail(const std::string& commands) {
    std::string reply = ask(commands);
    return reply + terminal_->readFor(50);
  }

  std::unique_ptr<VirtualBench> bench_;
  std::unique_ptr<SerialTerminal> terminal_;
};

TEST_F(HeadLinkTest, IdentificationHoldsNeitherErrorNorEchoLetter) {
  const std::string reply = ask("V;");
  ASSERT_FALSE(reply.empty());
  EXPECT_EQ(reply.back(), '#');
  EXPECT_EQ(reply.find_first_of("EG"), std::string::npos) << reply;
}

TEST_F(HeadLinkTest, EchoReportsTheParametersInForce) {
  struct Case {
    const char* command;
    const char* echo;
  };
  // The five-field form carries a rise time the echo leaves out, so both P forms give the same
  // echo. In the last two cases the fourth echo field and the range go to 0, and 8000 gives range
  // 3.
  const Case cases[] = {
      {"", "G:100,100,100,1500,0,0#"},  // at power-up
      {"P125,100,100,100,1500;", "G:125,100,100,1500,0,0#"},
      {"P125,100,100,1500;", "G:125,100,100,1500,0,0#"},
      {"P8000,5000,5000,1000,2000;", "G:8000,5000,1000,2000,3,0#"},
      {"P0,100,1,1,0;", "G:0,100,1,0,0,0#"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ask(std::string(c.command) + "G;"), c.echo) << c.command;
  }
}

// The five-field P stores its rise time of 250 µs. The four-field form falls back to 10 µs, as the
// bench's STATE line shows.
TEST_F(HeadLinkTest, RiseTimeIsTakenOrFallsBackToTheHeadsDefault) {
  ask("P125,100,250,100,1500;G;");
  EXPECT_NE(bench_->request("STATE").find(" rise_us=250 "), std::string::npos);
  ask("P125,100,100,1500;G;");
  EXPECT_NE(bench_->request("STATE").find(" rise_us=10 "), std::string::npos);
}

// The range is the fourth character from the end of the echo, as in "...,1500,0,0#". Each boundary
// is checked on both sides: 900 stays in range 0 and 901 moves to 1, 1800/1801 split ranges 1 and
// 2, and 3600/3601 split ranges 2 and 3.
TEST_F(HeadLinkTest, RangeFieldIsTheSmallestRangeHoldingTheCurrentWithHeadroom) {
  const std::pair<int, char> cases[] = {{0, '0'},    {900, '0'},  {901, '1'},  {1800, '1'},
                                        {1801, '2'}, {3600, '2'}, {3601, '3'}, {8000, '3'}};
  for (const auto& [currentX10, range] : cases) {
    const std::string echo = ask("P" + std::to_string(currentX10) + ",100,100,1500;G;");
    ASSERT_GE(echo.size(), 4u);
    EXPECT_EQ(echo[echo.size() - 4], range) << echo;
  }
}

TEST_F(HeadLinkTest, RefusedCommandsAnswerTheirCodeAndKeepTheParameters) {
  // Sets a non-default second field of 200 first, so the final G; shows that no refused command
  // below overwrote it.
  terminal_->write("P125,200,100,1500;");
  const std::string before = ask("G;");
  struct Case {
    const char* command;
    const char* reply;
  };
  // E1 current above 8000. E2 duration outside 100 to 5000. E3 five-field rise of 0 or above 5000.
  // E4 the field before the gate voltage at 0 or above 1000. E5 gate above 2000. E6 wrong field
  // count, sign, inner blank, empty or trailing field, or too many digits. E7 an unknown or
  // lower-case letter, or one with extra text.
  const Case cases[] = {
      {"P8001,100,100,1500;", "E1#"},
      {"P100,99,100,1500;", "E2#"},
      {"P100,5001,100,1500;", "E2#"},
      {"P100,100,0,100,1500;", "E3#"},
      {"P100,100,5001,100,1500;", "E3#"},
      {"P100,100,0,1500;", "E4#"},
      {"P100,100,1001,1500;", "E4#"},
      {"P100,100,100,2001;", "E5#"},
      {"P;", "E6#"},
      {"P1,2,3;", "E6#"},
      {"P1,2,3,4,5,6;", "E6#"},
      {"P-1,100,100,1500;", "E6#"},
      {"P1 00,100,100,1500;", "E6#"},
      {"P100,,100,1500;", "E6#"},
      {"P100,100,100,1500,;", "E6#"},
      {"P1234567,100,100,1500;", "E6#"},
      {"X;", "E7#"},
      {"v;", "E7#"},
      {"GG;", "E7#"},
      {"S1;", "E7#"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ask(c.command), c.reply) << c.command;
  }
  EXPECT_EQ(ask("G;"), before);
}

TEST_F(HeadLinkTest, CommandsMayArriveInPiecesOrSeveralAtOnce) {
  // Splits are placed inside numbers and between ';' and the next command letter, with 5 ms gaps
  // so the pieces arrive as separate reads.
  for (const char* piece : {"P12", "5,100,1", "00,15", "00;G", ";"}) {
    terminal_->write(piece);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(terminal_->readReplies(), "G:125,100,100,1500,0,0#");
  // "S" fires without a reply.
  EXPECT_EQ(ask("S;V;"), "KT480 SIM V1.0#");
  EXPECT_NE(bench_->request("STATE").find(" pulses=1"), std::string::npos);
  // Blanks and line ends around commands and empty commands are ignored.
  EXPECT_EQ(ask(" ;\r\nV;\r\nG; ;", 2), "KT480 SIM V1.0#G:125,100,100,1500,0,0#");
}

TEST_F(HeadLinkTest, OverlongCommandIsRefusedOnceAndSkipped) {
  // 200 letters exceed the command buffer: one E8 is sent, and the bytes up to ';' are dropped so
  // the following V; still answers.
  EXPECT_EQ(ask(std::string(200, 'P') + ";V;", 2), "E8#KT480 SIM V1.0#");
}

TEST_F(HeadLinkTest, GarbageNeitherCrashesNorStallsTheBench) {
  // A fixed seed makes the 40 chunks of 1000 random bytes the same on every run. readFor(1) drains
  // replies between chunks.
  std::mt19937 random(480);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int chunk = 0; chunk < 40; ++chunk) {
    std::string garbage(1000, '\0');
    std::generate(garbage.begin(), garbage.end(), [&] { return static_cast<char>(byte(random)); });
    terminal_->write(garbage);
    terminal_->readFor(1);
  }
  // Ends whatever command the garbage left open; the replies to the garbage come first.
  terminal_->write(";V;");
  std::string replies;
  // The garbage produces an unknown number of error replies. The loop reads one reply at a time,
  // with up to 5 s each, until the version reply appears or nothing more arrives.
  for (int i = 0; i < 1000 && replies.find("KT480 SIM V1.0#") == std::string::npos; ++i) {
    const std::string more = terminal_->readReplies(1, 5000);
    if (more.empty()) {
      break;
    }
    replies += more;
  }
  EXPECT_TRUE(replies.ends_with("KT480 SIM V1.0#"))
      << replies.substr(replies.size() > 40 ? replies.size() - 40 : 0);
  EXPECT_TRUE(bench_->isRunning());
}

TEST_F(HeadLinkTest, FaultSwitchesChangeTheEcho) {
  struct Case {
    const char* key;
    const char* value;
    const char* reply;
  };
  // Each row is checked alone after resetFaults. crlf appends "\r\n" after the '#', which
  // askWithTail picks up. echo-current adds to the echoed current and clamps at 0, so -200 on 125
  // shows 0. echo-range replaces the range digit even with 7.
  const Case cases[] = {
      {"crlf", "1", "G:125,100,100,1500,0,0#\r\n"},
      {"echo-error", "4", "E4#"},
      {"echo-current", "10", "G:135,100,100,1500,0,0#"},
      {"echo-current", "-200", "G:0,100,100,1500,0,0#"},
      {"echo-range", "3", "G:125,100,100,1500,3,0#"},
      {"echo-range", "7", "G:125,100,100,1500,7,0#"},
  };
  terminal_->write("P125,100,100,1500;");
  for (const Case& c : cases) {
    ASSERT_TRUE(bench_->resetFaults());
    ASSERT_TRUE(bench_->setFault(c.key, c.value));
    EXPECT_EQ(askWithTail("G;"), c.reply) << c.key;
  }
  ASSERT_TRUE(bench_->resetFaults());
  EXPECT_EQ(ask("G;"), "G:125,100,100,1500,0,0#");
}

TEST_F(HeadLinkTest, AnotherRangeInTheEchoLeavesTheHeadsRangeAlone) {
  ASSERT_TRUE(bench_->setFault("echo-range", "3"));
  ask("P125,100,100,1500;G;");
  EXPECT_NE(bench_->request("STATE").find(" range=0 "), std::string::npos);
}

// The reply must take at least 200 ms and arrive in at least two reads, the first without the '#'
// terminator.
TEST_F(HeadLinkTest, SplitRepliesArriveInDelayedPieces) {
  ASSERT_TRUE(bench_->setFault("split", "3"));
  ASSERT_TRUE(bench_->setFault("split-delay", "100"));
  const auto sent = std::chrono::steady_clock::now();
  terminal_->write("G;");
  std::vector<std::string> pieces;
  std::string reply;
  while (reply.find('#') == std::string::npos) {
    const std::vector<std::string> arrived = terminal_->readPieces(3000, 1);
    if (arrived.empty()) {
      break;
    }
    pieces.push_back(arrived.front());
    reply += arrived.front();
  }
  EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(200));
  EXPECT_EQ(reply, "G:100,100,100,1500,0,0#");
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_EQ(pieces.front().find('#'), std::string::npos);
}

TEST_F(HeadLinkTest, StrayBytesPrecedeTheReplyWithoutFramingCharacters) {
  ASSERT_TRUE(bench_->setFault("garbage", "40"));
  const std::string reply = ask("G;");
  const std::string echo = "G:100,100,100,1500,0,0#";
  // Exactly 40 stray bytes come first, none of them '#', 'E', 'G' or their lower-case forms, so a
  // reader looking for a reply start cannot be misled.
  ASSERT_EQ(reply.size(), 40 + echo.size());
  EXPECT_EQ(reply.substr(40), echo);
  EXPECT_EQ(reply.substr(0, 40).find_first_of("#EGeg"), std::string::npos);
}

TEST_F(HeadLinkTest, MutedEchoLeavesOtherRepliesAlone) {
  // Only the G echo is suppressed: 300 ms of silence after G;, and V; still answers.
  ASSERT_TRUE(bench_->setFault("mute-echo", "1"));
  terminal_->write("G;");
  EXPECT_EQ(terminal_->readFor(300), "");
  EXPECT_EQ(ask("V;"), "KT480 SIM V1.0#");
}

// A split of 0 and an unknown switch are refused. A FAULT request with one bad value is refused
// whole: crlf=1 in the same request is not applied, so the echo still has no line end.
TEST_F(HeadLinkTest, InvalidFaultRequestsChangeNothing) {
  EXPECT_FALSE(bench_->setFault("split", "0"));
  EXPECT_FALSE(bench_->setFault("no-such-switch", "1"));
  EXPECT_EQ(bench_->request("FAULT crlf=1 echo-error=x").rfind("ERROR", 0), 0u);
  EXPECT_EQ(askWithTail("G;"), "G:100,100,100,1500,0,0#");
}

TEST_F(HeadLinkTest, FaultSwitchesFromTheCommandLineHoldFromTheStart) {
  VirtualBench::Options options;
  options.faults = {"crlf=1", "echo-current=5"};
  open(options);
  EXPECT_EQ(askWithTail("G;"), "G:105,100,100,1500,0,0#\r\n");
}

}  // namespace
