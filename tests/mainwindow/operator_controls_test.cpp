/*
 * Drives the main window through its operator controls and checks what each action leaves behind.
 * It covers which controls the operating mode shows or enables, how the current fields step, which
 * keys the window keeps from the focused field, how Space, P, F1, F2 and F3 act, and what goes
 * over the serial link to the head. Each test builds the window with makeWindow from a temporary
 * configuration and reaches its parts through win. Tests that type keys first call activate so the
 * window has the keyboard. The transfer tests put a pseudo-terminal behind the configured port and
 * read the head's side after a wait.
 */
#include "dialogkit/window_texts.h"
#include "mainwindow/raw_waveform_display.h"
#include "mainwindow/status_led.h"
#include "mainwindow/window_fixture.h"
#include "support/pseudo_terminal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

using OperatorControlsTest = MainWindowTest;

// Records the keys that reach a control, i.e. were not consumed by the window.
class KeyRecorder : public QObject {
 public:
  // The filter sits on the target itself, so only keys actually delivered to the control are
  // recorded; keys the window takes earlier never arrive here.
  explicit KeyRecorder(QObject* target) { target->installEventFilter(this); }
  QList<int> keys;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      keys.append(static_cast<QKeyEvent*>(event)->key());
    }
    // Returning false passes every event on, so the control still handles the keys it is
    // recording.
    return false;
  }
};

TEST_F(OperatorControlsTest, ModeControlsFollowTheOperatingMode) {
  auto window = makeWindow();
  struct Expected {
    int mode;
    bool output;
    bool transfer;
    bool loadCurrent;
    bool gateVoltage;
    bool clearAtStart;
    bool range;
  };
  // Each row gives the mode, whether the output and transfer groups are shown, and whether load
  // current, gate voltage, clear-at-start and range are enabled; the output and transfer flags
  // also give the enabled state of their own fields. Mode 0 shows neither group, mode 1 the output
  // group, mode 2 the transfer group with the voltage range locked.
  const Expected cases[] = {{0, false, false, true, true, false, true},
                            {1, true, false, false, true, true, true},
                            {2, false, true, false, false, true, false}};
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.mode);
    win.EditBetriebsart()->setCurrentIndex(e.mode);
    EXPECT_EQ(!win.OutputGroup()->isHidden(), e.output);
    EXPECT_EQ(!win.TransferGroup()->isHidden(), e.transfer);
    EXPECT_EQ(win.EditStartwert_A()->isEnabled(), e.output);
    EXPECT_EQ(win.Autoinc_A()->isEnabled(), e.output);
    EXPECT_EQ(win.EditSpannung_T()->isEnabled(), e.transfer);
    EXPECT_EQ(win.EditMaxStrom_T()->isEnabled(), e.transfer);
    EXPECT_EQ(win.editlaststrom()->isEnabled(), e.loadCurrent);
    EXPECT_EQ(win.EditGateSpannung()->isEnabled(), e.gateVoltage);
    EXPECT_EQ(win.loeschenbeimstart()->isEnabled(), e.clearAtStart);
    EXPECT_EQ(win.MessbereichV()->isEnabled(), e.range);
  }
}

TEST_F(OperatorControlsTest, TransferModeForcesTheTwentyVoltRange) {
  // Starting at range 0 makes the switch to mode 2 visibly force range 3, the 20 V entry with
  // scale code 4, and write it to the file at once.
  auto window = makeWindow({"[BETRIEBSART]", "MessbereichV=0"});
  ASSERT_EQ(win.FRangeV(), 0);
  win.EditBetriebsart()->setCurrentIndex(2);
  EXPECT_EQ(win.MessbereichV()->currentText(), QStringLiteral("20 V"));
  EXPECT_EQ(win.FRangeV(), 3);
  EXPECT_EQ(win.FScaleCodeV(), 4);
  EXPECT_EQ(configValue("BETRIEBSART", "MessbereichV"), QStringLiteral("3"));
  // Leaving transfer mode keeps the forced range but enables the selector again.
  win.EditBetriebsart()->setCurrentIndex(1);
  EXPECT_EQ(win.MessbereichV()->currentText(), QStringLiteral("20 V"));
  EXPECT_TRUE(win.MessbereichV()->isEnabled());
}

