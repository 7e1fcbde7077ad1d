#include "dialogkit/window_texts.h"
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
  explicit KeyRecorder(QObject* target) { target->installEventFilter(this); }
  QList<int> keys;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      keys.append(static_cast<QKeyEvent*>(event)->key());
    }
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
  const Expected cases[] = {{0, false, false, true, true, false, true},
                            {1, true, false, false, true, true, true},
                            {2, false, true, false, false, true, false}};
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.mode);
    window->EditBetriebsart->setCurrentIndex(e.mode);
    EXPECT_EQ(!window->OutputGroup->isHidden(), e.output);
    EXPECT_EQ(!window->TransferGroup->isHidden(), e.transfer);
    EXPECT_EQ(window->EditStartwert_A->isEnabled(), e.output);
    EXPECT_EQ(window->Autoinc_A->isEnabled(), e.output);
    EXPECT_EQ(window->EditSpannung_T->isEnabled(), e.transfer);
    EXPECT_EQ(window->EditMaxStrom_T->isEnabled(), e.transfer);
    EXPECT_EQ(window->editlaststrom->isEnabled(), e.loadCurrent);
    EXPECT_EQ(window->EditGateSpannung->isEnabled(), e.gateVoltage);
    EXPECT_EQ(window->loeschenbeimstart->isEnabled(), e.clearAtStart);
    EXPECT_EQ(window->MessbereichV->isEnabled(), e.range);
  }
}

TEST_F(OperatorControlsTest, TransferModeForcesTheTwentyVoltRange) {
  auto window = makeWindow({"[BETRIEBSART]", "MessbereichV=0"});
  ASSERT_EQ(window->FRangeV, 0);
  window->EditBetriebsart->setCurrentIndex(2);
  EXPECT_EQ(window->MessbereichV->currentText(), QStringLiteral("20 V"));
  EXPECT_EQ(window->FRangeV, 3);
  EXPECT_EQ(window->FScaleCodeV, 4);
  EXPECT_EQ(configValue("BETRIEBSART", "MessbereichV"), QStringLiteral("3"));
  window->EditBetriebsart->setCurrentIndex(1);
  EXPECT_EQ(window->MessbereichV->currentText(), QStringLiteral("20 V"));
  EXPECT_TRUE(window->MessbereichV->isEnabled());
}

TEST_F(OperatorControlsTest, CurrentFieldsStepByTheirOwnValue) {
  auto window = makeWindow();
  const std::pair<double, double> cases[] = {{1000.0, 10.0}, {800.0, 10.0}, {799.9, 1.0},
                                             {200.0, 1.0},   {199.9, 0.1},  {10.0, 0.1}};
  for (const auto& [value, step] : cases) {
    SCOPED_TRACE(value);
    window->editlaststrom->setValue(value);
    window->EditMaxStrom_T->setValue(value);
    window->UpdateModeControls();
    EXPECT_DOUBLE_EQ(window->editlaststrom->singleStep(), step);
    EXPECT_DOUBLE_EQ(window->EditMaxStrom_T->singleStep(), step);
  }
  // The step follows the value only when the mode controls are updated.
  window->editlaststrom->setValue(900.0);
  EXPECT_DOUBLE_EQ(window->editlaststrom->singleStep(), 0.1);
}

// Which keys the window keeps from the focused control, typed into the series name field.
TEST_F(OperatorControlsTest, KeyMapConsumesItsKeys) {
  auto window = makeWindow();
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  QLineEdit* name = window->Family->editTestname;
  name->setFocus();
  KeyRecorder recorder(name);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int mode;
    bool reachesControl;
  };
  const Case cases[] = {
      {Qt::Key_Delete, Qt::NoModifier, 0, true},  {Qt::Key_Delete, Qt::ControlModifier, 0, false},
      {Qt::Key_P, Qt::NoModifier, 0, true},       {Qt::Key_P, Qt::NoModifier, 1, false},
      {Qt::Key_P, Qt::NoModifier, 2, false},      {Qt::Key_F1, Qt::NoModifier, 0, false},
      {Qt::Key_F2, Qt::NoModifier, 0, true},      {Qt::Key_F4, Qt::NoModifier, 0, false},
      {Qt::Key_Insert, Qt::NoModifier, 0, false}, {Qt::Key_A, Qt::NoModifier, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    window->EditBetriebsart->setCurrentIndex(c.mode);
    name->setFocus();
    recorder.keys.clear();
    QTest::keyClick(name, c.key, c.modifiers);
    EXPECT_EQ(recorder.keys.contains(c.key), c.reachesControl);
  }
}

