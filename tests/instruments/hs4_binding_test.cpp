/*
 * Tests HS4Binding against a RecordingDriver that logs every driver call into a FakeScope, so each
 * test can check the exact call order, the values the binding derives and the messages it reports.
 * The fixture injects a driver factory that records the library path it was asked for and returns
 * either the recording driver or nothing, which makes the library look missing. Reporter callbacks
 * collect each message with its error and persistent flags; one test uses the global instrument
 * hooks instead. Most tests open the binding, arm it with SetupHS4 and then set the scope's
 * running and ready flags before reading a shot.
 */
#include "instruments/hs4_binding.h"

#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "instruments/instrument_hooks.h"
#include "instruments/shot_record.h"
#include "recording_driver.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One reported text; info messages are stored with error and persistent both false.
struct Message {
  QString text;
  bool error;
  bool persistent;
};

// A binding whose library is the recording stand-in (or none at all), with its messages kept.
class BindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first reporter takes errors with their persistent flag, the second takes info texts.
    binding.setReporters(
        [this](const QString& text, bool persistent) {
          messages.push_back({text, true, persistent});
        },
        [this](const QString& text) {
          messages.push_back({text, false, false});
        });
  }

  bool open() {
    const bool result = binding.OpenHS4();
    // Drops the calls made while opening, so a test's expected list starts with what follows the
    // open.
    scope.calls.clear();
    return result;
  }

  // Arms the scope and lets it report a finished record.
  void armAndTrigger() {
    // Arming records the record length the fake later uses to fill the channel buffers.
    ASSERT_TRUE(binding.SetupHS4());
    // Running and ready together are what StateHS4 reports as 3 and what ReadShot needs.
    scope.running = 1;
    scope.ready = 1;
  }

  // Declared before the binding so it is constructed first and destroyed last.
  TempProgramFolder folder;
  FakeScope scope;
  bool libraryFound = true;
  QString libraryPath;
  // The factory is only called when opening; it stores the path it got so tests can compare it
  // with the configuration.
  HS4Binding binding{[this](const QString& path) -> std::unique_ptr<HS4Driver> {
    libraryPath = path;
    return libraryFound ? std::make_unique<RecordingDriver>(scope) : nullptr;
  }};
  std::vector<Message> messages;
};

TEST_F(BindingTest, OpeningInitialisesTheInstrumentAndBindsTheLibrary) {
  // The library path comes from this configuration key and is handed unchanged to the factory.
  IniWriteString(QStringLiteral("Programm"), QStringLiteral("Handyscope_dll"),
                 QStringLiteral("/opt/scope/libhs4.so"));
  scope.serialNumber = 27345;
  // Year in the upper 16 bits, month in the next byte, day in the lowest, which the debug message
  // below prints as 3.11.2021.
  scope.calibrationDate = (2021u << 16) | (11u << 8) | 3u;
  EXPECT_TRUE(binding.OpenHS4());
  EXPECT_EQ(libraryPath, QStringLiteral("/opt/scope/libhs4.so"));
  // Identification is read before BindHS4; configuration and mode are set only after binding.
  EXPECT_EQ(scope.calls, QStringList({"InitInstrument(0)", "GetCalibrationDate", "GetSerialNumber",
                                      "BindHS4", "SetInstrumentConfig(0)", "SetMeasureMode(7)",
                                      "GetAvailableResolutions", "GetAvailableSensitivities"}));
  EXPECT_TRUE(binding.HS4Present());
  EXPECT_EQ(binding.SerialNumber, 27345u);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(binding.StateHS4(), 1);

  // In debug mode a successful open also reports serial number and calibration date as an info
  // message.
  Env().DebugModus = true;
  EXPECT_TRUE(binding.OpenHS4());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("HS4 sn: 27345 Cal.date: 3.11.2021"));
  EXPECT_FALSE(messages[0].error);
}

TEST_F(BindingTest, MissingLibraryIsReportedOnceAndLeavesTheScopeOffline) {
  libraryFound = false;
  EXPECT_FALSE(binding.OpenHS4());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].error);
  EXPECT_TRUE(messages[0].persistent);
  // The persistent error names the path that was tried.
  EXPECT_TRUE(messages[0].text.startsWith(libraryPath));
  EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral(" nicht gefunden")));
  EXPECT_FALSE(libraryPath.isEmpty());
  // The default is written back to the configuration.
  EXPECT_EQ(IniReadString(QStringLiteral("PROGRAMM"), QStringLiteral("Handyscope_dll"), {}),
            libraryPath);

  EXPECT_EQ(binding.StateHS4(), 0);
  EXPECT_FALSE(binding.SetupHS4());
  TSchuss shot;
  EXPECT_FALSE(binding.ReadShot(shot));
  // Setting up, reading and asking for the state of an offline scope add exactly one more,
  // non-persistent, message between them.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].text, QStringLiteral("Handyscope nicht gefunden"));
  EXPECT_FALSE(messages[1].persistent);
}

