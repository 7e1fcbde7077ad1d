// The Debian packages as an operator's PC gets them: built with cpack from this build folder,
// unpacked into a temporary root, and the installed launchers run offscreen with a data folder
// of their own.

#include "fixture/virtual_bench.h"
#include "support/qt_printers.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString kVersion = QStringLiteral(KT480_PACKAGE_VERSION);
const QString kAppId = QStringLiteral(KT480_APP_ID);
constexpr int kStartTimeoutMs = 60000;

struct CommandResult {
  int exitCode = -1;
  QString output;
};

// Runs a command to its end and returns its exit code and output (standard error included).
CommandResult RunCommand(const QString& program, const QStringList& arguments,
                         int timeoutMs = 300000) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  CommandResult run;
  if (!process.waitForStarted() || !process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    run.output = program + QStringLiteral(" did not run to its end");
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = QString::fromLocal8Bit(process.readAll());
  return run;
}

QString ReadText(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// Every file below a folder with its size and time: what a run must leave untouched.
std::map<QString, QString> Snapshot(const QString& folder) {
  std::map<QString, QString> files;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    files[info.filePath()] = QString::number(info.size()) + QLatin1Char(' ') +
                             info.lastModified().toString(Qt::ISODateWithMs);
  }
  return files;
}

// A launcher started in a session of its own, so that the launcher, the program and the bench
// it started end together.
class LauncherRun {
 public:
  LauncherRun(const QString& launcher, const QProcessEnvironment& environment) {
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setChildProcessModifier([] { setsid(); });
    // A parameter lets the program run beside another copy on this machine.
    m_process.start(launcher, {QStringLiteral("package-test")});
  }
  ~LauncherRun() { stop(); }
  LauncherRun(const LauncherRun&) = delete;
  LauncherRun& operator=(const LauncherRun&) = delete;

  bool running() const { return m_process.state() == QProcess::Running; }
  QString output() { return m_output += QString::fromLocal8Bit(m_process.readAll()); }

  void stop() {
    if (m_process.state() == QProcess::NotRunning) {
      return;
    }
    ::kill(-static_cast<pid_t>(m_process.processId()), SIGTERM);
    if (!m_process.waitForFinished(10000)) {
      ::kill(-static_cast<pid_t>(m_process.processId()), SIGKILL);
      m_process.waitForFinished();
    }
  }

 private:
  QProcess m_process;
  QString m_output;
};

class PackageTest : public ::testing::Test {
 protected:
  // The packages are built and unpacked once for the tests of one test program run.
  static void SetUpTestSuite() {
    s_work =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kt480-pkg-XXXXXX"));
    s_error.clear();
    const QString out = s_work->filePath(QStringLiteral("packages"));
    const CommandResult cpack = RunCommand(
        QStringLiteral(KT480_CPACK_COMMAND),
        {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out,
         QStringLiteral("--config"), QStringLiteral(KT480_BINARY_DIR "/CPackConfig.cmake")});
    if (cpack.exitCode != 0) {
      s_error = QStringLiteral("cpack failed:\n") + cpack.output;
      return;
    }
    for (const QString& package : {QStringLiteral("kt480"), QStringLiteral("kt480-bench")}) {
      const QString deb =
          out + QStringLiteral("/%1_%2_").arg(package, kVersion) +
          RunCommand(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")})
              .output.trimmed() +
          QStringLiteral(".deb");
      const CommandResult unpack =
          RunCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root()});
      if (unpack.exitCode != 0) {
        s_error = QStringLiteral("cannot unpack ") + deb + QLatin1Char('\n') + unpack.output;
        return;
      }
      s_debs[package] = deb;
    }
  }

  static void TearDownTestSuite() {
    s_debs.clear();
    s_work.reset();
  }

  void SetUp() override { ASSERT_TRUE(s_error.isEmpty()) << s_error.toStdString(); }

  static QString root() { return s_work->filePath(QStringLiteral("root")); }
  static QString installed(const QString& path) { return root() + QStringLiteral("/usr/") + path; }

  // The environment of an operator's session with a data and a runtime folder of the test.
  QProcessEnvironment session() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("HS4SIM_SOCKET"));
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QDir().mkpath(m_home.filePath(QStringLiteral("run")));
    QFile::setPermissions(m_home.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return environment;
  }
  QString dataHome() const { return m_home.filePath(QStringLiteral("data")); }

  // True once the program has read its settings at window creation: it writes their defaults
  // into the configuration file.
  static bool configurationWritten(const QString& folder) {
    return ReadText(folder + QStringLiteral("/Config/MORVAK.INI"))
        .contains(QStringLiteral("MaximalStrom="));
  }

  static inline std::unique_ptr<QTemporaryDir> s_work;
  static inline std::map<QString, QString> s_debs;
  static inline QString s_error;
  QTemporaryDir m_home{QDir::tempPath() + QStringLiteral("/kt480-home-XXXXXX")};
};

