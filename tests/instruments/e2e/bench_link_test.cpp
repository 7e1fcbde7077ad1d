// The instrument links against the virtual bench: the real driver library (libhs4sim.so) and the
// real serial link to the simulated head, one shot end to end.

#include "fixture/virtual_bench.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "instruments/fake_link_owner.h"
#include "instruments/hs4_binding.h"
#include "instruments/shot_record.h"
#include "instruments/tracer_link.h"
#include "model/device_model.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Full scale of the current channel per range the head reports (ADC_A rows 00 ... 03).
constexpr double kCurrentFullScale[kCurrentRangeCount] = {100.0, 200.0, 400.0, 800.0};

// What must happen is given time to spare: the suite also runs under the sanitizers on a busy
// machine. What must not happen is watched for as long as it would take when it did.
constexpr int kSureMs = 20000;
constexpr int kAbsentMs = 3000;

bool waitUntil(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > milliseconds) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// The program's instrument side, wired to a bench of its own: the configuration names the
// bench's port and oscilloscope library, the channels carry the default calibration of the
// 20 V voltage range, and the link reports to a stand-in for the main window.
class BenchLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bench.start()) << bench.error();
    bench.useInThisProcess();
    Env().DebugModus = true;
    IniWriteString(QStringLiteral("Programm"), QStringLiteral("Handyscope_dll"),
                   QString::fromStdString(VirtualBench::libraryPath()));
    IniWriteString(QStringLiteral("COMPort"), QStringLiteral("Port"),
                   QString::fromStdString(bench.portPath()));
    link.ReadSettings();
    link.setTraceSink([this](const QString& text) { traced << text; });
    link.setErrorReporter([this](const QString& text) { owner.events << "error " + text; });
    owner.link = &link;
    binding.setReporters([this](const QString& text, bool) { scopeMessages << text; },
                         [](const QString&) {});
    binding.Channels[ChannelVoltage].FullScale = 20.0;
    binding.Channels[ChannelVoltage].Sensitivity = 20.0;
    binding.Channels[ChannelGate].FullScale = 20.0;
  }
  void TearDown() override {
    binding.CloseHS4();
    link.ClosePort();
  }

  void sendPulse(qint32 currentX10, qint32 gateX100) {
    owner.commandedX10 = currentX10;
    link.SendParameterCommand({currentX10, kDurationUs, 10, 100, gateX100});
  }

  // "G", wait for the echo, arm the scope for the reported range, "S", as the shot sequence does.
  bool askForEcho(int milliseconds = kSureMs) {
    link.ClearReplyReceived();
    link.SendCommand(QStringLiteral("G"));
    return waitUntil([this] { return link.ReplyReceived(); }, milliseconds);
  }
  bool fire(int milliseconds = kSureMs) {
    binding.Channels[ChannelCurrent].FullScale = kCurrentFullScale[owner.range];
    if (!binding.SetupHS4()) {
      return false;
    }
    link.SendCommand(QStringLiteral("S"));
    return waitUntil([this] { return binding.StateHS4() == 3; }, milliseconds);
  }
  bool readShot() {
    binding.SetMeasuringWindow(kDurationUs);
    link.SetReadout(true);
    const bool result = binding.ReadShot(shot);
    link.SetReadout(false);
    return result;
  }

  static constexpr qint32 kDurationUs = 200;

  VirtualBench bench;
  TempProgramFolder folder;
  HS4Binding binding;
  FakeLinkOwner owner;
  TracerLink link{owner};
  QStringList traced;
  TSchuss shot;
  QStringList scopeMessages;
};

TEST_F(BenchLinkTest, OneShotGivesTheCommandedCurrentAndTheDeviceVoltage) {
  ASSERT_TRUE(binding.OpenHS4());
  EXPECT_TRUE(scopeMessages.isEmpty());
  EXPECT_NE(binding.SerialNumber, 0u);
  ASSERT_TRUE(link.OpenPort());
  EXPECT_EQ(binding.StateHS4(), 1);

  sendPulse(1000, 1500);  // 100 A at 15 V
  ASSERT_TRUE(askForEcho());
  EXPECT_EQ(owner.range, 1);  // 100 A with headroom: the 200 A range
  ASSERT_TRUE(fire());
  ASSERT_TRUE(readShot());

  const kt480sim::DeviceModel device(kt480sim::DefaultDeviceParameters(kt480sim::DeviceKind::Igbt));
  const kt480sim::OperatingPoint expected = device.operatingPoint(100.0, 15.0, 0.0);
  EXPECT_NEAR(shot.KStrom, 100.0, 1.0);
  EXPECT_NEAR(shot.KSpannung, expected.voltageV, 0.03 * expected.voltageV);
  EXPECT_NEAR(shot.KGate, 15.0, 0.3);
  EXPECT_FALSE(shot.OverflowStrom);
  EXPECT_FALSE(shot.OverflowSpannung);
  EXPECT_EQ(shot.Anzahl, binding.RecordLength);
  EXPECT_GT(shot.ZeitWerte[shot.KIndex], 0.19);
  EXPECT_LT(shot.ZeitWerte[shot.KIndex], 0.2);

  // The scope holds its record; the binding does not offer it a second time.
  EXPECT_EQ(binding.StateHS4(), 1);
  EXPECT_FALSE(readShot());
}

