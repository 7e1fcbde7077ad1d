/*
 * Tests the dialog kit's translation layer against two small language files: loose texts looked up
 * in [Global] and unknown ones collected into the file, registered windows translated by object
 * name and restored, codes without a file, the language dialog's grid and modal choice, and the
 * locale lookup table. Each fixture test gets a fresh ProgramFolder whose config starts with a
 * [PROGRAMM] section; start() stores the language there before the kit starts, and the tests
 * expect the kit to come up in it.
 */
#include "dialogkit/locale_table.h"
#include "dialogkit/translation_manager.h"
#include "dialogkit/window_texts.h"
#include "program_folder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

const QStringList kGerman = {"; German", "[Global]", "START_DIV_STOP=Start/Stop"};
// As the lookups below expect, a [Global] key is the loose text in upper case without spaces, "!"
// or "<BR>": "! Messreihe beendet !<BR>Maximalstrom " finds MESSREIHEBEENDETMAXIMALSTROM, and
// "Start/Stop" finds START_DIV_STOP. Window entries are object name, dot, property, under a
// section named after the window.
const QStringList kEnglish = {
    "; English",
    "[Global]",
    "START_DIV_STOP=Start/stop",
    "MESSREIHEBEENDETMAXIMALSTROM=\"! Series finished !<BR>Maximum current \"",
    "[FoSample]",
    "FoSample.Caption=Sample window",
    "ExitBtn.Caption=E&xit",
    "ExitBtn.Hint=Leave the program",
    "InfoLabel.Caption=Pulse duration",
    "ValueLabel.Caption=should not be used",
    "GroupPuls.Caption=Pulse",
    "EditBetriebsart.Items=Manual|Output characteristic|Transfer characteristic",
    "ShortCombo.Items=One|Two|Three",
    "Grid.Columns=Current|Voltage",
    "ActionSave.Caption=&Save",
    "MenuFile.Caption=&File",
};

// A window with one text of every kind the manager translates.
struct SampleWindow {
  // Object names match the keys of kEnglish's [FoSample] section. ValueLabel has an entry too, yet
  // its text is changed at run time and must stay; ShortCombo has two items while its entry lists
  // three.
  SampleWindow() {
    window.setObjectName("FoSample");
    window.setWindowTitle("Beispielfenster");
    auto* layout = new QVBoxLayout(&window);
    exitBtn = new QPushButton(QString::fromUtf8("&Beenden"));
    exitBtn->setObjectName("ExitBtn");
    exitBtn->setToolTip("Programm beenden");
    info = new QLabel("Pulsdauer");
    info->setObjectName("InfoLabel");
    value = new QLabel("Wert");
    value->setObjectName("ValueLabel");
    auto* group = new QGroupBox("Puls");
    group->setObjectName("GroupPuls");
    mode = new QComboBox;
    mode->setObjectName("EditBetriebsart");
    mode->addItems({"Handbetrieb", "Ausgangskennlinie", "Transferkennlinie"});
    shortCombo = new QComboBox;
    shortCombo->setObjectName("ShortCombo");
    shortCombo->addItems({"Eins", "Zwei"});
    grid = new QTableWidget(0, 2);
    grid->setObjectName("Grid");
    grid->setHorizontalHeaderLabels({"Strom", "Spannung"});
    // The menu is not in the layout; it is tied to the window only as its child.
    menu = new QMenu(QString::fromUtf8("&Datei"), &window);
    menu->setObjectName("MenuFile");
    save = menu->addAction("&Speichern");
    save->setObjectName("ActionSave");
    for (QWidget* w :
         std::initializer_list<QWidget*>{exitBtn, info, value, group, mode, shortCombo, grid}) {
      layout->addWidget(w);
    }
  }
  QWidget window;
  QPushButton* exitBtn;
  QLabel* info;
  QLabel* value;
  QComboBox* mode;
  QComboBox* shortCombo;
  QTableWidget* grid;
  QMenu* menu;
  QAction* save;
};

