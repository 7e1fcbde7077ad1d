// kt480-bench: the virtual bench for the KT 480 program (simulated head and scope server).
#include "bench/bench.h"
#include "bench/bench_options.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/signalfd.h>

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  kt480sim::BenchOptions options;
  std::string error;
  if (!kt480sim::ParseBenchOptions(args, options, error)) {
    std::fprintf(stderr, "kt480-bench: %s\n%s", error.c_str(), kt480sim::BenchUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(kt480sim::BenchUsage().c_str(), stdout);
    return 0;
  }

  // Signals end the event loop through a descriptor, so the link and the socket are removed on
  // the normal way out.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  const int stopFd = signalfd(-1, &stopSignals, SFD_CLOEXEC);
  if (stopFd < 0) {
    std::perror("kt480-bench: signalfd");
    return 1;
  }

  kt480sim::Bench bench(options);
  if (!bench.start(error)) {
    std::fprintf(stderr, "kt480-bench: %s\n", error.c_str());
    return 1;
  }
  std::printf("ready port=%s socket=%s\n", options.portPath.c_str(), options.socketPath.c_str());
  std::fflush(stdout);
  bench.run(stopFd);
  return 0;
}
