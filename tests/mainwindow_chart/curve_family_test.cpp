/*
 * Tests CurveFamily, the panel that stores the characteristic points as numbered curves in the
 * chart. Each test gets a ChartWindow whose owner object supplies the flags the family reads
 * (mode, shot display switches, save settings, updating) and counts chart setups and saved curves.
 * CurveFamilyAccess exposes the controls and internal state: the curve number FCurveNo, the
 * stored-curve bit mask FStoredCurves and the shot and saved flags. Storing goes through the modal
 * trace window, answered by ModalDriver, and starting a new series through a yes/no input dialog.
 */
#include "chart_fixture.h"
#include "chartkit/shot_picture.h"
#include "dialogkit/input_dialogs.h"
#include "mainwindow/arrow_indicator.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// What the trace window showed when it opened.
struct TraceProposal {
  int number = 0;
  QString title;
  QString message;
  QPoint offset;  // top left corner relative to the mouse pointer
};

class CurveFamilyTest : public ::testing::Test {
 protected:
  // Builds a fresh accessor on each call; its -> reaches the family's own methods.
  CurveFamilyAccess family() { return CurveFamilyAccess(*w.family); }
  CurveChart& chart() { return *w.chart; }

  // Stores the characteristic points through the trace window: `number` 0 keeps the proposal.
  TraceProposal store(bool ok = true, int number = 0, const QString& title = {}) {
    // The driver runs the lambda on each modal window shown: it records the proposal before
    // changing anything, edits number and title only when given, then clicks OK or cancel. Exactly
    // one window must appear per store.
    TraceProposal proposal;
    ModalDriver driver([&](QWidget* modal) {
      auto* trace = qobject_cast<TFoTrace*>(modal);
      ASSERT_NE(trace, nullptr);
      // The offset compares the window position with the mouse pointer, so a test that moves the
      // pointer can check where the window opens.
      proposal = {trace->edittracenr->value(), trace->edittracename->text(), trace->Label1->text(),
                  trace->pos() - QCursor::pos()};
      if (number > 0) {
        trace->edittracenr->setValue(number);
      }
      if (!title.isEmpty()) {
        trace->edittracename->setText(title);
      }
      (ok ? trace->OKBtn : trace->ESCBtn)->click();
    });
    family()->StoreCurve();
    EXPECT_EQ(driver.shown, 1);
    return proposal;
  }

  // Each characteristic point gets a current ten times its voltage, so stored curves can be
  // checked by pairs such as (2, 20).
  void addPoints(std::initializer_list<double> voltages) {
    for (const double v : voltages) {
      family()->AddCharacteristicPoint(v, 10 * v);
    }
  }

  ChartWindow w;
};