TEST_F(OperatorControlsTest, CurrentFieldsStepByTheirOwnValue) {
  auto window = makeWindow();
  // Each pair is a value and its expected step: from 800 up the step is 10, from 200 up to 800 it
  // is 1, below 200 it is 0.1, so 799.9 gives 1 and 199.9 gives 0.1.
  const std::pair<double, double> cases[] = {{1000.0, 10.0}, {800.0, 10.0}, {799.9, 1.0},
                                             {200.0, 1.0},   {199.9, 0.1},  {10.0, 0.1}};
  for (const auto& [value, step] : cases) {
    SCOPED_TRACE(value);
    win.editlaststrom()->setValue(value);
    win.EditMaxStrom_T()->setValue(value);
    // Both fields are set before the update, and each one's step is checked against its own value.
    win.UpdateModeControls();
    EXPECT_DOUBLE_EQ(win.editlaststrom()->singleStep(), step);
    EXPECT_DOUBLE_EQ(win.EditMaxStrom_T()->singleStep(), step);
  }
  // The step follows the value only when the mode controls are updated.
  win.editlaststrom()->setValue(900.0);
  // Still 0.1 from the last case, 10.0, because no update ran after 900 was set.
  EXPECT_DOUBLE_EQ(win.editlaststrom()->singleStep(), 0.1);
}

// Which keys the window keeps from the focused control, typed into the series name field.
TEST_F(OperatorControlsTest, KeyMapConsumesItsKeys) {
  auto window = makeWindow();
  // Keys reach the focused widget only while the window is active, so a fatal failure here ends
  // the test.
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  QLineEdit* name = win.Family().editTestname();
  name->setFocus();
  KeyRecorder recorder(name);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int mode;
    bool reachesControl;
  };
  // Ctrl+Delete, F1, F4 and Insert are kept in mode 0; P is kept only in modes 1 and 2; plain
  // Delete, F2 and letters reach the field.
  const Case cases[] = {
      {Qt::Key_Delete, Qt::NoModifier, 0, true},  {Qt::Key_Delete, Qt::ControlModifier, 0, false},
      {Qt::Key_P, Qt::NoModifier, 0, true},       {Qt::Key_P, Qt::NoModifier, 1, false},
      {Qt::Key_P, Qt::NoModifier, 2, false},      {Qt::Key_F1, Qt::NoModifier, 0, false},
      {Qt::Key_F2, Qt::NoModifier, 0, true},      {Qt::Key_F4, Qt::NoModifier, 0, false},
      {Qt::Key_Insert, Qt::NoModifier, 0, false}, {Qt::Key_A, Qt::NoModifier, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    // The field is focused again after each mode change so every key lands in it.
    win.EditBetriebsart()->setCurrentIndex(c.mode);
    name->setFocus();
    recorder.keys.clear();
    QTest::keyClick(name, c.key, c.modifiers);
    // Only whether the key was among those delivered counts, so other keys reaching the field do
    // not matter.
    EXPECT_EQ(recorder.keys.contains(c.key), c.reachesControl);
  }
}

TEST_F(OperatorControlsTest, SpaceStartsWithoutMovingFocusOutOfTheNameFields) {
  // Mode 1 is a series mode, where Space starts a series.
  auto window = makeWindow({"[BETRIEBSART]", "Betriebsart=1"});
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  QLineEdit* name = win.Family().editTestname();
  name->setFocus();
  name->setText(QStringLiteral("IGBT"));
  QTest::keyClick(name, Qt::Key_Space);
  EXPECT_TRUE(win.FSeriesRunning());
  EXPECT_EQ(name->text(), QStringLiteral("IGBT"));
  EXPECT_EQ(QApplication::focusWidget(), name);

  // From another control Space stops the running series and leaves the focus on the chart.
  win.EditGateStrom()->setFocus();
  QTest::keyClick(win.EditGateStrom(), Qt::Key_Space);
  EXPECT_FALSE(win.FSeriesRunning());
  EXPECT_EQ(QApplication::focusWidget(), win.XYChart());
}

