/*
 * Implements the language dialog and the program-wide entry points around one translator window,
 * which is held in a function-local QPointer. CreateTranslator points the manager at the resource
 * folder, builds the dialog and applies the stored language; the dialog lists the language files
 * and registers itself for translation. ChooseLanguage runs the dialog and stores a changed
 * choice, and CloseTranslator writes the file back and resets both statics. Translate answers from
 * section Global only while the window exists.
 */
#include "dialogkit/translator.h"

#include "base/text_utils.h"
#include "dialogkit/locale_table.h"
#include "dialogkit/translation_manager.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { kName, kLcid, kLng, kCharset, kCurrency, kCodepage, kColumnCount };
// Minimum widths in pixels, one per Column; FormCreate widens every column but the last to its
// contents.
constexpr int kColumnWidths[kColumnCount] = {95, 38, 32, 56, 63, 207};
const QString kNative = QStringLiteral("native");

// QPointer turns null when the dialog is deleted, which Translate and ChooseLanguage use to tell
// whether a translator exists.
QPointer<TZrTranslator>& translatorWindow() {
  static QPointer<TZrTranslator> window;
  return window;
}

// The code last passed to ApplyLanguage: 0 before that and after CloseTranslator, and set even
// when no file for the code exists.
int& currentCode() {
  static int code = 0;
  return code;
}

QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  // Selectable and enabled but never editable.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

// The language code a file name stands for: 0 for "native", -1 when it names no known locale.
int codeOfLanguageName(const QString& name) {
  if (name.compare(kNative, Qt::CaseInsensitive) == 0) {
    return 0;
  }
  bool ok = false;
  const int code = name.toInt(&ok);
  // The round trip through QString::number rejects names that parse but are not written in
  // canonical form, so "0042" gives -1 rather than 42. Each accepted name is therefore exactly the
  // file name that ApplyLanguage builds back from the code.
  return ok && QString::number(code) == name && FindLocale(code) != nullptr ? code : -1;
}

}  // namespace

TZrTranslator::TZrTranslator(QWidget* parent)
    : QDialog(parent),
      OKBtn(new QPushButton(QStringLiteral("OK"), this)),
      ESCBtn(new QPushButton(QStringLiteral("Abbrechen"), this)),
      Localesview(new QTableWidget(this)) {
  // These object names become the language-file section and the "name.Property" keys, so renaming
  // them orphans stored translations.
  setObjectName(QStringLiteral("ZrTranslator"));
  setWindowTitle(QStringLiteral("Sprachauswahl"));
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  ESCBtn->setObjectName(QStringLiteral("ESCBtn"));
  Localesview->setObjectName(QStringLiteral("Localesview"));

  OKBtn->setDefault(true);
  OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  ESCBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ESCBtn, &QPushButton::clicked, this, &QDialog::reject);

  Localesview->setColumnCount(kColumnCount);
  Localesview->setHorizontalHeaderLabels({QStringLiteral("Sprache(Land)"), QStringLiteral("LCID"),
                                          QStringLiteral("Lng"), QStringLiteral("Charset"),
                                          QStringLiteral("Währung"), QStringLiteral("Codepage")});
  Localesview->verticalHeader()->hide();
  Localesview->setSelectionBehavior(QAbstractItemView::SelectRows);
  Localesview->setSelectionMode(QAbstractItemView::SingleSelection);
  Localesview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Localesview->horizontalHeader()->setStretchLastSection(true);
  // A double click accepts only when the OK button is enabled, so a row without a code cannot be
  // chosen this way either.
  connect(Localesview, &QTableWidget::cellDoubleClicked, this,
          [this](int, int) { LocalesviewDblClick(); });
  connect(Localesview, &QTableWidget::itemSelectionChanged, this, &TZrTranslator::UpdateOkButton);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(ESCBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Localesview);
  layout->addLayout(buttons);

  // Registration comes last, once the header titles exist, so they are collected as originals;
  // cell texts are not among the collected properties and stay as filled in.
  FormCreate();
  RegisterTranslatedWindow(this);
}

void TZrTranslator::FormCreate() {
  const QStringList names = TranslationManager::instance().languageNames();
  Localesview->setRowCount(static_cast<int>(names.size()));
  for (int row = 0; row < names.size(); ++row) {
    const QString& name = names.at(row);
    const int code = codeOfLanguageName(name);
    // The native row fills only name and LCID, which is enough for RowCode to return 0.
    if (code == 0) {
      Localesview->setItem(row, kName, cell(QStringLiteral("Native")));
      Localesview->setItem(row, kLcid, cell(QStringLiteral("0")));
    } else if (code > 0) {
      Localesview->setItem(row, kName, cell(LanguageName(code)));
      Localesview->setItem(row, kLcid, cell(QString::number(code)));
      Localesview->setItem(row, kLng, cell(AbbreviatedLanguageName(code)));
      Localesview->setItem(row, kCharset, cell(QString::number(Charset(code))));
      Localesview->setItem(row, kCurrency, cell(CurrencySymbol(code)));
      Localesview->setItem(row, kCodepage, cell(QString::number(AnsiCodePage(code))));
    } else {
      // Shown so the operator sees which file it is; without a code it cannot be chosen.
      QTableWidgetItem* item = cell(name + QStringLiteral(".lng"));
      // Not selectable; even if the row becomes current, its missing LCID cell makes RowCode -1
      // and keeps OK disabled.
      item->setFlags(Qt::ItemIsEnabled);
      item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
      Localesview->setItem(row, kName, item);
    }
  }
  for (int column = 0; column < kColumnCount; ++column) {
    Localesview->setColumnWidth(column, kColumnWidths[column]);
    // The last column stretches with the dialog, so it keeps its fixed width.
    if (column + 1 < kColumnCount) {
      // Wider where a language name or a translated title needs it: no text is cut.
      Localesview->resizeColumnToContents(column);
      Localesview->setColumnWidth(
          column, std::max(kColumnWidths[column], Localesview->columnWidth(column)));
    }
  }
  int width = 0;
  for (int column = 0; column < kColumnCount; ++column) {
    width += Localesview->columnWidth(column);
  }
  // The width is the sum of the column widths, plus the table frame on both sides and a fixed
  // margin.
  resize(width + 2 * Localesview->frameWidth() + 24, 320);
  UpdateOkButton();
}

