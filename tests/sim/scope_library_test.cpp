// The oscilloscope library, loaded with dlopen and called as the program calls it.
#include "scope_library.h"

#include "fixture/virtual_bench.h"
#include "serial_terminal.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using Clock = std::chrono::steady_clock;

TEST(ScopeLibraryTest, ExportsEveryEntryPointByName) {
  ScopeLibrary& scope = ScopeLibrary::instance();
  ASSERT_TRUE(scope.loaded()) << scope.error();
  // The library must export all 69 listed names. Two of them, ExitInstrument and GetPostSamples,
  // are expected to report kHs4NotSupported. The 4711 sentinel must come back unchanged, showing
  // that no output was written.
  EXPECT_EQ(HS4EntryPointNames.size(), 69u);
  for (const char* name : HS4EntryPointNames) {
    EXPECT_NE(scope.resolve(name), nullptr) << name;
  }
  // Entry points without function say so and touch nothing.
  std::uint32_t untouched = 4711;
  EXPECT_EQ(scope.ExitInstrument(), kHs4NotSupported);
  EXPECT_EQ(scope.GetPostSamples(&untouched), kHs4NotSupported);
  EXPECT_EQ(untouched, 4711u);
}

TEST(ScopeLibraryTest, WithoutBenchNoInstrumentIsFound) {
  ScopeLibrary& scope = ScopeLibrary::instance();
  ASSERT_TRUE(scope.loaded()) << scope.error();
  // setenv changes the environment of the whole test process, and the variable stays set after
  // this test.
  setenv("HS4SIM_SOCKET", "/nonexistent/kt480-hs4sim.sock", 1);
  EXPECT_EQ(scope.InitInstrument(0), kHs4NoInstrument);
  EXPECT_NE(scope.ADC_Start(), 0);
  EXPECT_EQ(scope.ADC_Running(), 0);
  EXPECT_EQ(scope.ADC_Ready(), 0);
}

TEST(ScopeLibraryTest, RequestsMoveToWhatTheInstrumentOffers) {
  ScopeLibrary& scope = ScopeLibrary::instance();
  ASSERT_TRUE(scope.loaded()) << scope.error();
  EXPECT_EQ(scope.GetMaxSampleFrequency(), 50000000u);
  // Requests snap to offered values: anything over 50 MHz becomes 50 MHz, 30 MHz drops to 25 MHz,
  // and 999 Hz or 0 rise to 1000 Hz. Sensitivities move up to the next range (3 V to 4 V, 0.1 V to
  // 0.2 V) or down to the top one (100 V to 80 V).
  const std::pair<std::uint32_t, std::uint32_t> rates[] = {
      {60000000, 50000000}, {50000000, 50000000}, {30000000, 25000000},
      {1000000, 1000000},   {999, 1000},          {0, 1000}};
  for (auto [requested, offered] : rates) {
    std::uint32_t rate = requested;
    EXPECT_EQ(scope.SetSampleFrequency(&rate), 0);
    EXPECT_EQ(rate, offered) << requested;
    EXPECT_EQ(scope.GetSampleFrequency(), offered);
  }
  const std::pair<double, double> sensitivities[] = {{2.0, 2.0},   {3.0, 4.0}, {8.0, 8.0},
                                                     {20.0, 20.0}, {0.1, 0.2}, {100.0, 80.0}};
  for (auto [requested, offered] : sensitivities) {
    double sensitivity = requested;
    EXPECT_EQ(scope.SetSensitivity(1, &sensitivity), 0);
    EXPECT_DOUBLE_EQ(sensitivity, offered) << requested;
  }
  // Resolutions move down to 12 or 16 bits, or up to the 8-bit minimum. Record lengths are capped
  // at 524288 and raised to at least 1.
  const std::pair<int, int> resolutions[] = {{12, 12}, {13, 12}, {16, 16}, {24, 16}, {4, 8}};
  for (auto [requested, offered] : resolutions) {
    std::uint8_t bits = 0;
    scope.SetResolution(static_cast<std::uint8_t>(requested));
    EXPECT_EQ(scope.GetResolution(&bits), 0);
    EXPECT_EQ(bits, offered) << requested;
  }
  const std::pair<std::uint32_t, std::uint32_t> lengths[] = {
      {300000, 300000}, {600000, 524288}, {0, 1}};
  for (auto [requested, offered] : lengths) {
    scope.SetRecordLength(requested);
    EXPECT_EQ(scope.GetRecordLength(), offered) << requested;
  }
  double sensitivity = 8.0;
  EXPECT_EQ(scope.SetSensitivity(0, &sensitivity), kHs4InvalidArgument);
  EXPECT_EQ(scope.SetSensitivity(4, &sensitivity), kHs4InvalidArgument);
  EXPECT_EQ(scope.SetSensitivity(1, nullptr), kHs4InvalidArgument);
}

