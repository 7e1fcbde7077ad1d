#include "framelib/waiting.h"

#include <QTimer>

#include <chrono>
#include <ctime>

#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;

TEST(Waiting, DelayMsRunsTimerHandlersWithoutSpinning) {
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(10);
  const std::clock_t cpuBefore = std::clock();
  const Clock::time_point start = Clock::now();
  DelayMs(300);
  const auto elapsed = Clock::now() - start;
  const double cpuMs = 1000.0 * double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  EXPECT_GE(elapsed, std::chrono::milliseconds(300));
  EXPECT_GE(ticks, 5);
  // Waiting in the event loop costs next to no processor time; a busy loop would cost 300 ms.
  EXPECT_LT(cpuMs, 150.0);
}

TEST(Waiting, ShortWaitsLastAtLeastTheirTime) {
  const Clock::time_point start = Clock::now();
  WaitMicroseconds(300.0);
  EXPECT_GE(Clock::now() - start, std::chrono::microseconds(300));

  const Clock::time_point again = Clock::now();
  DelayMs(0);
  WaitMicroseconds(-5.0);
  EXPECT_LT(Clock::now() - again, std::chrono::milliseconds(50));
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