TEST_F(PackageTest, ProgramAndBenchArePackagedApartWithTheirDependencies) {
  const std::map<QString, QStringList> contents = {
      {QStringLiteral("kt480"),
       {"./usr/bin/kt480", "./usr/lib/kt480/kt480", "./usr/share/kt480/Config/MORVAK.INI",
        "./usr/share/kt480/Resource/1031.lng", "./usr/share/kt480/Resource/1033.lng",
        "./usr/share/kt480/demo/Config/MORVAK.INI",
        "./usr/share/applications/" + kAppId + ".desktop",
        "./usr/share/metainfo/" + kAppId + ".metainfo.xml",
        "./usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
        "./usr/share/doc/kt480/copyright", "./usr/share/doc/kt480/changelog.gz"}},
      {QStringLiteral("kt480-bench"),
       {"./usr/bin/kt480-bench", "./usr/bin/kt480-demo", "./usr/lib/kt480/scope/libhs4sim.so",
        "./usr/share/applications/" + kAppId + ".demo.desktop",
        "./usr/share/doc/kt480-bench/copyright", "./usr/share/doc/kt480-bench/changelog.gz"}}};
  std::map<QString, QString> listings;
  for (const auto& [package, deb] : s_debs) {
    listings[package] = RunCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb}).output;
  }
  for (const auto& [package, files] : contents) {
    for (const QString& file : files) {
      for (const auto& [other, listing] : listings) {
        const bool listed = listing.contains(QRegularExpression(
            QLatin1Char(' ') + QRegularExpression::escape(file) + QLatin1Char('$'),
            QRegularExpression::MultilineOption));
        EXPECT_EQ(listed, other == package) << file.toStdString() << " in " << other.toStdString();
      }
    }
  }

  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) +
                                kAppId + QStringLiteral(".png")));
    EXPECT_EQ(icon.size(), QSize(size, size)) << size;
  }

  // dpkg-shlibdeps found the libraries the binaries link; the demo needs the program.
  const auto field = [](const QString& deb, const char* name) {
    return RunCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QLatin1String(name)})
        .output;
  };
  EXPECT_TRUE(field(s_debs["kt480"], "Depends").contains(QStringLiteral("libqt6widgets6")));
  EXPECT_TRUE(field(s_debs["kt480-bench"], "Depends").contains(QStringLiteral("libstdc++6")));
  EXPECT_TRUE(field(s_debs["kt480-bench"], "Depends")
                  .contains(QStringLiteral("kt480 (= ") + kVersion + QLatin1Char(')')));
}

