/*
 * Tests the message window that ShowError and ShowInfo open: its header title and colours,
 * picture, label text and size for each kind; its placement from the FehlerAnzeige settings;
 * closing by the display timer; persistent errors and stay-on-top; hiding on a click; silence
 * while the program ends; and the header title in another language. Each test builds a
 * ProgramFolder whose configuration lines come from settingsLines, and reads the log and the
 * written-back configuration from that folder. The window is reached through MessageWindow()
 * rather than owned by a test.
 */
#include "dialogkit/gradient_panel.h"
#include "program_folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Writes only the PROGRAMM keys the window reads. The display time defaults to 60, which the timer
// test shows becomes the timer interval in milliseconds.
QStringList settingsLines(int x, int y, int x1 = 0, int x2 = 0, int time = 60) {
  return {"[PROGRAMM]",
          "Fehlermeldezeit=" + QString::number(time),
          "FehlerAnzeige_X=" + QString::number(x),
          "FehlerAnzeige_Y=" + QString::number(y),
          "FehlerAnzeige_X1=" + QString::number(x1),
          "FehlerAnzeige_X2=" + QString::number(x2)};
}

TEST(MessageWindow, ErrorAndNoticeKindsAndLineBreaks) {
  ProgramFolder folder(settingsLines(0, 0));
  // The <BR> in the text becomes a line break in the label, while the log gets two spaces in its
  // place.
  ShowError("Kein<BR>Oszilloskop");
  TFoMsg* w = MessageWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Cappanel->title(), " F e h l e r ");
  EXPECT_EQ(w->Cappanel->startColor(), QColor(255, 128, 128));
  EXPECT_EQ(w->Cappanel->endColor(), QColor(255, 0, 0));
  // The last band of the header gradient has exactly the end colour.
  EXPECT_EQ(w->Cappanel->bandColor(GradientPanel::kSteps - 1), QColor(255, 0, 0));
  EXPECT_EQ(w->MsgLabel->text(), "Kein\nOszilloskop");
  EXPECT_EQ(w->MsgLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(w->Bild->pixmap().toImage(), w->ImageList.at(0).toImage());
  EXPECT_EQ(w->ImageList.at(0).size(), QSize(48, 64));
  // 739 by 171 is the size for a short text; PositionRules uses the same numbers to work out the
  // centred position.
  EXPECT_EQ(w->size(), QSize(739, 171));

  ShowInfo("Messreihe beendet");
  EXPECT_EQ(w->Cappanel->title(), " H i n w e i s ");
  EXPECT_EQ(w->Cappanel->endColor(), QColor(0, 255, 0));
  EXPECT_EQ(w->MsgLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(w->Bild->pixmap().toImage(), w->ImageList.at(1).toImage());

  const QStringList log = folder.logLines();
  // The kind names are padded in the log, so the filters must carry that padding exactly.
  EXPECT_TRUE(log.filter(";ErrInfo   ;Kein<BR>Oszilloskop").isEmpty());
  EXPECT_EQ(log.filter(";ErrInfo   ;Kein  Oszilloskop").size(), 1);
  EXPECT_EQ(log.filter(";Info      ;Messreihe beendet").size(), 1);
}

TEST(MessageWindow, LongTextMakesTheWindowTallerInsteadOfCuttingIt) {
  ProgramFolder folder(settingsLines(0, 0));
  // Twelve copies of the sentence wrap over several lines. The width stays fixed while the height
  // grows until the label is at least as tall as its text needs at that width.
  ShowError(QString("Sehr lange Fehlermeldung ").repeated(12));
  TFoMsg* w = MessageWindow();
  EXPECT_EQ(w->width(), 739);
  EXPECT_GT(w->height(), 171);
  EXPECT_GE(w->MsgLabel->height(), w->MsgLabel->heightForWidth(w->MsgLabel->width()));
}

TEST(MessageWindow, PositionRules) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  struct Case {
    int x, y, x1, x2, position;
    QPoint start;
    QPoint expected;
  };
  // With X and Y both zero the window is centred on the primary screen using integer halves; on a
  // 1920x1080 screen that gives 960-369=591 and 540-85=455.
  const QPoint centre(screen.width() / 2 - 739 / 2, screen.height() / 2 - 171 / 2);
  // A non-zero X or Y takes the place of that coordinate only, and the other stays where the
  // window was moved. With both zero, position 1 takes X1 and position 2 takes X2 as x and keeps
  // y. Position 7 leaves the window where it stands.
  const Case cases[] = {
      {0, 0, 0, 0, 0, {5, 6}, centre},    {100, 0, 0, 0, 0, {5, 6}, {100, 6}},
      {0, 50, 0, 0, 0, {5, 6}, {5, 50}},  {100, 50, 0, 0, 0, {5, 6}, {100, 50}},
      {0, 0, 30, 40, 1, {5, 6}, {30, 6}}, {0, 0, 30, 40, 2, {5, 6}, {40, 6}},
      {0, 0, 30, 40, 7, {5, 6}, {5, 6}},
  };
  for (const Case& c : cases) {
    // A new folder per case makes the window read that case's settings.
    ProgramFolder folder(settingsLines(c.x, c.y, c.x1, c.x2));
    CreateMessageWindow();
    // Moving the window to a known point first shows which coordinates each rule keeps.
    MessageWindow()->move(c.start);
    ShowInfo("Position", false, c.position);
    EXPECT_EQ(MessageWindow()->pos(), c.expected)
        << c.x << "," << c.y << " position " << c.position;
  }
}