// The program's binding reports through the hooks the upper layer registers.
TEST(BindingHooksTest, MessagesReachTheRegisteredHooks) {
  TempProgramFolder folder;
  std::vector<Message> reported;
  // The binding below gets no reporters of its own, so its messages go to these global hooks.
  setInstrumentErrorHook([&reported](const QString& text, bool persistent) {
    reported.push_back({text, true, persistent});
  });
  setInstrumentInfoHook([&reported](const QString& text) {
    reported.push_back({text, false, false});
  });
  FakeScope scope;
  scope.initStatus = 1;
  // With status 1 the scope is not found; the next open with status 0 succeeds and, in debug mode,
  // informs.
  HS4Binding binding{[&scope](const QString&) { return std::make_unique<RecordingDriver>(scope); }};
  EXPECT_FALSE(binding.OpenHS4());
  scope.initStatus = 0;
  Env().DebugModus = true;
  EXPECT_TRUE(binding.OpenHS4());
  // The hooks capture the local vector by reference and are removed before it goes out of scope.
  setInstrumentErrorHook({});
  setInstrumentInfoHook({});
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].text, QStringLiteral("Kein HS4 gefunden."));
  EXPECT_TRUE(reported[0].error);
  EXPECT_TRUE(reported[0].persistent);
  EXPECT_TRUE(reported[1].text.startsWith(QStringLiteral("HS4 sn: ")));
  EXPECT_FALSE(reported[1].error);

  // Without hooks the texts go to the diagnostic output only.
  scope.initStatus = 1;
  // With the hooks removed the vector no longer grows; the open still fails.
  EXPECT_FALSE(binding.OpenHS4());
}

TEST_F(BindingTest, InitialisationStatusDecidesPresenceAndMessage) {
  struct Case {
    quint16 status;
    bool present;
    QString message;
  };
  const Case cases[] = {
      {0, true, {}}, {1, false, QStringLiteral("Kein HS4 gefunden.")}, {5, false, {}}};
  for (const Case& c : cases) {
    messages.clear();
    scope.initStatus = c.status;
    EXPECT_EQ(binding.OpenHS4(), c.present) << c.status;
    EXPECT_EQ(binding.StateHS4() != 0, c.present) << c.status;
    if (c.message.isEmpty()) {
      EXPECT_TRUE(messages.empty()) << c.status;
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].text, c.message);
      EXPECT_TRUE(messages[0].persistent);
    }
  }
}

TEST_F(BindingTest, ADriverFailureWhileOpeningGivesFalseWithoutMessage) {
  // The fake throws HS4Error on this call; the binding turns it into a false result and reports
  // nothing.
  scope.failingCall = QStringLiteral("SetMeasureMode");
  EXPECT_FALSE(binding.OpenHS4());
  EXPECT_TRUE(messages.empty());
}

TEST_F(BindingTest, SetupProgramsTheScopeInItsFixedOrder) {
  ASSERT_TRUE(open());
  // Channels are numbered from 0 here but from 1 in the driver calls, so this shows up as channel
  // 1.
  binding.Channels[0].Sensitivity = 20.0;
  binding.Channels[1].Coupling = 2;
  binding.Channels[2].DcLevel = 0;
  EXPECT_TRUE(binding.SetupHS4());
  // Untouched channels keep coupling 1, sensitivity 8 and DC level 1; the post-sample count is
  // zeroed before the record length is set and then set to 250 000 + 25 000.
  EXPECT_EQ(scope.calls, QStringList({"ADC_Abort",
                                      "SetTriggerSource(4)",
                                      "SetTriggerMode(0)",
                                      "SetAutoRanging(1,0)",
                                      "SetAutoRanging(2,0)",
                                      "SetAutoRanging(3,0)",
                                      "SetCoupling(1,1)",
                                      "SetCoupling(2,2)",
                                      "SetCoupling(3,1)",
                                      "SetSensitivity(1,20)",
                                      "SetSensitivity(2,8)",
                                      "SetSensitivity(3,8)",
                                      "SetDcLevel(1,1)",
                                      "SetDcLevel(2,1)",
                                      "SetDcLevel(3,0)",
                                      "GetMaxSampleFrequency",
                                      "SetSampleFrequency(50000000)",
                                      "GetSampleFrequency",
                                      "SetPostSamples(0)",
                                      "SetRecordLength(300000)",
                                      "SetPostSamples(275000)",
                                      "GetRecordLength",
                                      "SetResolution(12)",
                                      "GetResolution",
                                      "ADC_Start"}));
  // With the default settings the record is 250 000 samples plus 25 000 on each side, 300 000 in
  // all.
  EXPECT_EQ(binding.SampleCount, 250000);
  EXPECT_EQ(binding.PreSamples, 25000);
  EXPECT_EQ(binding.RecordLength, 300000);
}