TEST_F(OperatorControlsTest, PauseKeyTogglesOnlyInSeriesModesButPanelFollowsTheFlag) {
  auto window = makeWindow({"[BETRIEBSART]", "Betriebsart=1"});
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  // In mode 1 P sets the pause flag and shows the pause panel.
  QTest::keyClick(window.get(), Qt::Key_P);
  EXPECT_TRUE(win.FPaused());
  EXPECT_TRUE(win.Pausenpanel()->isVisible());
  // In manual operation P leaves the flag, so the panel stays as the flag says.
  win.EditBetriebsart()->setCurrentIndex(0);
  QTest::keyClick(window.get(), Qt::Key_P);
  EXPECT_TRUE(win.FPaused());
  EXPECT_TRUE(win.Pausenpanel()->isVisible());
  // While paused, Space starts nothing.
  win.EditBetriebsart()->setCurrentIndex(1);
  QTest::keyClick(window.get(), Qt::Key_Space);
  EXPECT_FALSE(win.FSeriesRunning());
  // Back in a series mode P clears the flag, and the panel hides with it.
  QTest::keyClick(window.get(), Qt::Key_P);
  EXPECT_FALSE(win.FPaused());
  EXPECT_FALSE(win.Pausenpanel()->isVisible());
}

TEST_F(OperatorControlsTest, DebugMemoTogglesAndSaysWhenDebugModeIsOff) {
  auto window = makeWindow();
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  // With debug mode off the memo shows a single notice instead of log lines; a second F1 hides it
  // again.
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_TRUE(win.Debugmemo()->isVisible());
  EXPECT_EQ(win.Debugmemo()->toPlainText(), QStringLiteral("Debugmode is off"));
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_FALSE(win.Debugmemo()->isVisible());
}

TEST_F(OperatorControlsTest, SavingThatIsNotAvailableDoesNotMarkTheSeriesSaved) {
  auto window = makeWindow();
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  // The flag is cleared first, so a save that did happen would show up as true.
  win.Family().FSeriesSaved() = false;
  // Neither F3 nor the save-all button marks the series saved in this window.
  QTest::keyClick(window.get(), Qt::Key_F3);
  EXPECT_FALSE(win.Family().FSeriesSaved());
  win.SaveallBtn()->click();
  EXPECT_FALSE(win.Family().FSeriesSaved());
}

// The head's side of the link is a pseudo-terminal the test reads.
class ParameterTransferTest : public MainWindowTest {
 protected:
  // The slave path must be set before makeWindow writes it as the configured port. After the port
  // opens, a short wait and a drain discard whatever the window sent on opening, so received sees
  // only later output.
  std::unique_ptr<TFoKT480> makeLinkedWindow(const QStringList& settings = {}) {
    EXPECT_TRUE(head.valid());
    portPath = head.slavePath();
    auto window = makeWindow(settings);
    EXPECT_TRUE(win.Link().OpenPort());
    QTest::qWait(50);
    head.take();
    return window;
  }

  // What the head has received once the window has been idle for a moment.
  QString received(int waitMs) {
    // The wait lets the window's timers and the link run before everything received since the last
    // take is drained.
    QTest::qWait(waitMs);
    return QString::fromLatin1(head.take());
  }

  PseudoTerminal head;
};

TEST_F(ParameterTransferTest, EditsAreSentOneDelayAfterTheLastChange) {
  auto window = makeLinkedWindow();
  // An edit arms the parameter delay instead of sending, while the rise-time field's maximum
  // follows the load duration at once.
  win.editLastdauer()->setValue(300);
  EXPECT_EQ(win.EditAnstieg()->maximum(), 300);
  EXPECT_TRUE(win.ParamTimer()->isActive());
  // 200 ms is within the delay, so nothing has been sent yet.
  EXPECT_EQ(received(200), QString());
  win.editLastdauer()->setValue(400);
  EXPECT_EQ(received(300), QString()) << "the second edit restarts the delay";
  // Only after the delay following the second edit runs out is one message sent with the latest
  // value, and the value stored.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !win.ParamTimer()->isActive(); }, 2000));
  EXPECT_EQ(received(100), QStringLiteral("P100,400,100,100,100;"));
  EXPECT_EQ(configValue("BETRIEBSART", "Lastdauer"), QStringLiteral("400"));
  EXPECT_EQ(win.EditAnstieg()->maximum(), 400);
}

