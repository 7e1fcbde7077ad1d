/*
 * Checks how the main window ends. Only the exit action ends the program, and it asks first when a
 * shown shot is unsaved unless the configuration allows ending without saving. A confirmed end
 * stops the ADC timer, writes the settings, hides the window and emits ProgramEnded once.
 */
#include "mainwindow/window_fixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalSpy>

namespace {

using ExitProcedureTest = MainWindowTest;

TEST_F(ExitProcedureTest, ClosingAnyOtherWayIsRefused) {
  auto window = makeWindow();
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  // A plain close is refused and leaves ProgramEnding unset.
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(Env().ProgramEnding);
}

TEST_F(ExitProcedureTest, NoToTheQuestionKeepsEverythingRunning) {
  auto window = makeWindow();
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  win.ADCTimer()->start();
  // A shown but unsaved shot is what makes the End key ask before ending.
  win.Family().FShotShown() = true;
  win.Family().FSeriesSaved() = false;
  answerNextDialog(false);
  QTest::keyClick(window.get(), Qt::Key_End);
  EXPECT_FALSE(Env().ProgramEnding);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(win.ADCTimer()->isActive());
}

TEST_F(ExitProcedureTest, EndWritesTheSettingsAndCloses) {
  auto window = makeWindow();
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  QSignalSpy ended(window.get(), &TFoKT480::ProgramEnded);
  win.EditBetriebsart()->setCurrentIndex(1);
  win.EditMaxStrom_A()->setValue(123.45);
  win.EditSpannung_T()->setValue(2.5);
  win.XYChart()->SetSeriesColor(CurveChart::CurveIndex(3), clRed);
  win.ADCTimer()->start();
  win.Family().FShotShown() = true;
  win.Family().FSeriesSaved() = false;
  answerNextDialog(true);
  // Everything changed above must reach the configuration only because the answer was yes.
  QTest::keyClick(window.get(), Qt::Key_End);
  EXPECT_TRUE(Env().ProgramEnding);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(win.ADCTimer()->isActive());
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(configValue("BETRIEBSART", "Betriebsart"), QStringLiteral("1"));
  // Decimals are written with a comma and two places: 123.45 becomes 123,45 and 2.5 becomes 2,50.
  EXPECT_EQ(configValue("BETRIEBSART", "Automatik_MaxStrom"), QStringLiteral("123,45"));
  EXPECT_EQ(configValue("BETRIEBSART", "Transfer_Spannung"), QStringLiteral("2,50"));
  // Series index 3 is stored under the key Farbe_04.
  EXPECT_EQ(configValue("CHARTEINSTELLUNGEN", "Farbe_04"), QStringLiteral("255"));
  EXPECT_FALSE(configValue("FORMS", "FOKT480.bounds").isEmpty());
}

TEST_F(ExitProcedureTest, NoQuestionWhenEndingWithoutSavingIsAllowed) {
  auto window = makeWindow({"[PROGRAMM]", "EndeOhneSpeichern=ja"});
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  win.Family().FShotShown() = true;
  win.Family().FSeriesSaved() = false;
  // No answer is queued, so the exit must end without asking.
  win.ExitBtn()->click();
  EXPECT_TRUE(Env().ProgramEnding);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