TEST_F(OperatorControlsTest, SpaceStartsWithoutMovingFocusOutOfTheNameFields) {
  auto window = makeWindow({"[BETRIEBSART]", "Betriebsart=1"});
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  QLineEdit* name = window->Family->editTestname;
  name->setFocus();
  name->setText(QStringLiteral("IGBT"));
  QTest::keyClick(name, Qt::Key_Space);
  EXPECT_TRUE(window->FSeriesRunning);
  EXPECT_EQ(name->text(), QStringLiteral("IGBT"));
  EXPECT_EQ(QApplication::focusWidget(), name);

  window->EditGateStrom->setFocus();
  QTest::keyClick(window->EditGateStrom, Qt::Key_Space);
  EXPECT_FALSE(window->FSeriesRunning);
  EXPECT_EQ(QApplication::focusWidget(), window->XYChart);
}

TEST_F(OperatorControlsTest, PauseKeyTogglesOnlyInSeriesModesButPanelFollowsTheFlag) {
  auto window = makeWindow({"[BETRIEBSART]", "Betriebsart=1"});
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  QTest::keyClick(window.get(), Qt::Key_P);
  EXPECT_TRUE(window->FPaused);
  EXPECT_TRUE(window->Pausenpanel->isVisible());
  // In manual operation P leaves the flag, so the panel stays as the flag says.
  window->EditBetriebsart->setCurrentIndex(0);
  QTest::keyClick(window.get(), Qt::Key_P);
  EXPECT_TRUE(window->FPaused);
  EXPECT_TRUE(window->Pausenpanel->isVisible());
  // While paused, Space starts nothing.
  window->EditBetriebsart->setCurrentIndex(1);
  QTest::keyClick(window.get(), Qt::Key_Space);
  EXPECT_FALSE(window->FSeriesRunning);
  QTest::keyClick(window.get(), Qt::Key_P);
  EXPECT_FALSE(window->FPaused);
  EXPECT_FALSE(window->Pausenpanel->isVisible());
}

TEST_F(OperatorControlsTest, DebugMemoTogglesAndSaysWhenDebugModeIsOff) {
  auto window = makeWindow();
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_TRUE(window->Debugmemo->isVisible());
  EXPECT_EQ(window->Debugmemo->toPlainText(), QStringLiteral("Debugmode is off"));
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_FALSE(window->Debugmemo->isVisible());
}

TEST_F(OperatorControlsTest, SavingThatIsNotAvailableDoesNotMarkTheSeriesSaved) {
  auto window = makeWindow();
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  window->Family->FSeriesSaved = false;
  QTest::keyClick(window.get(), Qt::Key_F3);
  EXPECT_FALSE(window->Family->FSeriesSaved);
  window->SaveallBtn->click();
  EXPECT_FALSE(window->Family->FSeriesSaved);
}

// The head's side of the link is a pseudo-terminal the test reads.
class ParameterTransferTest : public MainWindowTest {
 protected:
  std::unique_ptr<TFoKT480> makeLinkedWindow(const QStringList& settings = {}) {
    EXPECT_TRUE(head.valid());
    portPath = head.slavePath();
    auto window = makeWindow(settings);
    EXPECT_TRUE(window->Link->OpenPort());
    QTest::qWait(50);
    head.take();
    return window;
  }

  // What the head has received once the window has been idle for a moment.
  QString received(int waitMs) {
    QTest::qWait(waitMs);
    return QString::fromLatin1(head.take());
  }

  PseudoTerminal head;
};

TEST_F(ParameterTransferTest, EditsAreSentOneDelayAfterTheLastChange) {
  auto window = makeLinkedWindow();
  window->editLastdauer->setValue(300);
  EXPECT_EQ(window->EditAnstieg->maximum(), 300);
  EXPECT_TRUE(window->ParamTimer->isActive());
  EXPECT_EQ(received(200), QString());
  window->editLastdauer->setValue(400);
  EXPECT_EQ(received(300), QString()) << "the second edit restarts the delay";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->ParamTimer->isActive(); }, 2000));
  EXPECT_EQ(received(100), QStringLiteral("P100,400,100,100,100;"));
  EXPECT_EQ(configValue("BETRIEBSART", "Lastdauer"), QStringLiteral("400"));
  EXPECT_EQ(window->EditAnstieg->maximum(), 400);
}