TEST_F(ParameterTransferTest, ParametersByModeWithHalvesRoundedToEven) {
  struct Case {
    int mode;
    double value;
    QString expected;
  };
  // The first field is the mode's current times ten: mode 0 takes the load current, mode 1 the
  // output start value, mode 2 the transfer start value. 12.25 gives 122.5, rounded to the even
  // 122, and 12.75 gives 127.5, rounded to 128. The last field is 1550 from the gate voltage 15,5,
  // except in mode 2, where it is 1000.
  const Case cases[] = {
      {0, 12.25, "P122,100,100,100,1550;"},
      {0, 12.75, "P128,100,100,100,1550;"},
      {1, 20.05, "P201,100,100,100,1550;"},
      {2, 150.0, "P1500,100,100,100,1000;"},
  };
  // Gatespannung is stored with a decimal comma and read as 15.5.
  auto window = makeLinkedWindow({"[BETRIEBSART]", "Gatespannung=15,5"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    win.EditBetriebsart()->setCurrentIndex(c.mode);
    QDoubleSpinBox* field = c.mode == 0   ? win.editlaststrom()
                            : c.mode == 1 ? win.EditStartwert_A()
                                          : win.EditStartwert_T();
    field->setValue(c.value);
    // A step count of 7 survives sending only in mode 0; modes 1 and 2 reset it to 0.
    win.FStepCount() = 7;
    win.SendParameters();
    EXPECT_EQ(received(50), c.expected);
    EXPECT_EQ(win.FStepCount(), c.mode == 0 ? 7 : 0);
  }
  EXPECT_DOUBLE_EQ(win.FVgNow(), 10.0);
}

TEST_F(ParameterTransferTest, RiseTimeIsLeftOutWhenTheHeadDoesNotTakeIt) {
  // With Use_Risetime=nein the message carries four fields instead of five.
  auto window = makeLinkedWindow({"[PROGRAMM]", "Use_Risetime=nein"});
  win.SendParameters();
  EXPECT_EQ(received(50), QStringLiteral("P100,100,100,100;"));
}

TEST_F(ParameterTransferTest, EchoedValuesAreNotSentBack) {
  auto window = makeLinkedWindow();
  // The window's current in tenths matches the echo's first field, 125, so the reply reads as the
  // head confirming the setting.
  win.FCurrentX10() = 125;
  // As the assertions read the reply: load current in tenths (125 gives 12.5), load duration 300,
  // gate current 150, gate voltage in hundredths (1500 gives 15.0), current range 1, and a last
  // field not checked here.
  head.write("G:125,300,150,1500,1,0#");
  EXPECT_TRUE(QTest::qWaitFor([&] { return win.Link().ReplyReceived(); }, 2000));
  EXPECT_EQ(win.editLastdauer()->value(), 300);
  EXPECT_EQ(win.EditGateStrom()->value(), 150);
  EXPECT_DOUBLE_EQ(win.EditGateSpannung()->value(), 15.0);
  EXPECT_DOUBLE_EQ(win.editlaststrom()->value(), 12.5);
  EXPECT_EQ(win.FRangeA(), 1);
  EXPECT_TRUE(win.FRangeChanged());
  // Values set from the reply do not arm the parameter delay, and 700 ms, longer than the default
  // 500 ms delay, passes with nothing sent back.
  EXPECT_FALSE(win.ParamTimer()->isActive());
  EXPECT_EQ(received(700), QString());
}

TEST_F(ParameterTransferTest, EchoOfAnotherCurrentFallsBackToManualOperation) {
  auto window = makeLinkedWindow({"[BETRIEBSART]", "Betriebsart=1"});
  // The echo reports 105 tenths while the window set 100, so the window drops from mode 1 to
  // manual operation and hides the output group.
  win.FCurrentX10() = 100;
  head.write("G:105,100,100,1500,0,0#");
  EXPECT_TRUE(QTest::qWaitFor([&] { return win.Link().ReplyReceived(); }, 2000));
  EXPECT_EQ(win.ModeIndex(), 0);
  EXPECT_TRUE(win.OutputGroup()->isHidden());
}

}  // namespace

