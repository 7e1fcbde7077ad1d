#pragma once

#include "common/wire_format.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kt480sim {

// The library's link to the bench. A reader thread receives trigger notices and records, so no
// entry point ever waits for the bench: the program polls from its user-interface thread.
class BenchConnection {
 public:
  struct Identity {
    std::uint32_t serialNumber = 0;
    std::uint32_t calibrationDate = 0;
  };

  BenchConnection() = default;
  BenchConnection(const BenchConnection&) = delete;
  BenchConnection& operator=(const BenchConnection&) = delete;
  ~BenchConnection();

  // Connects (dropping an earlier connection) and asks the bench for the instrument's identity.
  bool open(const std::string& socketPath, Identity& identity);
  void close();

  // Arms the scope for one record; a record of an earlier arming is discarded. False when the
  // bench cannot be reached.
  bool arm(wire::ArmRequest request);
  // Stops the acquisition; no record is readable afterwards.
  void disarm();
  bool running() const;
  // The record is complete and its real duration has passed since the trigger.
  bool ready() const;
  // Copies one channel (1 ... 3) of a ready record; false when none is ready.
  bool copyChannel(int channel, std::uint16_t* buffer) const;

 private:
  using Clock = std::chrono::steady_clock;

  void readLoop(int fd, std::string pending);
  void onTrigger(std::uint64_t id);
  void onRecord(std::uint64_t id, std::vector<std::uint16_t> record);
  bool sendLine(const std::string& line);
  bool readyLocked() const;

  mutable std::mutex mutex_;
  int fd_ = -1;
  std::thread reader_;
  std::uint64_t lastArmId_ = 0;
  bool armed_ = false;
  std::uint64_t armId_ = 0;
  std::uint32_t recordLength_ = 0;
  Clock::duration recordDuration_{};
  bool triggered_ = false;
  Clock::time_point triggerTime_{};
  bool complete_ = false;
  std::vector<std::uint16_t> record_;
};

}  // namespace kt480sim