TEST_F(BenchLinkTest, TheHeadsCurrentRangeFollowsTheLoadCurrent) {
  ASSERT_TRUE(binding.OpenHS4());
  for (const qint32 currentX10 : {500, 3000}) {
    sendPulse(currentX10, 2000);
    ASSERT_TRUE(askForEcho());
    ASSERT_TRUE(fire());
    ASSERT_TRUE(readShot());
    EXPECT_NEAR(shot.KStrom, currentX10 / 10.0, currentX10 / 100.0) << owner.range;
  }
  EXPECT_EQ(owner.range, 2);
  EXPECT_TRUE(owner.events.contains(QStringLiteral("range 0")));
}

TEST_F(BenchLinkTest, FragmentedRepliesWithLineEndsAndStrayBytesStillEndTheWait) {
  ASSERT_TRUE(link.OpenPort());
  ASSERT_TRUE(bench.setFault("split", "4"));
  ASSERT_TRUE(bench.setFault("crlf", "1"));
  ASSERT_TRUE(bench.setFault("garbage", "5"));
  sendPulse(1250, 1500);
  ASSERT_TRUE(askForEcho());
  EXPECT_TRUE(owner.events.contains(QStringLiteral("fields 200 100 15 125")));
  // The echo arrived in pieces, each traced as it came.
  EXPECT_GE(traced.filter(QStringLiteral("<- ")).size(), 4);
  waitUntil([this] { return link.RxBuffer() == QStringLiteral("\r\n"); }, kSureMs);
  EXPECT_EQ(link.RxBuffer(), QStringLiteral("\r\n"));
}

TEST_F(BenchLinkTest, ErrorRepliesAreShownAndTheWaitGoesOn) {
  IniWriteString(QStringLiteral("Fehlercodes"), QStringLiteral("E3"),
                 QStringLiteral("Anstiegszeit unzulässig"));
  link.ReadSettings();
  ASSERT_TRUE(link.OpenPort());
  ASSERT_TRUE(bench.setFault("echo-error", "3"));
  EXPECT_FALSE(askForEcho(kAbsentMs));
  EXPECT_TRUE(owner.events.contains(QStringLiteral("error Anstiegszeit unzulässig")));

  // A command the head refuses: a gate voltage above 20 V.
  ASSERT_TRUE(bench.resetFaults());
  owner.events.clear();
  sendPulse(1000, 2500);
  waitUntil([this] { return !owner.events.isEmpty(); }, kSureMs);
  EXPECT_EQ(owner.events, QStringList({"error Fehlertext_5"}));
}

TEST_F(BenchLinkTest, AnEchoOfAnotherCurrentEndsAnAutomaticSeries) {
  ASSERT_TRUE(link.OpenPort());
  ASSERT_TRUE(bench.setFault("echo-current", "10"));
  owner.mode = 1;
  sendPulse(1000, 1500);
  ASSERT_TRUE(askForEcho());
  EXPECT_EQ(owner.mode, 0);
  EXPECT_EQ(owner.events.first(), QStringLiteral("manual"));
}

TEST_F(BenchLinkTest, AnEchoWithARangeOutsideTheTableIsIgnored) {
  ASSERT_TRUE(link.OpenPort());
  ASSERT_TRUE(bench.setFault("echo-range", "7"));
  EXPECT_FALSE(askForEcho(kAbsentMs));
  EXPECT_EQ(owner.range, 2);
  EXPECT_FALSE(traced.filter(QStringLiteral("ignoriert")).isEmpty());
}

TEST_F(BenchLinkTest, AScopeThatNeverTriggersStaysArmed) {
  ASSERT_TRUE(binding.OpenHS4());
  ASSERT_TRUE(bench.setFault("no-trigger", "1"));
  sendPulse(1000, 1500);
  ASSERT_TRUE(askForEcho());
  EXPECT_FALSE(fire(kAbsentMs));
  EXPECT_EQ(binding.StateHS4(), 2);
  EXPECT_FALSE(readShot());
}

TEST_F(BenchLinkTest, AMissingBenchLeavesBothInstrumentsOffline) {
  bench.stop();
  EXPECT_FALSE(binding.OpenHS4());
  EXPECT_EQ(scopeMessages, QStringList({"Kein HS4 gefunden."}));
  EXPECT_EQ(binding.StateHS4(), 0);
  EXPECT_FALSE(link.OpenPort());
  link.SendCommand(QStringLiteral("G"));
  EXPECT_EQ(traced, QStringList({"Open Error", "Open Error"}));
}

TEST_F(BenchLinkTest, AHeadThatGoesAwayIsReopenedByTheNextCommand) {
  ASSERT_TRUE(link.OpenPort());
  bench.stop();
  EXPECT_TRUE(waitUntil([this] { return !link.IsOpen(); }, kSureMs));
  ASSERT_TRUE(bench.start()) << bench.error();
  link.SendCommand(QStringLiteral("G"));
  EXPECT_TRUE(link.IsOpen());
  EXPECT_TRUE(waitUntil([this] { return link.ReplyReceived(); }, kSureMs));
}

}  // namespace
