// Starting and ending the bench program.
#include "fixture/virtual_bench.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Runs the bench with the arguments and returns its exit code (it ends at once on every error
// tested here).
int RunBench(const std::string& arguments, const std::string& prefix = "") {
  const std::string command =
      prefix + "'" + VirtualBench::executablePath() + "' " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BenchProcessTest, StopRemovesPortLinkAndSocket) {
  VirtualBench bench;
  ASSERT_TRUE(bench.start()) << bench.error();
  EXPECT_TRUE(std::filesystem::is_symlink(bench.portPath()));
  EXPECT_TRUE(Exists(bench.socketPath()));
  bench.stop();
  EXPECT_FALSE(Exists(bench.portPath()));
  EXPECT_FALSE(Exists(bench.socketPath()));
}

TEST(BenchProcessTest, LeftoversOfAKilledRunAreReplacedAndInterruptEndsCleanly) {
  std::string folder = std::filesystem::temp_directory_path() / "kt480-bench-test-XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string port = folder + "/port";
  const std::string socketPath = folder + "/hs4sim.sock";
  // A killed bench leaves a link to a terminal that is gone and a socket nobody listens on.
  std::filesystem::create_symlink("/dev/pts/gone", port);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socketPath.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);

  const std::string output = folder + "/output.txt";
  RunBench("--port " + port + " --socket " + socketPath + " > " + output, "timeout -s INT 1 ");
  std::ifstream printed(output);
  std::string line;
  std::getline(printed, line);
  EXPECT_EQ(line.rfind("ready", 0), 0u) << line;
  EXPECT_FALSE(Exists(port));
  EXPECT_FALSE(Exists(socketPath));
  std::filesystem::remove_all(folder);
}

TEST(BenchProcessTest, RefusesToStartWhereItWouldDoHarm) {
  VirtualBench running;
  ASSERT_TRUE(running.start()) << running.error();
  const std::string folder = std::filesystem::path(running.portPath()).parent_path();
  const std::string file = folder + "/plain-file";
  std::ofstream(file) << "keep me";
  // Another bench on a socket in use, a port path that is a real file, bad options.
  EXPECT_EQ(RunBench("--port " + folder + "/other --socket " + running.socketPath()), 1);
  EXPECT_EQ(RunBench("--port " + file + " --socket " + folder + "/other.sock"), 1);
  EXPECT_EQ(RunBench("--socket " + folder + "/x.sock"), 2);
  EXPECT_EQ(RunBench("--port " + folder + "/p --device thyristor"), 2);
  EXPECT_EQ(RunBench("--port " + folder + "/p --fault split=0"), 1);
  std::ifstream kept(file);
  std::string content;
  std::getline(kept, content);
  EXPECT_EQ(content, "keep me");
  EXPECT_FALSE(Exists(folder + "/other"));
  EXPECT_FALSE(Exists(folder + "/other.sock"));
  EXPECT_TRUE(running.isRunning());
}

}  // namespace
