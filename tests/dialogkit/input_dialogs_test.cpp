/*
 * Tests the modal TFoEingabe dialogs behind InputString, AskYesNo and ShowNotice, and FrameNotice
 * once StartDialogKit has run. Each call blocks in a modal loop, so whenDialogShows starts a
 * polling timer before the call; the timer finds the dialog through ActiveInputDialog, reads or
 * drives its widgets and closes it, which lets the call return. The fixture's ProgramFolder holds
 * a [PROGRAMM] section and a log, from which the first test checks one DLG line for each dialog.
 */
#include "dialogkit/input_dialogs.h"

#include "framelib/frame_hooks.h"
#include "program_folder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Runs action on the input dialog once it shows.
void whenDialogShows(const std::function<void(TFoEingabe*)>& action) {
  // The timer has no parent and deletes itself with deleteLater once it has acted. It polls every
  // 5 ms and acts only on a visible dialog, so the action never runs before the dialog is shown.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    auto* dialog = qobject_cast<TFoEingabe*>(ActiveInputDialog());
    if (dialog != nullptr && dialog->isVisible()) {
      timer->stop();
      timer->deleteLater();
      action(dialog);
    }
  });
  timer->start();
}

// Any top-level TFoEingabe still present means a dialog window was not destroyed after closing.
bool inputDialogsLeft() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<TFoEingabe*>(w) != nullptr) {
      return true;
    }
  }
  return false;
}

class InputDialogsTest : public ::testing::Test {
 protected:
  ProgramFolder folder{{"[PROGRAMM]"}};
};

TEST_F(InputDialogsTest, CaptionsButtonsAndFocusOfTheThreeDialogs) {
  struct Seen {
    QString caption, esc, ok, label;
    bool escVisible = false, fieldVisible = false, okDefault = false;
    QWidget* focus = nullptr;
    QWidget* field = nullptr;
    QWidget* okButton = nullptr;
  };
  // capture keeps a reference to seen, which is valid because the Seen objects outlive the three
  // calls below.
  const auto capture = [](Seen& seen, const std::function<void(TFoEingabe*)>& close) {
    whenDialogShows([&seen, close](TFoEingabe* d) {
      seen = {d->windowTitle(),
              d->ESCBtn->text(),
              d->OKBtn->text(),
              d->Label1->text(),
              d->ESCBtn->isVisible(),
              d->StrEdit->isVisible(),
              d->OKBtn->isDefault(),
              d->focusWidget(),
              d->StrEdit,
              d->OKBtn};
      close(d);
    });
  };
  Seen input, question, notice;
  QString value = "alt";
  capture(input, [](TFoEingabe* d) { d->ESCBtn->click(); });
  // The caption text is trimmed and CRLF becomes <BR>; cancelling leaves value at "alt".
  EXPECT_FALSE(InputString("  Titel\r\nder Seite  ", value));
  capture(question, [](TFoEingabe* d) { d->ESCBtn->click(); });
  EXPECT_FALSE(AskYesNo("Wirklich?"));
  capture(notice, [](TFoEingabe* d) { d->OKBtn->click(); });
  ShowNotice("Datei fehlt");

  EXPECT_EQ(input.caption, "Eingabe");
  EXPECT_EQ(input.esc, "ESC");
  EXPECT_EQ(input.ok, "OK");
  EXPECT_EQ(input.label, "Titel<BR>der Seite");
  EXPECT_TRUE(input.fieldVisible);
  EXPECT_EQ(input.focus, input.field);
  EXPECT_EQ(value, "alt");

  EXPECT_EQ(question.caption, "Frage");
  EXPECT_EQ(question.esc, "&Nein");
  EXPECT_EQ(question.ok, "&Ja");
  EXPECT_FALSE(question.fieldVisible);
  EXPECT_EQ(question.focus, question.okButton);

  EXPECT_EQ(notice.caption, "Hinweis");
  EXPECT_EQ(notice.ok, "&Weiter");
  EXPECT_FALSE(notice.escVisible);
  EXPECT_TRUE(notice.okDefault);

  EXPECT_EQ(ActiveInputDialog(), nullptr);
  EXPECT_FALSE(inputDialogsLeft());
  // Each dialog logs one line with the DLG tag, its caption and its text.
  const QStringList log = folder.logLines();
  EXPECT_EQ(log.filter(";DLG       ;Eingabe Titel<BR>der Seite").size(), 1);
  EXPECT_EQ(log.filter(";DLG       ;Frage Wirklich?").size(), 1);
  EXPECT_EQ(log.filter(";DLG       ;Hinweis Datei fehlt").size(), 1);
}