// A new window has no curve number, no stored curves, no shot and nothing unsaved; the list holds
// 17 items from "Kennwerte" to "trace16", with only the first ticked.
TEST_F(CurveFamilyTest, StateAtWindowCreation) {
  EXPECT_EQ(family()->objectName(), QStringLiteral("Messreihe"));
  EXPECT_EQ(family().FCurveNo(), 0);
  EXPECT_EQ(family().FStoredCurves(), 0u);
  EXPECT_FALSE(family().FShotShown());
  EXPECT_TRUE(family().FSeriesSaved());
  EXPECT_FALSE(w.owner.updating);
  EXPECT_EQ(family().EditKennlinienNr()->value(), 1);
  EXPECT_EQ(family().EditKennlinientitle()->text(), QStringLiteral("trace01"));
  EXPECT_TRUE(family().ChartListBox1()->selectedItems().isEmpty());
  ASSERT_EQ(family().ChartListBox1()->count(), 17);
  EXPECT_EQ(family().ChartListBox1()->item(0)->text(), QStringLiteral("Kennwerte"));
  EXPECT_EQ(family().ChartListBox1()->item(16)->text(), QStringLiteral("trace16"));
  EXPECT_EQ(family().ChartListBox1()->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(family().ChartListBox1()->item(1)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(family().Datenloeschen()->isEnabled());
  EXPECT_FALSE(family().NeueMessreihe()->isEnabled());
  EXPECT_TRUE(family().Schussbild()->isChecked());
  EXPECT_TRUE(family().Speichern1()->isEnabled());
  EXPECT_FALSE(family().EditKennlinienNr()->isHidden());
  EXPECT_EQ(family().Datenloeschen()->text(), QStringLiteral("Daten"));
  EXPECT_EQ(family().NeueMessreihe()->text(), QStringLiteral("neu"));
  EXPECT_EQ(family().NeueMessreihe()->toolTip(),
            QStringLiteral("Neue Messreihe beginnen (löscht alle Daten)"));

  // Without family mode the curve number is hidden and storing is not offered.
  family().KLSchar()->setChecked(false);
  EXPECT_TRUE(family().EditKennlinienNr()->isHidden());
  EXPECT_FALSE(family().Speichern1()->isEnabled());
}

// Separators are recorded as "-" so order and grouping are checked together.
TEST_F(CurveFamilyTest, PopupMenuInItsOrder) {
  QStringList texts;
  for (const QAction* action : family().PopupMenu()->actions()) {
    texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  EXPECT_EQ(texts, (QStringList{"Kennlinie speichern", "-", "Kennlinie löschen", "-",
                                "Grafik Setup", "Legende ein/aus", "-", "Ini-Datei"}));
  // A right click on the chart opens the menu there.
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(50, 50), QPoint(300, 200));
  QApplication::sendEvent(&chart(), &click);
  EXPECT_TRUE(family().PopupMenu()->isVisible());
  family().PopupMenu()->hide();

  // The setup entry only emits GrafikSetupRequested; the legend entry toggles the chart legend on
  // each trigger.
  int setupRequests = 0;
  QObject::connect(w.family, &CurveFamily::GrafikSetupRequested, [&] { ++setupRequests; });
  family().Grafiksetup1()->trigger();
  EXPECT_EQ(setupRequests, 1);
  family().Legende1()->trigger();
  EXPECT_TRUE(chart().LegendVisible());
  family().Legende1()->trigger();
  EXPECT_FALSE(chart().LegendVisible());

  // Kennlinie1 clears both the characteristic points and the shot picture and resets the shot
  // flag.
  addPoints({1, 2});
  chart().SetShotPicture(LineShot(50, 0, 0, 1, 1, 10), clRed, clBlue);
  family().FShotShown() = true;
  family().Kennlinie1()->trigger();
  EXPECT_EQ(chart().PointCount(1), 0);
  EXPECT_EQ(chart().PointCount(0), 0);
  EXPECT_FALSE(family().FShotShown());
}

// For every mode only the switch of that mode decides, the others being set the opposite way. When
// on, the 300-point shot is drawn, its current overflow shows the OverA arrow, and the pending
// range change triggers one chart setup that clears the flag; when off, none of this happens.
TEST_F(CurveFamilyTest, ShotPictureFollowsTheDisplaySwitchOfTheMode) {
  for (int mode = 0; mode < 3; ++mode) {
    for (const bool on : {false, true}) {
      ChartWindow window;
      window.owner.mode = mode;
      window.owner.schussanzeige[0] = window.owner.schussanzeige[1] =
          window.owner.schussanzeige[2] = !on;
      window.owner.schussanzeige[mode] = on;
      window.owner.rangeChanged = true;
      TSchuss shot = LineShot(300, 0, 0, 10, 400, 120);
      shot.OverflowStrom = true;
      window.family->ShowShotPicture(shot);
      const std::string where = "mode " + std::to_string(mode) + (on ? " on" : " off");
      EXPECT_EQ(window.chart->PointCount(0), on ? 300 : 0) << where;
      EXPECT_EQ(window.family->ShotShown(), on) << where;
      EXPECT_EQ(window.chart->OverA()->isVisibleTo(window.chart), on) << where;
      EXPECT_FALSE(window.chart->OverV()->isVisibleTo(window.chart)) << where;
      EXPECT_EQ(window.owner.chartSetups, on ? 1 : 0) << where;
      EXPECT_EQ(window.owner.rangeChanged, !on) << where;
    }
  }
}

// With display switch 1 off, a new shot leaves the previous 100 points, the voltage-overflow arrow
// and the shot flag as they were.
TEST_F(CurveFamilyTest, SwitchedOffShotLeavesPictureArrowsAndFlagAlone) {
  TSchuss first = LineShot(100, 0, 0, 5, 50, 40);
  first.OverflowSpannung = true;
  family()->ShowShotPicture(first);
  ASSERT_TRUE(chart().OverV()->isVisibleTo(&chart()));
  family().FShotShown() = false;
  w.owner.schussanzeige[1] = false;
  family()->ShowShotPicture(LineShot(7, 0, 0, 1, 1, 3));
  EXPECT_EQ(chart().PointCount(0), 100);
  EXPECT_TRUE(chart().OverV()->isVisibleTo(&chart()));
  EXPECT_FALSE(family().FShotShown());

  // Switched on again: the next shot replaces the picture and both indicators.
  w.owner.schussanzeige[1] = true;
  // A split of 0 draws the whole picture in the falling colour, and the new shot has no overflow,
  // so OverV is hidden again.
  family()->ShowShotPicture(LineShot(7, 0, 0, 1, 1, 0));
  EXPECT_EQ(chart().PointCount(0), 7);
  EXPECT_EQ(chart().SerieSchuss()->SplitIndex(), 0);
  EXPECT_EQ(chart().SerieSchuss()->FallingColor(), QColor(0, 0, 255));
  EXPECT_FALSE(chart().OverV()->isVisibleTo(&chart()));
  EXPECT_EQ(w.owner.chartSetups, 0);  // no range change reported
}

// The first proposal is curve 1 with a gate-voltage title and no notice, and the window opens 20
// pixels up and left of the pointer at (400, 300).
TEST_F(CurveFamilyTest, StoringProposesNumbersAndTitles) {
  addPoints({3, 1, 2});
  QCursor::setPos(400, 300);
  TraceProposal p = store();
  EXPECT_EQ(p.number, 1);
  EXPECT_EQ(p.title, QStringLiteral("Ugate = 15 V"));
  EXPECT_EQ(p.message, QString{});
  EXPECT_EQ(p.offset, QPoint(-20, -20));
  store();
  store();
  EXPECT_EQ(family().FCurveNo(), 3);
  // Bit n of FStoredCurves marks curve n, so curves 1 to 3 give binary 1110 = 14.
  EXPECT_EQ(family().FStoredCurves(), (1u << 1) | (1u << 2) | (1u << 3));
  // A cancelled store still shows proposal 4 but stores nothing.
  p = store(false);
  EXPECT_EQ(p.number, 4);

  // After deleting curve 3 the next proposal is 3 again.
  family().EditKennlinienNr()->setValue(3);
  // DatenloeschenClick deletes the curve whose number is in the number field; FCurveNo then drops
  // to 2, which is why 3 is proposed.
  family().DatenloeschenClick();
  EXPECT_EQ(family().FCurveNo(), 2);
  p = store(false);
  EXPECT_EQ(p.number, 3);
  EXPECT_EQ(p.message, QString{});

  // Transfer characteristics propose the set voltage.
  w.owner.mode = 2;
  p = store(false);
  EXPECT_EQ(p.title, QStringLiteral("Uce = 2,5 V"));
}

// With speichernSofort set, each stored curve is handed to the owner to save at once, recorded in
// savedCurves.
TEST_F(CurveFamilyTest, StoringCopiesThePointsAndSelectsTheCurve) {
  w.owner.speichernSofort = true;
  addPoints({3, 1, 2});
  store(true, 0, QStringLiteral("Ugate = 12 V"));
  // index is the chart series of curve 1, so chart checks and list row 1 refer to the same curve.
  const int index = CurveChart::CurveIndex(1);
  EXPECT_TRUE(family()->IsStored(1));
  EXPECT_EQ(family().FCurveNo(), 1);
  EXPECT_EQ(family().EditKennlinienNr()->value(), 1);
  EXPECT_EQ(family().EditKennlinientitle()->text(), QStringLiteral("Ugate = 12 V"));
  EXPECT_TRUE(family().Datenloeschen()->isEnabled());
  EXPECT_TRUE(family().NeueMessreihe()->isEnabled());
  EXPECT_EQ(family().ChartListBox1()->currentRow(), 1);
  EXPECT_EQ(family().ChartListBox1()->item(1)->text(), QStringLiteral("Ugate = 12 V"));
  EXPECT_EQ(family().ChartListBox1()->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(chart().SeriesTitle(index), QStringLiteral("Ugate = 12 V"));
  EXPECT_TRUE(chart().SeriesActive(index));
  // Curve 1 is one of the sorted curves, so points added as 3, 1, 2 come out in rising voltage.
  EXPECT_EQ(chart().Points(index),
            (QList<QPointF>{QPointF(1, 10), QPointF(2, 20), QPointF(3, 30)}));
  EXPECT_EQ(chart().PointCount(1), 3);  // the characteristic points stay
  EXPECT_EQ(w.owner.savedCurves, QList<int>{1});
  EXPECT_FALSE(w.owner.updating);

  // The same points as curve 5 keep the measured order; no immediate save without the setting.
  w.owner.speichernSofort = false;
  store(true, 5);
  EXPECT_EQ(chart().Points(CurveChart::CurveIndex(5)),
            (QList<QPointF>{QPointF(3, 30), QPointF(1, 10), QPointF(2, 20)}));
  EXPECT_EQ(w.owner.savedCurves, QList<int>{1});
  EXPECT_EQ(family().FCurveNo(), 5);
}

// ClearShotData empties the characteristic points, so the second store carries only (7, 70).
TEST_F(CurveFamilyTest, StoringIntoANumberThatHoldsDataReplacesIt) {
  addPoints({1, 2});
  store(true, 0, QStringLiteral("first"));
  family()->ClearShotData();
  addPoints({7});
  // Proposal of a stored number: its title and the notice.
  family().FCurveNo() = 0;
  // Setting FCurveNo to 0 makes curve 1 the proposal again; cancelling must also put FCurveNo back
  // to 0 and keep the two old points.
  TraceProposal p = store(false);
  EXPECT_EQ(p.number, 1);
  EXPECT_EQ(p.title, QStringLiteral("first"));
  EXPECT_EQ(p.message, QStringLiteral("Daten sind vorhanden"));
  EXPECT_EQ(family().FCurveNo(), 0);  // cancel restores the number
  EXPECT_EQ(chart().PointCount(CurveChart::CurveIndex(1)), 2);

  // Confirming overwrites points and title, and the mask keeps curve 1 only.
  p = store(true, 0, QStringLiteral("second"));
  EXPECT_EQ(chart().Points(CurveChart::CurveIndex(1)), QList<QPointF>{QPointF(7, 70)});
  EXPECT_EQ(chart().SeriesTitle(CurveChart::CurveIndex(1)), QStringLiteral("second"));
  EXPECT_EQ(family().FStoredCurves(), 1u << 1);

  // The trace window warns as soon as a stored number is chosen.
  w.trace.SetStoredCurves(family().FStoredCurves());
  w.trace.edittracenr->setValue(2);
  EXPECT_EQ(w.trace.Label1->text(), QString{});
  w.trace.edittracenr->setValue(1);
  EXPECT_EQ(w.trace.Label1->text(), QStringLiteral("Daten sind vorhanden"));
}

// A cancelled store with number and title typed in leaves FCurveNo, the mask, the target curve's
// state and title, and the number field unchanged.
TEST_F(CurveFamilyTest, CancelChangesNothing) {
  addPoints({1, 2});
  store();
  const quint32 stored = family().FStoredCurves();
  store(false, 4, QStringLiteral("never"));
  EXPECT_EQ(family().FCurveNo(), 1);
  EXPECT_EQ(family().FStoredCurves(), stored);
  EXPECT_FALSE(chart().SeriesActive(CurveChart::CurveIndex(4)));
  EXPECT_EQ(chart().SeriesTitle(CurveChart::CurveIndex(4)), QStringLiteral("trace04"));
  EXPECT_EQ(family().EditKennlinienNr()->value(), 1);
}

// Storing with no characteristic points still sets the stored bit and activates the empty curve.
TEST_F(CurveFamilyTest, EmptyCurveStillCountsAsStored) {
  store();
  EXPECT_TRUE(family()->IsStored(1));
  EXPECT_TRUE(chart().SeriesActive(CurveChart::CurveIndex(1)));
  EXPECT_EQ(chart().PointCount(CurveChart::CurveIndex(1)), 0);
}

// With family mode off, neither StoreCurve nor the Speichern1 handler opens the trace window,
// deleting keeps curve 1 and its two points, and typing a title changes neither series nor list
// item.
TEST_F(CurveFamilyTest, FamilyModeOffStoresDeletesAndRetitlesNothing) {
  addPoints({1, 2});
  store();
  family().KLSchar()->setChecked(false);
  {
    ModalDriver driver([](QWidget* modal) { modal->close(); });
    family()->StoreCurve();
    family().Speichern1Click();
    EXPECT_EQ(driver.shown, 0);
  }
  EXPECT_EQ(family().FCurveNo(), 1);
  family().EditKennlinienNr()->setValue(1);
  family().DatenloeschenClick();
  EXPECT_TRUE(family()->IsStored(1));
  EXPECT_EQ(chart().PointCount(CurveChart::CurveIndex(1)), 2);
  family().ChartListBox1()->setCurrentRow(1);
  family().EditKennlinientitle()->setText(QStringLiteral("renamed"));
  EXPECT_EQ(chart().SeriesTitle(CurveChart::CurveIndex(1)), QStringLiteral("Ugate = 15 V"));
  EXPECT_EQ(family().ChartListBox1()->item(1)->text(), QStringLiteral("Ugate = 15 V"));
}

// Number field, list row and title field follow each other; number 0 is row 0, which cannot be
// deleted, while a stored curve enables deletion.
TEST_F(CurveFamilyTest, SelectingAndRetitlingCurves) {
  addPoints({1});
  store(true, 2);
  // The number selects the list item and shows its title.
  family().EditKennlinienNr()->setValue(0);
  EXPECT_EQ(family().ChartListBox1()->currentRow(), 0);
  EXPECT_EQ(family().EditKennlinientitle()->text(), QStringLiteral("Kennwerte"));
  EXPECT_FALSE(family().Datenloeschen()->isEnabled());
  family().EditKennlinienNr()->setValue(2);
  EXPECT_EQ(family().ChartListBox1()->currentRow(), 2);
  EXPECT_TRUE(family().Datenloeschen()->isEnabled());

  // A click in the list sets number and title.
  family().ChartListBox1()->setCurrentRow(7);
  EXPECT_EQ(family().EditKennlinienNr()->value(), 7);
  EXPECT_EQ(family().EditKennlinientitle()->text(), QStringLiteral("trace07"));

  // Typing a title retitles the selected series and its item.
  family().EditKennlinientitle()->setText(QStringLiteral("Tj = 125 °C"));
  EXPECT_EQ(chart().SeriesTitle(CurveChart::CurveIndex(7)), QStringLiteral("Tj = 125 °C"));
  EXPECT_EQ(family().ChartListBox1()->item(7)->text(), QStringLiteral("Tj = 125 °C"));
  EXPECT_FALSE(w.owner.updating);

  // With no item selected nothing is retitled.
  family().ChartListBox1()->clearSelection();
  family().EditKennlinientitle()->setText(QStringLiteral("lost"));
  for (int index = 1; index < CurveChart::kSeriesCount; ++index) {
    EXPECT_NE(chart().SeriesTitle(index), QStringLiteral("lost"));
  }
  // While the window updates its controls nothing reacts.
  w.owner.updating = true;
  family().EditKennlinienNr()->setValue(3);
  EXPECT_EQ(family().EditKennlinientitle()->text(), QStringLiteral("lost"));
  w.owner.updating = false;
}

// Ticking list item 4 activates curve 4 and unticking item 0 deactivates the characteristic points
// (series 1); the Schussbild box controls series 0, which has no list item.
TEST_F(CurveFamilyTest, ListTicksShowAndHideSeries) {
  QListWidgetItem* item = family().ChartListBox1()->item(4);
  item->setCheckState(Qt::Checked);
  EXPECT_TRUE(chart().SeriesActive(CurveChart::CurveIndex(4)));
  family().ChartListBox1()->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(chart().SeriesActive(1));
  family().Schussbild()->setChecked(false);
  EXPECT_FALSE(chart().SeriesActive(0));
  family().Schussbild()->setChecked(true);
  EXPECT_TRUE(chart().SeriesActive(0));
}

// Deleting curve 2 clears its bit, points and tick and lowers FCurveNo to 1, but the series keeps
// its title; "neu" stays enabled while curve 1 remains.
TEST_F(CurveFamilyTest, DeletingCurves) {
  addPoints({1, 2});
  store();
  store();
  family().EditKennlinienNr()->setValue(2);
  family().DatenloeschenClick();
  EXPECT_FALSE(family()->IsStored(2));
  EXPECT_EQ(family().FCurveNo(), 1);
  EXPECT_FALSE(family().Datenloeschen()->isEnabled());
  EXPECT_FALSE(chart().SeriesActive(CurveChart::CurveIndex(2)));
  EXPECT_EQ(chart().PointCount(CurveChart::CurveIndex(2)), 0);
  EXPECT_EQ(chart().SeriesTitle(CurveChart::CurveIndex(2)), QStringLiteral("Ugate = 15 V"));
  EXPECT_EQ(family().ChartListBox1()->item(2)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(family().NeueMessreihe()->isEnabled());

  // A curve without data: only the number is reset once no curve is left.
  family().EditKennlinienNr()->setValue(5);
  family().FCurveNo() = 9;
  family().DatenloeschenClick();
  EXPECT_EQ(family().FCurveNo(), 9);
  family().EditKennlinienNr()->setValue(1);
  family().DatenloeschenClick();
  EXPECT_EQ(family().FCurveNo(), 0);
  EXPECT_EQ(family().FStoredCurves(), 0u);
  EXPECT_FALSE(family().NeueMessreihe()->isEnabled());
}

// Adds the preparation of a series and the answering of the question dialog to the family fixture.
class NewSeriesTest : public CurveFamilyTest {
 protected:
  // A stored curve, a drawn shot that was not saved.
  void prepare() {
    // Called again after each clear in one test, so it rebuilds a stored curve, an unsaved drawn
    // shot and a test name from scratch.
    addPoints({1, 2});
    store();
    family()->ShowShotPicture(LineShot(20, 0, 0, 1, 1, 5));
    family().FSeriesSaved() = false;
    family().editTestname()->setText(QStringLiteral("IGBT 1"));
  }

  // Clicks "neu" and answers the question; the number of questions asked.
  int clickNew(bool yes, QString* question = nullptr) {
    // When question is given it receives the dialog's Label1 text; the return value is the number
    // of dialogs the click opened.
    ModalDriver driver([&](QWidget* modal) {
      auto* dialog = qobject_cast<TFoEingabe*>(modal);
      ASSERT_NE(dialog, nullptr);
      if (question != nullptr) {
        *question = dialog->Label1->text();
      }
      (yes ? dialog->OKBtn : dialog->ESCBtn)->click();
    });
    family().NeueMessreiheClick();
    return driver.shown;
  }

  // The cleared state: no curves or shot, empty point lists, both buttons disabled, test name
  // gone, and number 0 with the selection back on "Kennwerte".
  void expectCleared() {
    EXPECT_EQ(family().FCurveNo(), 0);
    EXPECT_EQ(family().FStoredCurves(), 0u);
    EXPECT_FALSE(family().FShotShown());
    EXPECT_EQ(chart().PointCount(0), 0);
    EXPECT_EQ(chart().PointCount(1), 0);
    EXPECT_EQ(chart().PointCount(CurveChart::CurveIndex(1)), 0);
    EXPECT_FALSE(chart().SeriesActive(CurveChart::CurveIndex(1)));
    EXPECT_FALSE(family().NeueMessreihe()->isEnabled());
    EXPECT_FALSE(family().Datenloeschen()->isEnabled());
    EXPECT_EQ(family().editTestname()->text(), QString{});
    EXPECT_EQ(family().EditKennlinienNr()->value(), 0);
    EXPECT_EQ(family().EditKennlinientitle()->text(), QStringLiteral("Kennwerte"));
    EXPECT_EQ(family().ChartListBox1()->currentRow(), 0);
  }
};

// Answering no keeps the stored curve, the shot and the test name; answering yes clears
// everything.
TEST_F(NewSeriesTest, AsksBeforeDroppingUnsavedData) {
  prepare();
  QString question;
  EXPECT_EQ(clickNew(false, &question), 1);
  EXPECT_TRUE(question.contains(QStringLiteral("Alle Daten löschen ?"))) << question.toStdString();
  EXPECT_EQ(family().FStoredCurves(), 1u << 1);
  EXPECT_TRUE(family().FShotShown());
  EXPECT_EQ(chart().PointCount(0), 20);
  EXPECT_EQ(family().editTestname()->text(), QStringLiteral("IGBT 1"));

  EXPECT_EQ(clickNew(true), 1);
  expectCleared();
}

// No question is asked when the series is saved, when endeOhneSpeichern is set, or when no shot is
// shown; each time the click clears at once.
TEST_F(NewSeriesTest, NoQuestionWhenSavedOrNotWanted) {
  prepare();
  family().FSeriesSaved() = true;
  EXPECT_EQ(clickNew(false), 0);
  expectCleared();

  prepare();
  w.owner.endeOhneSpeichern = true;
  EXPECT_EQ(clickNew(false), 0);
  expectCleared();

  // No shot drawn (the display switches are off by default): never a question.
  prepare();
  w.owner.endeOhneSpeichern = false;
  family().FShotShown() = false;
  EXPECT_EQ(clickNew(false), 0);
  expectCleared();
}

// The trace window accepts numbers 1 to 16 only, has no close button or system menu and opens as a
// tool window.
TEST(TraceWindowTest, ControlsAndWindowKind) {
  TFoTrace trace;
  EXPECT_EQ(trace.objectName(), QStringLiteral("FoTrace"));
  EXPECT_EQ(trace.edittracenr->objectName(), QStringLiteral("edittracenr"));
  EXPECT_EQ(trace.edittracename->objectName(), QStringLiteral("edittracename"));
  EXPECT_EQ(trace.Label1->objectName(), QStringLiteral("Label1"));
  EXPECT_EQ(trace.edittracenr->minimum(), 1);
  EXPECT_EQ(trace.edittracenr->maximum(), 16);
  EXPECT_FALSE(trace.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(trace.windowFlags().testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(trace.windowFlags().testFlag(Qt::Tool));
  // A proposal beyond 16 is limited by the number field.
  trace.edittracenr->setValue(17);
  EXPECT_EQ(trace.edittracenr->value(), 16);
}

}  // namespace
