// Pictures of the main window in its three modes after a measurement on the virtual bench, for
// looking at the layout and for the README. A tool, not a test: ctest does not run it.
//   KT480_SCREENSHOTS=/tmp/shots xvfb-run -s "-screen 0 1280x1024x24" build/tests/kt480_screenshots
// Without KT480_SCREENSHOTS the pictures go to ./screenshots.

#include "e2e/bench_window.h"

#include <QCheckBox>
#include <QDir>
#include <QPixmap>

namespace {

class ScreenshotTest : public BenchWindowTest {
 protected:
  void SetUp() override {
    folderName = qEnvironmentVariable("KT480_SCREENSHOTS", QStringLiteral("screenshots"));
    QDir().mkpath(folderName);
    BenchWindowTest::SetUp();
  }

  void startDemoWindow(const QStringList& settings) {
    QStringList lines = settings;
    lines += {"[PROGRAMM]",
              "AutoTraceInc=ja",
              "[CHARTEINSTELLUNGEN]",
              "Schussanzeige_manuell=ja",
              "Schussanzeige_oc=ja",
              "Schussanzeige_tc=ja",
              "Farbeansteigend=33023",
              "Farbeabfallend=16744448",
              "FarbeVSkala=16777215",
              "FarbeASkala=16777215",
              "Farbescope=2105376",
              "FarbeWall=4210752"};
    ASSERT_NO_FATAL_FAILURE(startWindow(lines));
    window->resize(1280, 900);
  }

  void save(const QString& name) {
    QTest::qWait(300);
    EXPECT_TRUE(window->grab().save(folderName + QLatin1Char('/') + name));
  }

  QString folderName;
};

TEST_F(ScreenshotTest, OutputCharacteristics) {
  ASSERT_NO_FATAL_FAILURE(startDemoWindow(
      {"[BETRIEBSART]", "Betriebsart=1", "Automatik_autoinc=ja", "Automatik_StartWert=25",
       "Automatik_IncWert=25", "Automatik_MaxStrom=400", "MessbereichV=2", "Lastdauer=200"}));
  for (int n = 1; n <= 3; ++n) {
    win.EditGateSpannung()->setValue(9.0 + 3.0 * n);
    key(Qt::Key_Space);
    ASSERT_TRUE(seriesEnded(30000));
    answerNextDialog(true);
    key(Qt::Key_Insert);
  }
  save(QStringLiteral("output.png"));
  key(Qt::Key_Space);
  key(Qt::Key_P);
  save(QStringLiteral("pause.png"));
}

TEST_F(ScreenshotTest, TransferCharacteristics) {
  ASSERT_NO_FATAL_FAILURE(
      startDemoWindow({"[BETRIEBSART]", "Betriebsart=2", "Transfer_StartWert=50",
                       "Transfer_IncWert=50", "Transfer_MaxStrom=300", "Transfer_Spannung=2"}));
  key(Qt::Key_Space);
  ASSERT_TRUE(seriesEnded(60000));
  save(QStringLiteral("transfer.png"));
}

TEST_F(ScreenshotTest, ManualOperation) {
  ASSERT_NO_FATAL_FAILURE(startDemoWindow({"[BETRIEBSART]", "LastStrom=150", "MessbereichV=2"}));
  key(Qt::Key_Space);
  ASSERT_TRUE(waitFor([&] { return points() == 1; }, kSureMs));
  key(Qt::Key_F1);
  save(QStringLiteral("manual.png"));
}

}  // namespace
