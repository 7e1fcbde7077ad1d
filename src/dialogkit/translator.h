#pragma once

#include "dialogkit/translate.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QTableWidget;
class QWidget;

// Code of the language in force (0 until the language is first applied).
int CurrentLanguageCode();

// Every window of the program registers once after its widgets exist; its fixed texts are
// then translated now and at every language change.
void RegisterTranslatedWindow(QWidget* window);

// Shows the language dialog; applies and stores a newly chosen language.
void ChooseLanguage();

// The language dialog ("Sprachauswahl"): one row per language file of the resource folder.
// Language code 0 stands for the file "native.lng". A file whose name is no known language
// code gets a row without code that cannot be chosen.
class TZrTranslator : public QDialog {
  Q_OBJECT

 public:
  explicit TZrTranslator(QWidget* parent = nullptr);

  // Shows the dialog modally; the chosen code, or the current code when cancelled.
  int PickLanguage();
  // Switches the program to the language: the language file <code>.lng ("native.lng" for 0)
  // and the fixed texts of every registered window. A code without a language file leaves the
  // texts as they are. Fonts keep their character set: Qt draws every script from Unicode
  // fonts, so there is no per-locale font character set to set.
  void ApplyLanguage(int code);

  // Locale lookups by language code; an empty text or 0 for an unknown code.
  static QString LanguageName(int code);
  static QString AbbreviatedLanguageName(int code);
  static QString CurrencySymbol(int code);
  static int AnsiCodePage(int code);
  static int Charset(int code);

  // The language code of a grid row; -1 for a row without code.
  int RowCode(int row) const;

  QPushButton* OKBtn;
  QPushButton* ESCBtn;
  QTableWidget* Localesview;

 private:
  void FormCreate();
  void LocalesviewDblClick();
  void UpdateOkButton();
};

// The translator window, or nullptr before start-up created it.
TZrTranslator* ZrTranslator();
// Start-up: creates the translator window over the resource folder (Env().Resourcepath) and
// applies the configured language (PROGRAMM / Language, default 1031).
void CreateTranslator();
// Program end: writes back the language file (texts collected by Translate) and frees the
// translator window. Translate returns every text unchanged afterwards.
void CloseTranslator();