class TranslatorTest : public ::testing::Test {
 protected:
  TranslatorTest() {
    folder.writeLanguageFile("1031", kGerman);
    folder.writeLanguageFile("1033", kEnglish);
  }
  void start(int language) {
    // Written before StartDialogKit, which reads the language at start, as CurrentLanguageCode
    // shows.
    IniWriteInteger("PROGRAMM", "Language", language);
    StartDialogKit();
  }
  // Constructed before the constructor body runs, so the language files land in the folder the
  // environment already points at.
  ProgramFolder folder{{"[PROGRAMM]"}};
};

// Runs action on the language dialog once it shows modally.
void whenTranslatorShows(const std::function<void(TZrTranslator*)>& action) {
  // ChooseLanguage blocks in the dialog's modal loop, so the action must come from a timer started
  // beforehand. It polls every 10 ms until the active modal widget is the language dialog, then
  // stops and frees itself before running the action, so the action runs once.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    if (auto* dialog = qobject_cast<TZrTranslator*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      action(dialog);
    }
  });
  timer->start();
}

// Returns -1 when no row has the code; a row whose file has no language code reports -1 from
// RowCode, so rowOf(dialog, -1) finds such a row.
int rowOf(TZrTranslator* dialog, int code) {
  for (int row = 0; row < dialog->Localesview->rowCount(); ++row) {
    if (dialog->RowCode(row) == code) {
      return row;
    }
  }
  return -1;
}

TEST_F(TranslatorTest, TranslateUsesGlobalSectionAndCollectsMissingTexts) {
  EXPECT_EQ(Translate("Start/Stop"), "Start/Stop");  // no translator yet
  start(1033);
  EXPECT_EQ(CurrentLanguageCode(), 1033);
  EXPECT_EQ(Translate("Start/Stop"), "Start/stop");
  // Surrounding spaces, inner spaces and case do not matter: the text reduces to the same key.
  EXPECT_EQ(Translate(" start / stop "), "Start/stop");
  EXPECT_EQ(Translate("! Messreihe beendet !<BR>Maximalstrom "),
            "! Series finished !<BR>Maximum current ");
  EXPECT_EQ(Translate(""), "");
  EXPECT_EQ(Translate(" : "), " : ");
  // A text with no entry comes back unchanged; this one is then collected, as checked after the
  // kit ends.
  EXPECT_EQ(Translate(" A erreicht."), " A erreicht.");
  // With false the text is returned but not collected: the file gets no PRUEFLING entry.
  EXPECT_EQ(Translate(QString::fromUtf8("Prüfling"), false), QString::fromUtf8("Prüfling"));

  // Ending the kit writes the collected texts into the active language file: the header comment
  // stays first, the new value keeps its spaces by quoting, and the existing START_DIV_STOP line
  // is not written twice.
  EndDialogKit();
  const QStringList lines = folder.readLines(folder.languageFile("1033"));
  EXPECT_EQ(lines.first(), "; English");
  EXPECT_TRUE(lines.contains("AERREICHT=\" A erreicht.\""));
  EXPECT_FALSE(lines.join('\n').contains("PRUEFLING"));
  EXPECT_EQ(lines.filter("START_DIV_STOP").size(), 1);
  EXPECT_EQ(Translate("Start/Stop"), "Start/Stop");  // translator gone
}

TEST_F(TranslatorTest, EmptyTextTouchesNoFile) {
  start(1033);
  Translate("");
  EndDialogKit();
  // Even the comment line and the order of entries are expected unchanged.
  EXPECT_EQ(folder.readLines(folder.languageFile("1033")), kEnglish);
}

