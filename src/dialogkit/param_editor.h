#pragma once

#include "dialogkit/catalog_file.h"
#include "dialogkit/param_document.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class ParamTree;
class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;
class QWidget;

// The parameter editor on the configuration ("Ini-Datei"): on OK the in-memory configuration
// and its file take the edited lines at once (true). Settings the program has already read
// keep their values until it reads them again. False when cancelled or when the file could not
// be written (reported).
bool EditConfiguration();
// The parameter editor on any INI file; on OK the file takes the edited lines (true). The
// configuration file itself is edited through the configuration. False when cancelled or when
// the file could not be read or written (reported). The window's bounds are kept in the
// configuration (FoParams / Bounds).
bool EditIniFile(const QString& fileName);

// Settings the program writes with its own values when it ends. When the operator changes one
// of them in EditConfiguration, he is told once per session that his value will not last.
void RegisterProgramWrittenKey(const QString& section, const QString& key);
// Forgets the registered settings and that the notice was shown.
void ClearProgramWrittenKeys();

// The editor window: the INI text as a tree of sections and parameters with an inline editor
// per value, a pop-up menu to add, delete and re-type entries and to maintain catalogs, and
// a tool bar to open another file, cancel (Esc) and confirm (End).
class TFoParams : public QDialog {
  Q_OBJECT

 public:
  explicit TFoParams(QWidget* parent = nullptr);
  ~TFoParams() override;

  // Shows the lines as the tree (BuildTree).
  void SetLines(const QStringList& lines);
  // The tree as INI lines (TreeToLines), an open inline edit committed first.
  QStringList TreeToLines();

  // Shows the editor modally; its result.
  int ShowModal();
  // A further editor over the text (the catalog command); on OK the text takes the edited
  // lines (true).
  static bool EditLines(QString& text, const QString& caption);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTree(const ParamDocument& document);
  ParamDocument TreeToDocument();
  // Builds the tree again with the catalogs as they are in their file now, keeping the
  // selection.
  void RefreshCatalogs();
  QTreeWidgetItem* AddParameterItem(QTreeWidgetItem* section, const Parameter& parameter);
  QTreeWidgetItem* AddSectionItem(const QString& name);
  void ShowValue(QTreeWidgetItem* item);
  QString CatalogOf(const QTreeWidgetItem* item) const;

  void neueslabel1Click();
  void NeuerAbschnitt1Click();
  void DelvarClick();
  void KatalogErstellenBearbeiten1Click();
  void BearbeitenalsText1Click();
  void openbtnClick();
  void OKBtnClick();
  void ParamTreeview1ParamEditDone(QTreeWidgetItem* item, const QString& text);
  void ParamTreeview1FolderEdit(QTreeWidgetItem* item);
  void PopupMenu1Popup(const QPoint& position);
  // Esc cancels and End confirms; true when the key was one of them.
  bool FormKeyDown(int key);

  CatalogFile m_catalogs;
  QToolBar* ToolBar;
  QToolButton* openbtn;
  QWidget* Platzhalter;
  QToolButton* ESCBtn;
  QToolButton* OKBtn;
  ParamTree* ParamTreeview1;
  QMenu* PopupMenu1;
  QAction* neueslabel1;
  QAction* NeuerAbschnitt1;
  QAction* KatalogErstellenBearbeiten1;
  QAction* BearbeitenalsText1;
  QAction* Delvar;

  friend class TFoParamsTestAccess;
};
