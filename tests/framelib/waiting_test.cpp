#include "framelib/waiting.h"

#include <QTimer>

#include <chrono>
#include <ctime>

#include <gtest/gtest.h>

#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of the calling thread alone: the sanitizers' and Qt's own threads do not count.
std::chrono::nanoseconds threadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

TEST(Waiting, DelayMsRunsTimerHandlersWithoutSpinning) {
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(10);
  const auto cpuBefore = threadCpuTime();
  const Clock::time_point start = Clock::now();
  DelayMs(500);
  const auto elapsed = Clock::now() - start;
  const auto cpu = threadCpuTime() - cpuBefore;
  EXPECT_GE(elapsed, std::chrono::milliseconds(500));
  EXPECT_GE(ticks, 5);
  // Waiting in the event loop costs this thread next to nothing (a few milliseconds for the
  // timer's ticks, more under the sanitizers); a busy loop costs whatever processor time the
  // machine gives it, normally most of the wait.
  EXPECT_LT(cpu, elapsed / 5);
}

TEST(Waiting, ShortWaitsLastAtLeastTheirTime) {
  const Clock::time_point start = Clock::now();
  WaitMicroseconds(300.0);
  EXPECT_GE(Clock::now() - start, std::chrono::microseconds(300));

  const Clock::time_point again = Clock::now();
  DelayMs(0);
  WaitMicroseconds(-5.0);
  // Both return at once; the bound only has to tell that from a real wait.
  EXPECT_LT(Clock::now() - again, std::chrono::milliseconds(1000));
}

TEST(Waiting, NestedWaitsInsideHandlersEndInTime) {
  bool innerDone = false;
  QTimer::singleShot(5, [&innerDone] {
    DelayMs(20);
    innerDone = true;
  });
  const Clock::time_point start = Clock::now();
  DelayMs(100);
  EXPECT_TRUE(innerDone);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100));
}

}  // namespace