TEST_F(PackageTest, DesktopEntriesAndMetainfoValidate) {
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
  if (validator.isEmpty() && appstream.isEmpty()) {
    GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
  }
  if (!validator.isEmpty()) {
    const CommandResult run = RunCommand(
        validator, {installed(QStringLiteral("share/applications/") + kAppId + ".desktop"),
                    installed(QStringLiteral("share/applications/") + kAppId + ".demo.desktop")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.output.trimmed(), QString());
  }
  if (!appstream.isEmpty()) {
    const CommandResult run = RunCommand(
        appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                    installed(QStringLiteral("share/metainfo/") + kAppId + ".metainfo.xml")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  }
}

TEST_F(PackageTest, LintianFindsNoErrors) {
  const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
  if (lintian.isEmpty()) {
    GTEST_SKIP() << "lintian is not installed";
  }
  const CommandResult run =
      RunCommand(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error"), s_debs["kt480"],
                           s_debs["kt480-bench"]});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

// The launcher makes the program folder in the data home, puts the start configuration and the
// language files there and keeps the user's own copies until the installed ones are newer.
TEST_F(PackageTest, LauncherPreparesTheProgramFolderAndRunsTheProgramThere) {
  const QString folder = dataHome() + QStringLiteral("/kt480");
  const QString installedGerman = installed(QStringLiteral("share/kt480/Resource/1031.lng"));
  const QDateTime installedTime = QFileInfo(installedGerman).lastModified();
  QDir().mkpath(folder + QStringLiteral("/Resource"));
  const auto writeLanguage = [&](const QString& name, const QByteArray& text, QDateTime time) {
    QFile file(folder + QStringLiteral("/Resource/") + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.flush();
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
  };
  // An old copy of the German file, and an English file the user changed after installing.
  writeLanguage(QStringLiteral("1031.lng"), "old", installedTime.addDays(-10));
  writeLanguage(QStringLiteral("1033.lng"), "mine", installedTime.addDays(1));

  const auto before = Snapshot(root());
  {
    LauncherRun run(installed(QStringLiteral("bin/kt480")), session());
    ASSERT_TRUE(QTest::qWaitFor([&] { return configurationWritten(folder); }, kStartTimeoutMs))
        << run.output().toStdString();
    EXPECT_TRUE(run.running()) << run.output().toStdString();
  }
  EXPECT_EQ(Snapshot(root()), before) << "the run wrote into the installation";

  const QString config = ReadText(folder + QStringLiteral("/Config/MORVAK.INI"));
  EXPECT_TRUE(config.contains(QStringLiteral("Port=/dev/kt480"))) << config.toStdString();
  EXPECT_EQ(ReadText(folder + QStringLiteral("/Resource/1031.lng")), ReadText(installedGerman));
  EXPECT_EQ(ReadText(folder + QStringLiteral("/Resource/1033.lng")), QStringLiteral("mine"));

  // The program adds texts to its copy when it ends, so the copy is newer than any installed
  // file; an update of the installed file is still taken over at the next start.
  writeLanguage(QStringLiteral("1031.lng"), "changed by the program", installedTime.addDays(3));
  {
    QFile file(installedGerman);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(installedTime.addDays(2), QFileDevice::FileModificationTime));
  }
  LauncherRun again(installed(QStringLiteral("bin/kt480")), session());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return ReadText(folder + QStringLiteral("/Resource/1031.lng")) == ReadText(installedGerman);
      },
      kStartTimeoutMs))
      << again.output().toStdString();
  EXPECT_EQ(ReadText(folder + QStringLiteral("/Resource/1033.lng")), QStringLiteral("mine"));
}

// The demo launcher of the bench package starts the installed bench and the installed program
// against it: the program sends the demo's start current to the head.
TEST_F(PackageTest, DemoRunsTheInstalledProgramAgainstTheInstalledBench) {
  const QString folder = dataHome() + QStringLiteral("/kt480-demo");
  const std::string socket = m_home.filePath(QStringLiteral("run/kt480-demo.sock")).toStdString();
  const auto before = Snapshot(root());
  {
    LauncherRun run(installed(QStringLiteral("bin/kt480-demo")), session());
    ASSERT_TRUE(QTest::qWaitFor([&] { return configurationWritten(folder); }, kStartTimeoutMs))
        << run.output().toStdString();
    std::string state;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          state = VirtualBench::requestOn(socket, "STATE");
          return state.find(" current_x10=250 ") != std::string::npos;
        },
        kStartTimeoutMs))
        << state << '\n'
        << run.output().toStdString();
    EXPECT_TRUE(run.running()) << run.output().toStdString();
  }
  EXPECT_EQ(Snapshot(root()), before) << "the run wrote into the installation";

  const QString config = ReadText(folder + QStringLiteral("/Config/MORVAK.INI"));
  EXPECT_TRUE(config.contains(QStringLiteral("Handyscope_dll=") +
                              installed(QStringLiteral("lib/kt480/scope/libhs4sim.so"))))
      << config.toStdString();
  EXPECT_EQ(ReadText(folder + QStringLiteral("/Resource/1033.lng")),
            ReadText(installed(QStringLiteral("share/kt480/Resource/1033.lng"))));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !QFileInfo::exists(QString::fromStdString(socket)); }, 10000))
      << "the bench did not end";
}

}  // namespace