TEST_F(InputDialogsTest, EnterConfirmsTheEditedTextAndEscCancels) {
  QString value = "Kurve";
  whenDialogShows([](TFoEingabe* d) {
    QTest::keyClick(d->StrEdit, Qt::Key_End);
    QTest::keyClicks(d->StrEdit, " 1");
    QTest::keyClick(d->StrEdit, Qt::Key_Return);
  });
  EXPECT_TRUE(InputString("Titel", value));
  EXPECT_EQ(value, "Kurve 1");

  whenDialogShows([](TFoEingabe* d) {
    QTest::keyClicks(d->StrEdit, "weg");
    QTest::keyClick(d->StrEdit, Qt::Key_Escape);
  });
  EXPECT_FALSE(InputString("Titel", value));
  EXPECT_EQ(value, "Kurve 1");

  whenDialogShows([](TFoEingabe* d) { QTest::keyClick(d, Qt::Key_Return); });
  EXPECT_TRUE(AskYesNo("Speichern?"));
  // Closing the window counts as cancel, so AskYesNo returns false.
  whenDialogShows([](TFoEingabe* d) { d->close(); });  // window border: cancel
  EXPECT_FALSE(AskYesNo("Speichern?"));
}

TEST_F(InputDialogsTest, RepaintSelectsTheWholeTextButTypingIsNotOverwritten) {
  QString value = "Serie";
  QString selected;
  QString typed;
  whenDialogShows([&](TFoEingabe* d) {
    QTest::keyClick(d->StrEdit, Qt::Key_End);
    QTest::keyClicks(d->StrEdit, "nmessung");
    // Processing the pending events first means the typed text has arrived before it is read and
    // before the repaint.
    QApplication::processEvents();
    typed = d->StrEdit->text();
    // A repaint selects the whole text but does not reset what was typed to the initial value.
    d->repaint();
    selected = d->StrEdit->selectedText();
    d->OKBtn->click();
  });
  EXPECT_TRUE(InputString("Name", value));
  EXPECT_EQ(typed, "Serienmessung");
  EXPECT_EQ(selected, "Serienmessung");
  EXPECT_EQ(value, "Serienmessung");
}

TEST_F(InputDialogsTest, SizeFitsTextFieldAndButtonsAndStaysOnScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Seen {
    QRect window, label, field, esc, ok;
  };
  const auto capture = [](Seen& seen) {
    whenDialogShows([&seen](TFoEingabe* d) {
      seen = {d->frameGeometry(), d->Label1->geometry(), d->StrEdit->geometry(),
              d->ESCBtn->geometry(), d->OKBtn->geometry()};
      d->ESCBtn->click();
    });
  };
  Seen shortQuestion, longQuestion, tallInput;
  capture(shortQuestion);
  AskYesNo("Ja?");
  capture(longQuestion);
  AskYesNo(QString("Sollen die Messwerte wirklich verworfen werden? ").repeated(8));
  capture(tallInput);
  QString value;
  InputString("Zeile 1<BR>Zeile 2<BR>Zeile 3<BR>Zeile 4<BR>Zeile 5", value);

  EXPECT_GE(shortQuestion.window.width(), 213 + 119 + 119 + 30);
  EXPECT_LT(shortQuestion.esc.right(), shortQuestion.ok.left());
  EXPECT_GE(shortQuestion.ok.top(), shortQuestion.label.bottom());

  EXPECT_TRUE(screen.contains(longQuestion.window)) << longQuestion.window.width();
  EXPECT_LE(longQuestion.label.right(), longQuestion.window.width());
  EXPECT_GT(longQuestion.ok.top(), longQuestion.label.bottom());

  // QRect::bottom is the last row of the label, so the field starts 16 pixels below the row after
  // it.
  EXPECT_EQ(tallInput.field.top(), tallInput.label.bottom() + 1 + 16);
  EXPECT_GT(tallInput.ok.top(), tallInput.field.bottom());
  EXPECT_TRUE(screen.contains(tallInput.window));
}

TEST_F(InputDialogsTest, ErrorInsideTheModalLoopStillFreesTheWindow) {
  // The exception leaves the handler inside the modal loop; AskYesNo must still return false and
  // free the window.
  whenDialogShows([](TFoEingabe*) { throw std::runtime_error("Fehler im Handler"); });
  EXPECT_FALSE(AskYesNo("Weiter?"));
  EXPECT_EQ(ActiveInputDialog(), nullptr);
  EXPECT_FALSE(inputDialogsLeft());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(InputDialogsTest, FrameNoticesUseTheDialogOnceTheKitHasStarted) {
  // Only after StartDialogKit does FrameNotice use the TFoEingabe notice, which shows the caption
  // "Hinweis" and keeps <BR> in the label text.
  StartDialogKit();
  QString shown;
  whenDialogShows([&shown](TFoEingabe* d) {
    shown = d->windowTitle() + ": " + d->Label1->text();
    d->OKBtn->click();
  });
  FrameNotice("Datei<BR>konnte nicht gelöscht werden");
  EXPECT_EQ(shown, QString::fromUtf8("Hinweis: Datei<BR>konnte nicht gelöscht werden"));
}

}  // namespace
