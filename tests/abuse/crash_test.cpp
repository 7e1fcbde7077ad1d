// A writer killed with SIGKILL at random moments always leaves its file either as it was before
// the write or as the write made it, complete: never torn, never empty.
#include "base/text_file.h"
#include "framelib/config_file.h"
#include "store_document.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

constexpr int kKills = 100;

class CrashTest : public ::testing::Test {
 protected:
  // Starts the writer, lets it write for a random time after it is ready and kills it.
  void killWriterAtRandom(const QString& mode, const QString& folder, int maxMs) {
    QProcess writer;
    writer.start(QStringLiteral(KT480_STORE_WRITER), {mode, folder});
    ASSERT_TRUE(writer.waitForStarted(30000));
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
    ASSERT_EQ(writer.readLine().trimmed(), QByteArray("ready"));
    QThread::usleep(random.bounded(maxMs * 1000));
    writer.kill();  // SIGKILL
    ASSERT_TRUE(writer.waitForFinished(30000));
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit);
  }

  // Seeded, so that a failing run can be repeated; the seed is printed with every failure.
  const quint32 seed = QRandomGenerator::global()->generate();
  QRandomGenerator random{seed};
};

TEST_F(CrashTest, AKilledConfigurationWriterLeavesTheOldOrTheNewFileComplete) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("MORVAK.INI"));
  int lastGeneration = 0;
  int kills = 0;
  for (; kills < kKills; ++kills) {
    killWriterAtRandom(QStringLiteral("config"), dir.path(), 30);
    if (HasFatalFailure()) {
      break;
    }
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly)) << "kill " << kills;
    const QByteArray bytes = raw.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n")) << "kill " << kills << ": " << bytes.size() << " bytes";
    ConfigFile config(file);
    ASSERT_TRUE(config.load());
    QString fault;
    const std::optional<int> generation = storedocument::completeGeneration(config, &fault);
    ASSERT_TRUE(generation.has_value()) << "kill " << kills << ": " << fault.toStdString();
    // Every kill keeps what earlier writers finished.
    EXPECT_GE(*generation, lastGeneration) << "kill " << kills;
    lastGeneration = *generation;
  }
  EXPECT_EQ(kills, kKills);
  EXPECT_GT(lastGeneration, 0) << "the writer never finished a write";
  // What a killed writer may leave beside the file are its temporary copies, which the next
  // start removes.
  removeStaleWriteTemporaries(file);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("MORVAK.INI")}));
}

}  // namespace