// Reads the code back from the LCID cell text; rows without that cell give -1.
int TZrTranslator::RowCode(int row) const {
  const QTableWidgetItem* item = Localesview->item(row, kLcid);
  if (item == nullptr) {
    return -1;
  }
  bool ok = false;
  const int code = item->text().toInt(&ok);
  return ok ? code : -1;
}

void TZrTranslator::UpdateOkButton() {
  const int row = Localesview->currentRow();
  // Needs a selection as well, because currentRow can still point at a row after clearSelection.
  OKBtn->setEnabled(!Localesview->selectedItems().isEmpty() && RowCode(row) >= 0);
}

void TZrTranslator::LocalesviewDblClick() {
  if (OKBtn->isEnabled()) {
    OKBtn->click();
  }
}

int TZrTranslator::PickLanguage() {
  // Preselects the row of the language in force; if none matches, nothing is selected and OK stays
  // disabled until the operator picks a row.
  Localesview->clearSelection();
  for (int row = 0; row < Localesview->rowCount(); ++row) {
    if (RowCode(row) == currentCode()) {
      Localesview->selectRow(row);
    }
  }
  UpdateOkButton();
  // Cancel, Escape and closing the window all return the current code, which ChooseLanguage treats
  // as no change.
  if (exec() != QDialog::Accepted) {
    return currentCode();
  }
  // An empty selection or a row without a code also falls back to the current code.
  const int code = Localesview->selectedItems().isEmpty() ? -1 : RowCode(Localesview->currentRow());
  return code >= 0 ? code : currentCode();
}

void TZrTranslator::ApplyLanguage(int code) {
  // Recorded whatever setCurrentLanguage returns, so CurrentLanguageCode follows the choice even
  // when the texts cannot change.
  currentCode() = code;
  // 0 maps to "native" and every other code to its decimal digits, the inverse of
  // codeOfLanguageName.
  TranslationManager::instance().setCurrentLanguage(code == 0 ? kNative : QString::number(code));
}

QString TZrTranslator::LanguageName(int code) {
  return LocaleLanguageName(code);
}
QString TZrTranslator::AbbreviatedLanguageName(int code) {
  return LocaleAbbreviatedName(code);
}
QString TZrTranslator::CurrencySymbol(int code) {
  return LocaleCurrencySymbol(code);
}
int TZrTranslator::AnsiCodePage(int code) {
  return LocaleAnsiCodePage(code);
}
int TZrTranslator::Charset(int code) {
  return LocaleCharset(code);
}

QString Translate(const QString& text, bool addMissing) {
  // Before CreateTranslator and after CloseTranslator, texts pass through and are not collected.
  if (text.isEmpty() || translatorWindow().isNull()) {
    return text;
  }
  // A text whose key comes out empty is returned as it is and never stored.
  const QString key = TextToKey(text);
  if (key.isEmpty()) {
    return text;
  }
  TranslationManager& manager = TranslationManager::instance();
  const QString answer = manager.globalText(key);
  // An empty stored value counts as missing, so with addMissing it is overwritten with the text on
  // each call.
  if (answer.isEmpty()) {
    if (addMissing) {
      manager.addGlobalText(key, text);
    }
    return text;
  }
  return answer;
}

int CurrentLanguageCode() {
  return currentCode();
}

void RegisterTranslatedWindow(QWidget* window) {
  TranslationManager::instance().registerWindow(window);
}

void ChooseLanguage() {
  // Does nothing before CreateTranslator has run.
  TZrTranslator* translator = translatorWindow();
  if (translator == nullptr) {
    return;
  }
  const int oldCode = currentCode();
  const int newCode = translator->PickLanguage();
  // The stored setting is read back from currentCode, which ApplyLanguage has just set; choosing
  // the language in force writes nothing.
  if (newCode != oldCode) {
    translator->ApplyLanguage(newCode);
    IniWriteInteger(QStringLiteral("PROGRAMM"), QStringLiteral("Language"), currentCode());
  }
}

TZrTranslator* ZrTranslator() {
  return translatorWindow();
}

void CreateTranslator() {
  // Closing first lets a repeated call start over: the previous file is written back and the old
  // dialog deleted.
  CloseTranslator();
  TranslationManager::instance().setLanguagesFolder(Env().Resourcepath);
  // The dialog exists before any language is applied, so it registers with its German texts as
  // originals and ApplyLanguage then translates it with every other registered window.
  translatorWindow() = new TZrTranslator(nullptr);
  translatorWindow()->ApplyLanguage(
      IniReadInteger(QStringLiteral("PROGRAMM"), QStringLiteral("Language"), 1031));
}

void CloseTranslator() {
  TranslationManager::instance().closeLanguageFile();
  // Deleting a null target does nothing, so calling this twice is harmless.
  delete translatorWindow().data();
  translatorWindow() = nullptr;
  // CurrentLanguageCode reports 0 again, as before start-up.
  currentCode() = 0;
}