TEST_F(BindingTest, SetupDerivesRateSampleCountAndRecordLength) {
  struct Case {
    quint32 rate, maxRate, acceptedRate, sampleTimeNs;
    qint32 triggerOffset;
    quint32 rateAfter;
    qint32 sampleCount, preSamples;
  };
  const Case cases[] = {
      // 25 000 samples with 10 % pre-trigger: 30 000 asked for, 27 500 after the trigger.
      {50000000, 50000000, 0, 500000, 10, 50000000, 25000, 2500},
      // Above the maximum: lowered to it.
      {100000000, 50000000, 0, 500000, 10, 50000000, 25000, 2500},
      // The scope picks its nearest rate; the time arithmetic follows it.
      {50000000, 50000000, 40000000, 500000, 10, 40000000, 20000, 2000},
      // Too long a record time is cut to 250 000 samples.
      {50000000, 50000000, 0, 10000000, 10, 50000000, 250000, 25000},
      // Halves round to even: 2.5 -> 2, 3.5 -> 4.
      {50000000, 50000000, 0, 500, 10, 50000000, 25, 2},
      {50000000, 50000000, 0, 700, 10, 50000000, 35, 4},
      // A pre-trigger share beyond the buffers is limited so the record fits them.
      {50000000, 50000000, 0, 10000000, 80, 50000000, 250000, 137145},
      {50000000, 50000000, 0, 500000, -20, 50000000, 25000, 0},
  };
  for (const Case& c : cases) {
    // The fixture's scope is reset in place because each driver the factory creates holds a
    // reference to this very object.
    FakeScope fresh;
    scope = fresh;
    scope.maxRate = c.maxRate;
    scope.acceptedRate = c.acceptedRate;
    ASSERT_TRUE(open());
    binding.Settings.Samplerate_Hz = c.rate;
    binding.Settings.SampleTime_ns = c.sampleTimeNs;
    binding.Settings.TriggerOffset = c.triggerOffset;
    EXPECT_TRUE(binding.SetupHS4());
    EXPECT_EQ(binding.Settings.Samplerate_Hz, c.rateAfter) << c.rate;
    EXPECT_EQ(binding.SampleCount, c.sampleCount) << c.sampleTimeNs;
    EXPECT_EQ(binding.PreSamples, c.preSamples) << c.triggerOffset;
    // The record length is the sample count plus two pre-trigger shares, e.g. 25 000 + 2 * 2500 =
    // 30 000.
    const qint32 length = c.sampleCount + 2 * c.preSamples;
    EXPECT_LE(length, RawBufferCapacity);
    EXPECT_TRUE(scope.calls.contains(QStringLiteral("SetRecordLength(%1)").arg(length)));
    EXPECT_TRUE(scope.calls.contains(
        QStringLiteral("SetPostSamples(%1)").arg(c.sampleCount + c.preSamples)));
    EXPECT_TRUE(scope.calls.contains(
        QStringLiteral("SetSampleFrequency(%1)").arg(std::min(c.rate, c.maxRate))));
    EXPECT_EQ(binding.RecordLength, length);
  }
}

TEST_F(BindingTest, SetupTakesOverTheResolutionInForceAndReportsArming) {
  // The scope keeps 14 bits whatever it is asked for, and the binding takes that value into its
  // settings.
  scope.resolutionInForce = 14;
  ASSERT_TRUE(open());
  EXPECT_TRUE(binding.SetupHS4());
  EXPECT_EQ(binding.Settings.ADCResolution, 14);

  // A non-zero status from ADC_Start makes setup fail.
  scope.startStatus = 3;
  EXPECT_FALSE(binding.SetupHS4());
  scope.startStatus = 0;
  scope.failingCall = QStringLiteral("SetCoupling");
  EXPECT_FALSE(binding.SetupHS4());
}

TEST_F(BindingTest, RecordLongerThanTheBuffersIsNeverArmedNorRead) {
  // The scope claims one sample more than the buffers hold.
  scope.reportedRecordLength = RawBufferCapacity + 1;
  ASSERT_TRUE(open());
  EXPECT_FALSE(binding.SetupHS4());
  // Setup gives up before arming.
  EXPECT_FALSE(scope.calls.contains(QStringLiteral("ADC_Start")));
  scope.running = 1;
  scope.ready = 1;
  TSchuss shot;
  EXPECT_FALSE(binding.ReadShot(shot));
  // Even a running, ready scope is not read after such a setup.
  EXPECT_FALSE(scope.calls.filter(QStringLiteral("ADC_GetDataCh")).size() > 0);
}