class ScopeAcquisitionTest : public ::testing::Test {
 protected:
  // Each test gets its own bench and points the shared library at it before InitInstrument. The P
  // command gives every later S; a defined pulse to fire.
  void SetUp() override {
    ASSERT_TRUE(scope_.loaded()) << scope_.error();
    ASSERT_TRUE(bench_.start()) << bench_.error();
    bench_.useInThisProcess();
    ASSERT_EQ(scope_.InitInstrument(0), 0);
    terminal_ = std::make_unique<SerialTerminal>(bench_.portPath());
    ASSERT_TRUE(terminal_->isOpen());
    terminal_->write("P2000,1000,20,100,1500;");
  }

  void fire() { terminal_->write("S;"); }

  ScopeLibrary& scope_ = ScopeLibrary::instance();
  VirtualBench bench_;
  std::unique_ptr<SerialTerminal> terminal_;
};

TEST_F(ScopeAcquisitionTest, InstrumentIdentityIsFilledIn) {
  std::uint32_t serial = 0;
  std::uint32_t date = 0;
  EXPECT_EQ(scope_.GetSerialNumber(&serial), 0);
  EXPECT_EQ(scope_.GetCalibrationDate(&date), 0);
  EXPECT_NE(serial, 0u);
  // The date is packed with the day in the low byte, the month in the next byte and the year in
  // the upper 16 bits.
  EXPECT_GE(date & 0xff, 1u);  // day
  EXPECT_LE(date & 0xff, 31u);
  EXPECT_GE((date >> 8) & 0xff, 1u);  // month
  EXPECT_LE((date >> 8) & 0xff, 12u);
  EXPECT_GE(date >> 16, 2000u);  // year
  unsigned char buffer[160];
  EXPECT_EQ(scope_.GetAvailableResolutions(buffer), 0);
  EXPECT_EQ(scope_.GetAvailableSensitivities(buffer), 0);
}