TEST_F(TranslatorTest, LanguageSwitchTranslatesRegisteredWindowsAndBack) {
  SampleWindow s;
  start(1031);
  RegisterTranslatedWindow(&s.window);
  s.value->setText("12,5 V");  // a value set by the window's code
  s.mode->setCurrentIndex(1);
  // The switch must rewrite the item texts without emitting currentTextChanged and keep index 1.
  QSignalSpy modeChanges(s.mode, &QComboBox::currentTextChanged);

  ZrTranslator()->ApplyLanguage(1033);
  EXPECT_EQ(s.window.windowTitle(), "Sample window");
  EXPECT_EQ(s.exitBtn->text(), "E&xit");
  EXPECT_EQ(s.exitBtn->toolTip(), "Leave the program");
  EXPECT_EQ(s.info->text(), "Pulse duration");
  // Text set by the window's code after registration is kept, though the file has an entry for
  // ValueLabel.
  EXPECT_EQ(s.value->text(), "12,5 V");
  EXPECT_EQ(s.window.findChild<QGroupBox*>("GroupPuls")->title(), "Pulse");
  EXPECT_EQ(s.mode->itemText(2), "Transfer characteristic");
  EXPECT_EQ(s.mode->currentIndex(), 1);
  EXPECT_EQ(modeChanges.count(), 0);
  EXPECT_EQ(s.shortCombo->itemText(0), "Eins");  // entry count differs: left alone
  EXPECT_EQ(s.grid->horizontalHeaderItem(1)->text(), "Voltage");
  EXPECT_EQ(s.menu->title(), "&File");
  EXPECT_EQ(s.save->text(), "&Save");

  // kGerman has no [FoSample] section, yet the German texts the window was built with are expected
  // back.
  ZrTranslator()->ApplyLanguage(1031);
  EXPECT_EQ(s.window.windowTitle(), "Beispielfenster");
  EXPECT_EQ(s.exitBtn->toolTip(), "Programm beenden");
  EXPECT_EQ(s.mode->itemText(2), "Transferkennlinie");
  EXPECT_EQ(s.grid->horizontalHeaderItem(0)->text(), "Strom");
  EXPECT_EQ(s.save->text(), "&Speichern");
  EXPECT_EQ(s.value->text(), "12,5 V");

  // A window registered while English is in force comes up in English.
  ZrTranslator()->ApplyLanguage(1033);
  // Registering while English is in force translates the window at once.
  SampleWindow late;
  RegisterTranslatedWindow(&late.window);
  EXPECT_EQ(late.info->text(), "Pulse duration");
}

TEST_F(TranslatorTest, WindowTextsWithoutOwnEntryTakeTheGlobalTranslation) {
  folder.writeLanguageFile("1031", {"[Global]", "MANUELLERBETRIEB=manueller Betrieb"});
  folder.writeLanguageFile("1033", {"[Global]", "MANUELLERBETRIEB=Manual operation",
                                    "STROM=Current", "SPANNUNG=Voltage", "ZEIT=Time"});
  QWidget window;
  window.setObjectName("FoOther");
  auto* check = new QCheckBox("Manueller Betrieb", &window);
  check->setObjectName("checkM");
  auto* combo = new QComboBox(&window);
  combo->setObjectName("Kanal");
  combo->addItems({"Strom", "Spannung", "100 %"});
  auto* partly = new QComboBox(&window);
  partly->setObjectName("Teilweise");
  partly->addItems({"Strom", "Gatespannung"});
  LanguageFile english(folder.languageFile("1033"));
  ASSERT_TRUE(english.load());
  // Only a list with an item lacking a global entry is reported. Kanal's "Strom" and "Spannung"
  // have entries and "100 %" stays as it is, while "Gatespannung" has none.
  EXPECT_EQ(MissingWindowTranslations(&window, english).join('\n'),
            "FoOther / Teilweise.Items = Strom|Gatespannung");

  start(1031);
  RegisterTranslatedWindow(&window);
  EXPECT_EQ(check->text(), "Manueller Betrieb");  // German file differs only in case

  ZrTranslator()->ApplyLanguage(1033);
  EXPECT_EQ(check->text(), "Manual operation");
  EXPECT_EQ(combo->itemText(0), "Current");
  EXPECT_EQ(combo->itemText(2), "100 %");
  EXPECT_EQ(partly->itemText(0), "Strom");  // a list is translated whole or not at all
}

