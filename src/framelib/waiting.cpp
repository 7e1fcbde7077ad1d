#include "framelib/waiting.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Below one millisecond a timer cannot help; the rest of the wait polls the event queue.
constexpr double kTimerResolutionUs = 1000.0;

}  // namespace

void WaitMicroseconds(double microseconds) {
  const Clock::time_point start = Clock::now();
  auto remaining = [&] {
    const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
    return microseconds - elapsed.count();
  };
  if (QCoreApplication::instance() == nullptr) {
    if (microseconds > 0) {
      std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(microseconds));
    }
    return;
  }
  for (double left = remaining(); left > 0; left = remaining()) {
    if (left >= kTimerResolutionUs) {
      // Sleeps in a nested event loop: timers, serial events and input run meanwhile.
      QEventLoop loop;
      QTimer::singleShot(static_cast<int>(left / 1000.0), Qt::PreciseTimer, &loop,
                         &QEventLoop::quit);
      if (loop.exec() < 0) {
        // The application is quitting and runs no more event loops: just let the time pass.
        std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(remaining()));
      }
    } else {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
  }
}

void DelayMs(quint16 milliseconds) {
  if (milliseconds == 0) {
    return;
  }
  WaitMicroseconds(milliseconds * 1000.0);
}