TEST(MessageWindow, DisplayTimerPersistentErrorsAndStayOnTop) {
  constexpr int kDisplayTime = 300;
  ProgramFolder folder(settingsLines(0, 0, 0, 0, kDisplayTime));
  ShowInfo("erste");
  TFoMsg* w = MessageWindow();
  EXPECT_TRUE(w->Timer1->isActive());
  EXPECT_EQ(w->Timer1->interval(), kDisplayTime);
  QTest::qWait(kDisplayTime / 2);
  // The second notice replaces the first and restarts the time: the window stays a whole
  // display time from here (less the timer's coarseness), however late this line runs.
  QElapsedTimer sinceSecond;
  sinceSecond.start();
  ShowInfo("zweite");
  EXPECT_EQ(w->MsgLabel->text(), "zweite");
  QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 10000);
  // Allows 10 percent for the timer's coarseness: with 300 ms the window must stay at least 270 ms
  // after the second notice.
  EXPECT_GE(sinceSecond.elapsed(), kDisplayTime * 9 / 10);

  // The third argument makes the error persistent, so no timer is started and only another message
  // or a click removes it.
  ShowError("bleibt", 0, true);
  EXPECT_FALSE(w->Timer1->isActive());
  QTest::qWait(kDisplayTime * 3 / 2);
  EXPECT_TRUE(w->isVisible());
  ShowInfo("danach");  // a timed notice replaces the persistent error
  QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 10000);

  EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The first argument asks for stay-on-top, which also leaves the timer stopped. A later notice
  // without it keeps the flag set.
  ShowInfo("oben", true);
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(w->Timer1->isActive());
  ShowInfo("weiter oben");
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// A handler that runs while a timed notice processes events shows a persistent error: the
// error replaces the notice and stays, the notice's display time must not close it.
TEST(MessageWindow, APersistentErrorShownDuringATimedNoticeStays) {
  ProgramFolder folder(settingsLines(0, 0, 0, 0, 60));
  // A zero-time single shot runs at the first event processing inside ShowInfo, so the error
  // arrives while the notice is being shown.
  QTimer::singleShot(0, [] { ShowError("bleibt", 0, true); });
  ShowInfo("Hinweis");
  TFoMsg* w = MessageWindow();
  EXPECT_EQ(w->MsgLabel->text(), "bleibt");
  EXPECT_FALSE(w->Timer1->isActive());
  // 300 ms is five times the 60 ms display time, long enough for a leftover timer to have closed
  // the window.
  QTest::qWait(300);
  EXPECT_TRUE(w->isVisible());
}

TEST(MessageWindow, ClickOnTheWindowHidesButNotOnTextOrPicture) {
  ProgramFolder folder(settingsLines(0, 0));
  ShowError("klick", 0, true);
  TFoMsg* w = MessageWindow();
  // Clicks on the label and the picture are ignored; a click on the header panel hides the window.
  QTest::mouseClick(w->MsgLabel, Qt::LeftButton);
  QTest::mouseClick(w->Bild, Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  QTest::mouseClick(w->Cappanel, Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
}

TEST(MessageWindow, NothingIsShownOrLoggedWhileTheProgramEnds) {
  ProgramFolder folder(settingsLines(0, 0, 0, 0, 40));
  ShowInfo("vorher");
  TFoMsg* w = MessageWindow();
  // While ProgramEnding is set, both calls neither change the label nor log. The flag is reset
  // before the log is read, so later tests show messages again.
  Env().ProgramEnding = true;
  ShowError("nachher");
  ShowInfo("nachher");
  EXPECT_EQ(w->MsgLabel->text(), "vorher");
  QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 1000);  // the running timer closes the window
  Env().ProgramEnding = false;
  EXPECT_TRUE(folder.logLines().filter("nachher").isEmpty());
}

TEST(MessageWindow, SettingsAreReadOnceWithDefaultsWrittenBack) {
  // "abc" is not a number, so the default 2000 is used. The settings are read only on the first
  // show, so writing 10 afterwards leaves the interval at 2000, and keys that were missing are
  // written back with their defaults, such as FehlerAnzeige_X2=0.
  ProgramFolder folder({"[PROGRAMM]", "Fehlermeldezeit=abc"});
  ShowInfo("x");
  EXPECT_EQ(MessageWindow()->settings().Fehlermeldezeit, 2000);
  IniWriteInteger("PROGRAMM", "Fehlermeldezeit", 10);
  ShowInfo("y");
  EXPECT_EQ(MessageWindow()->Timer1->interval(), 2000);
  const QStringList lines = folder.readLines(Env().ConfigFileName);
  EXPECT_TRUE(lines.contains("FehlerAnzeige_X2=0"));
}

TEST(MessageWindow, HeaderTitleInTheLanguageInForceStaysLetterSpaced) {
  ProgramFolder folder({"[PROGRAMM]", "Language=1033"});
  folder.writeLanguageFile("1033", {"[Global]", "FEHLER=Error", "HINWEIS=N o t i c e"});
  // The language file is written before StartDialogKit, so the dialog kit starts with the English
  // texts.
  StartDialogKit();
  ShowError("x");
  // A plain translation is letter-spaced with blanks around it, while one already spaced like "N o
  // t i c e" is used without the outer blanks.
  EXPECT_EQ(MessageWindow()->Cappanel->title(), " E r r o r ");
  ShowInfo("y");
  EXPECT_EQ(MessageWindow()->Cappanel->title(), "N o t i c e");
}

}  // namespace