TEST_F(TranslatorTest, WidgetsInsideAScrollAreaAreTranslated) {
  folder.writeLanguageFile("1031", {"[Global]"});
  folder.writeLanguageFile("1033", {"[Global]", "MANUELLERBETRIEB=Manual operation"});
  QWidget window;
  window.setObjectName("FoScrolled");
  auto* area = new QScrollArea(&window);
  // The panel has no parent until setWidget places it inside the area, so the check box is a
  // descendant of the window only through the scroll area.
  auto* panel = new QWidget;
  auto* check = new QCheckBox("Manueller Betrieb", panel);
  check->setObjectName("checkM");
  area->setWidget(panel);

  start(1031);
  RegisterTranslatedWindow(&window);
  ZrTranslator()->ApplyLanguage(1033);
  EXPECT_EQ(check->text(), "Manual operation");
}

TEST_F(TranslatorTest, CodeWithoutLanguageFileKeepsTheTextsInForce) {
  start(1033);
  SampleWindow s;
  RegisterTranslatedWindow(&s.window);
  // 1036 has no .lng file in the folder: the code changes, but window and loose texts stay
  // English.
  ZrTranslator()->ApplyLanguage(1036);
  EXPECT_EQ(CurrentLanguageCode(), 1036);
  EXPECT_EQ(s.info->text(), "Pulse duration");
  EXPECT_EQ(Translate("Start/Stop"), "Start/stop");
}

TEST_F(TranslatorTest, NativeRowUsesTheNativeFile) {
  folder.writeLanguageFile("native", {"[Global]", "START_DIV_STOP=Go/Halt"});
  // Code 0 selects native.lng.
  start(0);
  EXPECT_EQ(CurrentLanguageCode(), 0);
  EXPECT_EQ(Translate("Start/Stop"), "Go/Halt");
}

TEST_F(TranslatorTest, GridListsEveryLanguageFile) {
  folder.writeLanguageFile("native", {"[Global]"});
  folder.writeLanguageFile("9999", {"[Global]"});
  start(1031);
  TZrTranslator* dialog = ZrTranslator();
  QTableWidget* grid = dialog->Localesview;
  ASSERT_EQ(grid->rowCount(), 4);  // 1031, 1033, 9999, native
  EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), QString::fromUtf8("Währung"));
  // Row 2 is 9999.lng, shown by file name and reported by RowCode as -1.
  const int german = rowOf(dialog, 1031);
  ASSERT_GE(german, 0);
  QStringList cells;
  for (int c = 0; c < grid->columnCount(); ++c) {
    cells << grid->item(german, c)->text();
  }
  // Columns: name, code, abbreviation, charset, currency symbol and ANSI code page, matching the
  // LocaleTable values for 1031.
  EXPECT_EQ(cells, QStringList({"Deutsch (Deutschland)", "1031", "DEU", "0", QString::fromUtf8("€"),
                                "1252"}));
  EXPECT_EQ(grid->item(rowOf(dialog, 0), 0)->text(), "Native");
  EXPECT_EQ(grid->item(2, 0)->text(), "9999.lng");
  EXPECT_EQ(dialog->RowCode(2), -1);
  EXPECT_GE(grid->columnWidth(0), 95);
  EXPECT_EQ(grid->columnWidth(1), 38);
}