namespace {

TEST_F(OperatorControlsTest, FixedTextsReachTheTranslationManager) {
  auto window = makeWindow();
  QStringList keys;
  // Every text key the window gathers is collected, and a sample of them must be among the keys;
  // three controls then show their default German texts.
  for (const WindowText& text : CollectWindowTexts(window.get())) {
    keys.append(text.key);
  }
  for (const char* key : {"StatusLed.Caption", "StatusLed.Hint", "EditBetriebsart.Items",
                          "MessbereichV.Hint", "Autoinc_A.Caption", "PausenpanelText.Caption",
                          "loeschenbeimstart.Caption", "TransferGroup.Caption"}) {
    EXPECT_TRUE(keys.contains(QLatin1String(key))) << key;
  }
  EXPECT_EQ(win.StatusLed()->text(), QStringLiteral("Start"));
  EXPECT_EQ(win.StatusLed()->toolTip(), QStringLiteral("Start/Stop mit Leertaste"));
  EXPECT_EQ(win.ExitBtn()->toolTip(), QStringLiteral("(End) Programm beenden"));
}

}  // namespace

namespace {

// The raw waveform window as the main window sees it, noting what was asked of it.
class FakeRawDisplay : public RawWaveformDisplay {
 public:
  // Keeps a reference to the caller's list, so the list must outlive the display.
  explicit FakeRawDisplay(QStringList& calls) : m_calls(calls) {}
  bool IsShown() const override { return m_shown; }
  void ShowDisplay() override {
    m_shown = true;
    m_calls << QStringLiteral("show");
  }
  void HideDisplay() override {
    m_shown = false;
    m_calls << QStringLiteral("hide");
  }
  // Logs only the point count, which is enough to tell which shot was drawn.
  void DrawShot(const TSchuss& shot) override {
    m_calls << QStringLiteral("draw %1").arg(shot.Anzahl);
  }

 private:
  QStringList& m_calls;
  bool m_shown = false;
};

TEST_F(OperatorControlsTest, F2ShowsAndHidesTheRawWaveformWindow) {
  auto window = makeWindow();
  QStringList calls;
  // Installed before any key is typed, so every show, hide and draw lands in calls.
  window->SetRawWindow(std::make_unique<FakeRawDisplay>(calls));
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  win.Schuss().Anzahl = 7;
  // Showing draws the current shot at once, so show is followed by draw 7.
  QTest::keyClick(window.get(), Qt::Key_F2);
  EXPECT_EQ(calls, (QStringList{"show", "draw 7"}));
  win.OriginalBtn()->click();
  EXPECT_EQ(calls, (QStringList{"show", "draw 7", "hide"}));
  // Shots are drawn into it only while it is shown.
  win.ProcessShot();
  EXPECT_EQ(calls.size(), 3);
  // Shown again, the window gets the current shot once more from F2 and once from ProcessShot.
  QTest::keyClick(window.get(), Qt::Key_F2);
  win.ProcessShot();
  EXPECT_EQ(calls, (QStringList{"show", "draw 7", "hide", "show", "draw 7", "draw 7"}));
}

TEST_F(OperatorControlsTest, DebugMemoKeepsTheLastThousandLines) {
  auto window = makeWindow();
  Env().DebugModus = true;
  for (int i = 1; i <= 1005; ++i) {
    win.DebugLine(QString::number(i));
  }
  const QStringList lines = win.Debugmemo()->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 1000);
  EXPECT_EQ(lines.front(), QStringLiteral("6"));
  EXPECT_EQ(lines.back(), QStringLiteral("1005"));
}

}  // namespace