TEST_F(ScopeAcquisitionTest, RecordBecomesReadyNotBeforeItsRealDuration) {
  scope_.ADC_Abort();
  EXPECT_EQ(scope_.ADC_Running(), 0);
  EXPECT_EQ(scope_.ADC_Ready(), 0);
  // 300 000 samples at 5 MHz: the record takes 60 ms.
  ScopeRequest request;
  // 50 ms at 200 ns per sample is 250 000 samples; 25 000 pre-samples on each side make the 300
  // 000 checked below.
  request.sampleRateHz = 5000000;
  request.sampleTimeNs = 50000000;
  const ArmedScope armed = SetupLikeProgram(scope_, request);
  ASSERT_EQ(armed.startStatus, 0);
  ASSERT_EQ(armed.recordLength, 300000u);
  EXPECT_EQ(scope_.ADC_Running(), 1);
  EXPECT_EQ(scope_.ADC_Ready(), 0);

  const auto fired = Clock::now();
  fire();
  ASSERT_TRUE(WaitUntilReady(scope_));
  EXPECT_GE(Clock::now() - fired, std::chrono::milliseconds(60));
  // Running stays 1 after the record is ready; only ADC_Abort clears it.
  EXPECT_EQ(scope_.ADC_Running(), 1);

  // The record stays readable, channel by channel, as often as asked.
  const auto first = ReadChannels(scope_, armed.recordLength);
  const auto again = ReadChannels(scope_, armed.recordLength);
  EXPECT_EQ(first, again);
  EXPECT_EQ(scope_.ADC_Ready(), 1);

  EXPECT_EQ(scope_.ADC_Abort(), 0);
  EXPECT_EQ(scope_.ADC_Running(), 0);
  EXPECT_EQ(scope_.ADC_Ready(), 0);
  std::vector<std::uint16_t> buffer(armed.recordLength, 7);
  // After the abort no data is copied: the buffer still holds its fill value of 7.
  EXPECT_EQ(scope_.ADC_GetDataCh(1, buffer.data()), kHs4NotReady);
  EXPECT_EQ(buffer.front(), 7);
}

TEST_F(ScopeAcquisitionTest, ArmingAgainDiscardsTheEarlierRecord) {
  const ArmedScope armed = SetupLikeProgram(scope_, ScopeRequest{});
  fire();
  ASSERT_TRUE(WaitUntilReady(scope_));
  ASSERT_EQ(SetupLikeProgram(scope_, ScopeRequest{}).startStatus, 0);
  // The 50 ms pause lets a leftover record show up, but the re-armed scope must stay running and
  // not ready until fired again.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(scope_.ADC_Running(), 1);
  EXPECT_EQ(scope_.ADC_Ready(), 0);
  fire();
  EXPECT_TRUE(WaitUntilReady(scope_));
  std::vector<std::uint16_t> buffer(armed.recordLength);
  // Channels 0 and 4 are outside 1 to 3, and a null buffer is refused the same way.
  EXPECT_EQ(scope_.ADC_GetDataCh(0, buffer.data()), kHs4InvalidArgument);
  EXPECT_EQ(scope_.ADC_GetDataCh(4, buffer.data()), kHs4InvalidArgument);
  EXPECT_EQ(scope_.ADC_GetDataCh(2, nullptr), kHs4InvalidArgument);
}

TEST_F(ScopeAcquisitionTest, ScopeThatNeverTriggersKeepsWaiting) {
  ASSERT_TRUE(bench_.setFault("no-trigger", "1"));
  ASSERT_EQ(SetupLikeProgram(scope_, ScopeRequest{}).startStatus, 0);
  fire();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(scope_.ADC_Running(), 1);
  EXPECT_EQ(scope_.ADC_Ready(), 0);
}

TEST_F(ScopeAcquisitionTest, SamePulsesAfterTheSameSeedGiveTheSameSamples) {
  auto shoot = [&] {
    const ArmedScope armed = SetupLikeProgram(scope_, ScopeRequest{});
    fire();
    EXPECT_TRUE(WaitUntilReady(scope_));
    return ReadChannels(scope_, armed.recordLength);
  };
  // Reseeding to 42 must replay the same two records in order. The two shots after one seed must
  // differ from each other.
  ASSERT_TRUE(bench_.reseed(42));
  const auto first = shoot();
  const auto second = shoot();
  ASSERT_TRUE(bench_.reseed(42));
  EXPECT_EQ(shoot(), first);
  EXPECT_EQ(shoot(), second);
  EXPECT_NE(first, second);
}

TEST_F(ScopeAcquisitionTest, LostBenchRefusesToArm) {
  // Once the bench is stopped, both arming and a new InitInstrument fail.
  bench_.stop();
  EXPECT_NE(scope_.ADC_Start(), 0);
  EXPECT_EQ(scope_.InitInstrument(0), kHs4NoInstrument);
}

}  // namespace