TEST_F(BindingTest, StateFollowsRunningAndReady) {
  ASSERT_TRUE(open());
  struct Case {
    quint16 running, ready;
    int state;
  };
  // Without running the state is 1; running alone gives 2; running and ready gives 3.
  for (const Case& c : {Case{0, 0, 1}, Case{0, 1, 1}, Case{1, 0, 2}, Case{1, 1, 3}}) {
    scope.running = c.running;
    scope.ready = c.ready;
    EXPECT_EQ(binding.StateHS4(), c.state) << c.running << c.ready;
  }
}

TEST_F(BindingTest, ARecordIsProcessedOnceUntilTheScopeIsArmedAgain) {
  ASSERT_TRUE(open());
  // At 50 MHz, 20 000 ns gives 1000 samples; 10 % pre-trigger adds 100 on each side, so the record
  // is 1200.
  binding.Settings.SampleTime_ns = 20000;  // 1000 samples, 100 before the trigger
  binding.SetMeasuringWindow(10);
  armAndTrigger();
  EXPECT_EQ(binding.StateHS4(), 3);

  scope.calls.clear();
  TSchuss shot;
  EXPECT_TRUE(binding.ReadShot(shot));
  // Reading checks running and ready again and then fetches channels 1 to 3 in order.
  EXPECT_EQ(scope.calls, QStringList({"ADC_Running", "ADC_Ready", "ADC_GetDataCh(1)",
                                      "ADC_GetDataCh(2)", "ADC_GetDataCh(3)"}));
  EXPECT_EQ(shot.Anzahl, 1200);
  // Channel 2, sample 0: 32768 + 200 raw, FullScale 200 over half the span.
  EXPECT_DOUBLE_EQ(shot.StromWerte[0], 200 * 200.0 * 2 / 65535);

  // The scope keeps reporting its finished record; the binding does not offer it again.
  EXPECT_EQ(binding.StateHS4(), 1);
  // A second read finds nothing new and fetches no data.
  EXPECT_FALSE(binding.ReadShot(shot));
  EXPECT_EQ(scope.calls.filter(QStringLiteral("ADC_GetDataCh")).size(), 3);

  // Arming again makes the waiting record available once more.
  ASSERT_TRUE(binding.SetupHS4());
  EXPECT_EQ(binding.StateHS4(), 3);
  EXPECT_TRUE(binding.ReadShot(shot));
}

TEST_F(BindingTest, ReadingNeedsARunningAndReadyScope) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(binding.SetupHS4());
  TSchuss shot;
  // A marker value that must survive the failed reads untouched.
  shot.KStrom = 7.0;
  scope.running = 1;
  // Running without ready is not enough.
  EXPECT_FALSE(binding.ReadShot(shot));
  scope.running = 0;
  // Ready without running is not enough either.
  scope.ready = 1;
  EXPECT_FALSE(binding.ReadShot(shot));
  EXPECT_EQ(shot.KStrom, 7.0);
  EXPECT_EQ(scope.calls.filter(QStringLiteral("ADC_GetDataCh")).size(), 0);
}

TEST_F(BindingTest, OversamplingZeroIsReadAsOneAndStaysOne) {
  ASSERT_TRUE(open());
  binding.Settings.SampleTime_ns = 20000;
  // An oversampling of 0 would otherwise divide the record; it is taken as 1 and stored back.
  binding.Settings.Oversampling = 0;
  armAndTrigger();
  TSchuss shot;
  binding.ReadShot(shot);
  EXPECT_EQ(binding.Settings.Oversampling, 1);
  // With oversampling 1 every raw sample becomes one shot value.
  EXPECT_EQ(shot.Anzahl, binding.RecordLength);
}

TEST_F(BindingTest, ADriverFailureWhileReadingGivesFalse) {
  ASSERT_TRUE(open());
  armAndTrigger();
  // The prefix match fails only the fetch of channel 2, after channel 1 was read.
  scope.failingCall = QStringLiteral("ADC_GetDataCh(2)");
  TSchuss shot;
  EXPECT_FALSE(binding.ReadShot(shot));
  EXPECT_TRUE(messages.empty());
}

TEST_F(BindingTest, ClosingStopsARunningAcquisition) {
  ASSERT_TRUE(open());
  // Only the abort is sent; the scope stays bound.
  binding.CloseHS4();
  EXPECT_EQ(scope.calls, QStringList({"ADC_Abort"}));
}

}  // namespace