TEST_F(ParameterTransferTest, ParametersByModeWithHalvesRoundedToEven) {
  struct Case {
    int mode;
    double value;
    QString expected;
  };
  const Case cases[] = {
      {0, 12.25, "P122,100,100,100,1550;"},
      {0, 12.75, "P128,100,100,100,1550;"},
      {1, 20.05, "P201,100,100,100,1550;"},
      {2, 150.0, "P1500,100,100,100,1000;"},
  };
  auto window = makeLinkedWindow({"[BETRIEBSART]", "Gatespannung=15,5"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    window->EditBetriebsart->setCurrentIndex(c.mode);
    QDoubleSpinBox* field = c.mode == 0   ? window->editlaststrom
                            : c.mode == 1 ? window->EditStartwert_A
                                          : window->EditStartwert_T;
    field->setValue(c.value);
    window->FStepCount = 7;
    window->SendParameters();
    EXPECT_EQ(received(50), c.expected);
    EXPECT_EQ(window->FStepCount, c.mode == 0 ? 7 : 0);
  }
  EXPECT_DOUBLE_EQ(window->FVgNow, 10.0);
}

TEST_F(ParameterTransferTest, RiseTimeIsLeftOutWhenTheHeadDoesNotTakeIt) {
  auto window = makeLinkedWindow({"[PROGRAMM]", "Use_Risetime=nein"});
  window->SendParameters();
  EXPECT_EQ(received(50), QStringLiteral("P100,100,100,100;"));
}

TEST_F(ParameterTransferTest, EchoedValuesAreNotSentBack) {
  auto window = makeLinkedWindow();
  window->FCurrentX10 = 125;
  head.write("G:125,300,150,1500,1,0#");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->Link->FReplyReceived; }, 2000));
  EXPECT_EQ(window->editLastdauer->value(), 300);
  EXPECT_EQ(window->EditGateStrom->value(), 150);
  EXPECT_DOUBLE_EQ(window->EditGateSpannung->value(), 15.0);
  EXPECT_DOUBLE_EQ(window->editlaststrom->value(), 12.5);
  EXPECT_EQ(window->FRangeA, 1);
  EXPECT_TRUE(window->Family->FRangeChanged);
  EXPECT_FALSE(window->ParamTimer->isActive());
  EXPECT_EQ(received(700), QString());
}

TEST_F(ParameterTransferTest, EchoOfAnotherCurrentFallsBackToManualOperation) {
  auto window = makeLinkedWindow({"[BETRIEBSART]", "Betriebsart=1"});
  window->FCurrentX10 = 100;
  head.write("G:105,100,100,1500,0,0#");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->Link->FReplyReceived; }, 2000));
  EXPECT_EQ(window->ModeIndex(), 0);
  EXPECT_TRUE(window->OutputGroup->isHidden());
}

}  // namespace

namespace {

TEST_F(OperatorControlsTest, FixedTextsReachTheTranslationManager) {
  auto window = makeWindow();
  QStringList keys;
  for (const WindowText& text : CollectWindowTexts(window.get())) {
    keys.append(text.key);
  }
  for (const char* key : {"StatusLed.Caption", "StatusLed.Hint", "EditBetriebsart.Items",
                          "MessbereichV.Hint", "Autoinc_A.Caption", "PausenpanelText.Caption",
                          "loeschenbeimstart.Caption", "TransferGroup.Caption"}) {
    EXPECT_TRUE(keys.contains(QLatin1String(key))) << key;
  }
  EXPECT_EQ(window->StatusLed->text(), QStringLiteral("Start"));
  EXPECT_EQ(window->StatusLed->toolTip(), QStringLiteral("Start/Stop mit Leertaste"));
  EXPECT_EQ(window->ExitBtn->toolTip(), QStringLiteral("(End) Programm beenden"));
}

}  // namespace

namespace {

TEST_F(OperatorControlsTest, F2ShowsAndHidesTheRawWaveformWindow) {
  auto window = makeWindow();
  auto* raw = new TFoOriginal(window.get());
  window->SetRawWindow(raw);
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  QTest::keyClick(window.get(), Qt::Key_F2);
  EXPECT_TRUE(raw->isVisible());
  window->OriginalBtn->click();
  EXPECT_FALSE(raw->isVisible());
}

}  // namespace