TEST_F(TranslatorTest, ChooseLanguageAppliesAndStoresOnlyANewChoice) {
  SampleWindow s;
  start(1031);
  RegisterTranslatedWindow(&s.window);

  // Cancel leaves the language at 1031, though the dialog opened on its row.
  whenTranslatorShows([](TZrTranslator* dialog) {
    EXPECT_EQ(dialog->RowCode(dialog->Localesview->currentRow()), 1031);
    dialog->ESCBtn->click();
  });
  ChooseLanguage();
  EXPECT_EQ(CurrentLanguageCode(), 1031);

  whenTranslatorShows([](TZrTranslator* dialog) { dialog->OKBtn->click(); });
  ChooseLanguage();  // the language in force again: nothing to do
  EXPECT_EQ(IniReadInteger("PROGRAMM", "Language", -1), 1031);

  whenTranslatorShows([](TZrTranslator* dialog) {
    QTableWidget* grid = dialog->Localesview;
    const QRect cell = grid->visualItemRect(grid->item(rowOf(dialog, 1033), 0));
    // A single click selects the row first, then the double-click confirms like OK; if the dialog
    // is still visible, ESC closes it so ChooseLanguage returns.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    if (dialog->isVisible()) {
      ADD_FAILURE() << "double-click did not confirm";
      dialog->ESCBtn->click();
    }
  });
  ChooseLanguage();
  EXPECT_EQ(CurrentLanguageCode(), 1033);
  EXPECT_EQ(IniReadInteger("PROGRAMM", "Language", -1), 1033);
  // The choice was applied: the registered window is now English and the code is stored.
  EXPECT_EQ(s.info->text(), "Pulse duration");
  EXPECT_EQ(ZrTranslator()->windowTitle(), "Sprachauswahl");  // 1033 fixture lacks the dialog
}

TEST_F(TranslatorTest, RowWithoutLanguageCodeCannotBeConfirmed) {
  folder.writeLanguageFile("9999", {"[Global]"});
  start(1031);
  whenTranslatorShows([](TZrTranslator* dialog) {
    // Selecting the code-less row disables OK, and Return must not confirm either; ESC then closes
    // the dialog so ChooseLanguage returns and the language stays 1031.
    dialog->Localesview->selectRow(rowOf(dialog, -1));
    EXPECT_FALSE(dialog->OKBtn->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Return);
    if (dialog->isVisible()) {
      dialog->ESCBtn->click();
    }
  });
  ChooseLanguage();
  EXPECT_EQ(CurrentLanguageCode(), 1031);
}

TEST(LocaleTable, LookupsByWindowsLanguageCode) {
  struct Case {
    int code;
    QString abbreviation;
    int codePage;
    int charset;
  };
  // Each row holds a Windows language code, its three-letter abbreviation, its ANSI code page and
  // its charset number as LocaleTable reports them.
  const Case cases[] = {
      {1031, "DEU", 1252, 0},   {1033, "ENU", 1252, 0},   {1045, "PLK", 1250, 238},
      {1049, "RUS", 1251, 204}, {1032, "ELL", 1253, 161}, {1055, "TRK", 1254, 162},
      {1063, "LTH", 1257, 186}, {1041, "JPN", 932, 128},  {2052, "CHS", 936, 134},
      {1042, "KOR", 949, 129},  {1028, "CHT", 950, 136},  {1046, "PTB", 1252, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(LocaleAbbreviatedName(c.code), c.abbreviation) << c.code;
    EXPECT_EQ(LocaleAnsiCodePage(c.code), c.codePage) << c.code;
    EXPECT_EQ(LocaleCharset(c.code), c.charset) << c.code;
    EXPECT_FALSE(LocaleLanguageName(c.code).isEmpty()) << c.code;
    EXPECT_FALSE(LocaleCurrencySymbol(c.code).isEmpty()) << c.code;
  }
  EXPECT_EQ(LocaleLanguageName(1033), "American English (United States)");
  EXPECT_EQ(LocaleCurrencySymbol(1041), QString::fromUtf8("￥"));
  // An unknown code yields an empty name and code page 0.
  EXPECT_TRUE(LocaleLanguageName(12345).isEmpty());
  EXPECT_EQ(LocaleAnsiCodePage(12345), 0);
  EXPECT_GE(SupportedLocaleCodes().size(), 80);
}

}  // namespace
