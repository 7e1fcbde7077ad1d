/*
 * Edits INI text in a modal dialog that shows it as a tree of sections and parameters. Lines are
 * parsed into a ParamDocument by ReadParamLines, and BuildTree inserts each entry at its sorted
 * place. Each item keeps its value, kind and choices in item data. TreeToDocument commits any open
 * inline edit, collects the items back and sorts them, and WriteParamLines turns them into lines
 * again. m_catalogs supplies list choices, the mapping between stored and shown values, and the
 * values a list pick writes into sibling entries. EditConfiguration and EditIniFile run the dialog
 * and write the result; EditConfiguration can also show a once-per-session notice for keys
 * registered through a static registry.
 */
#include "dialogkit/param_editor.h"

#include "base/text_file.h"
#include "base/text_utils.h"
#include "dialogkit/folder_dialog.h"
#include "dialogkit/input_dialogs.h"
#include "dialogkit/message_window.h"
#include "dialogkit/modal_window.h"
#include "dialogkit/param_tree.h"
#include "dialogkit/translator.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Initial dialog size in pixels, applied by resize in the constructor.
constexpr int kWidth = 522;
constexpr int kHeight = 423;
// Child indentation of the tree, in pixels.
constexpr int kIndent = 19;
// Configuration section and key under which EditIniFile reads and writes the window geometry.
const QString kBoundsSection = QStringLiteral("FoParams");
const QString kBoundsKey = QStringLiteral("Bounds");

// Session-wide registry: the section/key pairs added by RegisterProgramWrittenKey, kept in order
// with duplicates, and whether the one-time notice has already appeared.
struct ProgramWrittenKeys {
  QList<QPair<QString, QString>> keys;
  bool noticeShown = false;
};

// A function-local static, created on first use; ClearProgramWrittenKeys resets it by assigning a
// fresh value.
ProgramWrittenKeys& programWrittenKeys() {
  static ProgramWrittenKeys keys;
  return keys;
}

// The single kEmptyValueMark character, shown in the value column in place of an empty value and
// passed to ChooseEditorKind for new parameters.
QString emptyMark() {
  return QString(QChar(kEmptyValueMark));
}

QString nativePath(const QString& path) {
  return QDir::toNativeSeparators(path);
}

// Shows the path with native separators, so a Windows user sees backslashes.
void reportWriteError(const QString& fileName) {
  ShowError(Translate(QStringLiteral("Fehler beim Schreiben von ")) + nativePath(fileName));
}

// Stored bounds that lie on no screen any more, or are too small to use, leave the window
// where it is.
void applyStoredBounds(QWidget& window, const QRect& bounds) {
  // Example: with a minimum size hint 400 pixels wide, stored bounds narrower than 200 or lower
  // than 100 pixels are ignored.
  if (bounds.width() < window.minimumSizeHint().width() / 2 || bounds.height() < 100) {
    return;
  }
  // Overlapping the available area of any one screen is enough; the bounds are then applied
  // unchanged, even if part of the window lies off that screen.
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().intersects(bounds)) {
      window.setGeometry(bounds);
      return;
    }
  }
}

// Comparing canonical paths lets a different spelling of the configuration path match.
// canonicalFilePath is empty for a missing file, so the empty check keeps a missing configuration
// from matching every missing file.
bool isConfigurationFile(const QString& fileName) {
  const QString config = QFileInfo(Env().ConfigFileName).canonicalFilePath();
  return !config.isEmpty() && QFileInfo(fileName).canonicalFilePath() == config;
}

// Tells the operator once per session which of the settings he changed the program will
// write with its own values when it ends.
void tellAboutProgramWrittenKeys(const QStringList& before, const QStringList& after) {
  ProgramWrittenKeys& written = programWrittenKeys();
  // The flag is set only after a change was actually reported, so sessions without relevant
  // changes keep checking on each later edit.
  if (written.noticeShown || written.keys.isEmpty()) {
    return;
  }
  const ParamDocument old = ReadParamLines(before);
  const ParamDocument now = ReadParamLines(after);
  QStringList changed;
  for (const auto& [section, key] : written.keys) {
    QString oldValue;
    QString newValue;
    // Reads both documents the same way. Absent before and present now (even with an empty value)
    // counts as changed, because hadKey differs from hasKey.
    const bool hadKey = FindParamValue(old, section, key, &oldValue);
    const bool hasKey = FindParamValue(now, section, key, &newValue);
    if (hadKey != hasKey || oldValue != newValue) {
      // Section upper-cased, then the whole name HTML-escaped, because the notice is HTML whose
      // entries are joined with <BR>.
      changed.append((AsciiUpper(section) + QLatin1Char('.') + key).toHtmlEscaped());
    }
  }
  if (changed.isEmpty()) {
    return;
  }
  written.noticeShown = true;
  ShowNotice(Translate(QStringLiteral(
                 "Diese Einstellungen schreibt das Programm beim Beenden mit seinen eigenen "
                 "Werten:")) +
             QStringLiteral("<BR>") + changed.join(QStringLiteral("<BR>")));
}

// Accepts CRLF, LF and CR line ends. A trailing line end yields a final empty entry.
QStringList textLines(const QString& text) {
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
  return text.split(lineEnd);
}

// Auto-raised, fixed 40x25 button with a standard icon from the parent's style; the parent owns
// it.
QToolButton* toolButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon,
                        const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setFixedSize(40, 25);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolTip(hint);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// Where a new item goes among the children of parent (or the top level), keeping them sorted:
// after every item of its kind whose name does not sort after the new one. At the top level the
// keys before the first section stay ahead of all sections.
int sortedPosition(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& name, bool sections) {
  // Example: top level [k1, k2, SecA, SecC], new section SecB: k1 and k2 are keys, so position
  // becomes 1 and then 2. SecA does not sort after SecB, giving 3. SecC does, so the loop stops
  // and SecB goes at 3.
  const int count = parent != nullptr ? parent->childCount() : tree->topLevelItemCount();
  int position = 0;
  for (int i = 0; i < count; ++i) {
    const QTreeWidgetItem* item = parent != nullptr ? parent->child(i) : tree->topLevelItem(i);
    if (paramtree::IsSection(item) != sections) {
      if (!sections) {
        break;  // the keys before the first section come before every section
      }
      position = i + 1;
      continue;
    }
    // ParamNameLess decides the order. An equal name does not stop the loop, so a new item goes
    // after existing ones with the same name.
    if (ParamNameLess(name, item->text(0))) {
      break;
    }
    position = i + 1;
  }
  return position;
}

}  // namespace

// No duplicate check; a pair registered twice appears twice in the notice when changed.
void RegisterProgramWrittenKey(const QString& section, const QString& key) {
  programWrittenKeys().keys.append({section, key});
}

// Resets both the list and the notice flag, so the notice can appear again.
void ClearProgramWrittenKeys() {
  programWrittenKeys() = ProgramWrittenKeys{};
}

// The tool buttons take their icons from this dialog's style during member initialisation.
// m_catalogs is built from CatalogFile::DefaultFileName().
TFoParams::TFoParams(QWidget* parent)
    : QDialog(parent),
      m_catalogs(CatalogFile::DefaultFileName()),
      ToolBar(new QToolBar(this)),
      openbtn(toolButton(this, QStringLiteral("openbtn"), QStyle::SP_DialogOpenButton,
                         Translate(QStringLiteral("INI-Datei öffnen")))),
      Platzhalter(new QWidget(this)),
      ESCBtn(toolButton(this, QStringLiteral("ESCBtn"), QStyle::SP_DialogCancelButton,
                        Translate(QStringLiteral("abbrechen")))),
      OKBtn(toolButton(this, QStringLiteral("OKBtn"), QStyle::SP_DialogOkButton,
                       Translate(QStringLiteral("Daten übernehmen")))),
      ParamTreeview1(new ParamTree(this)),
      PopupMenu1(new QMenu(this)) {
  setObjectName(QStringLiteral("FoParams"));
  // Removes the title-bar help button.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(kWidth, kHeight);

  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setMovable(false);
  ToolBar->setFloatable(false);
  Platzhalter->setObjectName(QStringLiteral("Platzhalter"));
  // The expanding widget between the open button and the rest pushes cancel and OK to the right
  // end of the tool bar.
  Platzhalter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ToolBar->addWidget(openbtn);
  ToolBar->addWidget(Platzhalter);
  ToolBar->addWidget(ESCBtn);
  ToolBar->addWidget(OKBtn);
  connect(openbtn, &QToolButton::clicked, this, &TFoParams::openbtnClick);
  connect(ESCBtn, &QToolButton::clicked, this, &QDialog::reject);
  connect(OKBtn, &QToolButton::clicked, this, &TFoParams::OKBtnClick);

  ParamTreeview1->setObjectName(QStringLiteral("ParamTreeview1"));
  QFont font;
  // The second family serves where the first is not installed.
  font.setFamilies({QStringLiteral("Lucida Sans Unicode"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(13);
  ParamTreeview1->setFont(font);
  QPalette colours = ParamTreeview1->palette();
  // Base and AlternateBase share one colour, so alternating rows look alike.
  colours.setColor(QPalette::Base, QColor(192, 192, 192));
  colours.setColor(QPalette::AlternateBase, QColor(192, 192, 192));
  colours.setColor(QPalette::Highlight, QColor(255, 255, 202));
  colours.setColor(QPalette::HighlightedText, QColor(0, 64, 128));
  ParamTreeview1->setPalette(colours);
  ParamTreeview1->setIndentation(kIndent);
  ParamTreeview1->setFocusPolicy(Qt::StrongFocus);
  ParamTreeview1->header()->setStretchLastSection(true);
  // Right clicks reach PopupMenu1Popup through customContextMenuRequested; the event filter lets
  // eventFilter see the tree's key presses before the tree handles them.
  ParamTreeview1->setContextMenuPolicy(Qt::CustomContextMenu);
  ParamTreeview1->installEventFilter(this);
  // The delegate calls this only when the edited content differs from the item's stored value.
  ParamTreeview1->SetEditDone([this](QTreeWidgetItem* item, const QString& text) {
    ParamTreeview1ParamEditDone(item, text);
  });
  connect(ParamTreeview1, &ParamTree::folderRequested, this, &TFoParams::ParamTreeview1FolderEdit);
  connect(ParamTreeview1, &QWidget::customContextMenuRequested, this, &TFoParams::PopupMenu1Popup);

  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // Each action is owned by the menu and calls the given member slot when triggered.
  const auto addAction = [this](const QString& name, const QString& text,
                                void (TFoParams::*slot)()) {
    QAction* action = PopupMenu1->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  neueslabel1 = addAction(QStringLiteral("neueslabel1"), Translate(QStringLiteral("Neue Variable")),
                          &TFoParams::neueslabel1Click);
  NeuerAbschnitt1 =
      addAction(QStringLiteral("NeuerAbschnitt1"), Translate(QStringLiteral("Neuer Abschnitt")),
                &TFoParams::NeuerAbschnitt1Click);
  PopupMenu1->addSeparator();
  KatalogErstellenBearbeiten1 = addAction(QStringLiteral("KatalogErstellenBearbeiten1"),
                                          Translate(QStringLiteral("Katalog Erstellen/Bearbeiten")),
                                          &TFoParams::KatalogErstellenBearbeiten1Click);
  PopupMenu1->addSeparator();
  BearbeitenalsText1 = addAction(QStringLiteral("BearbeitenalsText1"),
                                 Translate(QStringLiteral("Bearbeiten als Text")),
                                 &TFoParams::BearbeitenalsText1Click);
  PopupMenu1->addSeparator();
  Delvar = addAction(QStringLiteral("Delvar"), Translate(QStringLiteral("Eintrag löschen")),
                     &TFoParams::DelvarClick);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ToolBar);
  // Stretch 1 gives the tree all the height below the tool bar.
  layout->addWidget(ParamTreeview1, 1);
}

TFoParams::~TFoParams() = default;

void TFoParams::SetLines(const QStringList& lines) {
  // ReadParamLines gets a predicate telling, for a section and key, whether the catalogs hold a
  // catalog section for them, so parsing can take that into account.
  BuildTree(ReadParamLines(lines, [this](const QString& section, const QString& key) {
    return m_catalogs.Exists(CatalogSectionName(section, key));
  }));
}

QStringList TFoParams::TreeToLines() {
  return WriteParamLines(TreeToDocument());
}

int TFoParams::ShowModal() {
  // Callers compare the result with QDialog::Accepted.
  return RunModalLoop(*this);
}

// The nested editor lives on the stack. On OK the lines are joined with CRLF, so the returned text
// uses CRLF whatever line ends it had before.
bool TFoParams::EditLines(QString& text, const QString& caption) {
  TFoParams editor;
  editor.setWindowTitle(caption);
  editor.SetLines(textLines(text));
  CentreOnScreen(editor);
  if (editor.ShowModal() != QDialog::Accepted) {
    return false;
  }
  text = editor.TreeToLines().join(QStringLiteral("\r\n"));
  return true;
}

bool TFoParams::FormKeyDown(int key) {
  if (key == Qt::Key_Escape) {
    // Clicking the buttons takes the same path as the mouse, so End runs OKBtnClick and commits an
    // open inline edit.
    ESCBtn->click();
    return true;
  }
  if (key == Qt::Key_End) {
    OKBtn->click();
    return true;
  }
  return false;
}

void TFoParams::keyPressEvent(QKeyEvent* event) {
  if (FormKeyDown(event->key())) {
    event->accept();
    return;
  }
  // Other keys keep the dialog's default handling.
  QDialog::keyPressEvent(event);
}

bool TFoParams::eventFilter(QObject* watched, QEvent* event) {
  // The tree would take End for moving to its last item; here it confirms. An open inline
  // editor keeps its keys (End moves to the end of the text, Esc ends the edit).
  if (watched == ParamTreeview1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier &&
      FormKeyDown(static_cast<QKeyEvent*>(event)->key())) {
    // Consumes the key so the tree does not handle it as well.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Preamble keys are added at top level before any section. Each add inserts at its sorted place,
// so the tree order does not depend on the document order. Afterwards everything is expanded and
// the name column fitted.
void TFoParams::BuildTree(const ParamDocument& document) {
  ParamTreeview1->clear();
  for (const Parameter& parameter : document.preamble) {
    AddParameterItem(nullptr, parameter);
  }
  for (const ParamSection& section : document.sections) {
    QTreeWidgetItem* sectionItem = AddSectionItem(section.name);
    for (const Parameter& parameter : section.parameters) {
      AddParameterItem(sectionItem, parameter);
    }
  }
  ParamTreeview1->expandAll();
  ParamTreeview1->resizeColumnToContents(0);
}

ParamDocument TFoParams::TreeToDocument() {
  // Without this commit, text typed into an open editor would be missing from the document.
  ParamTreeview1->CommitOpenEditor();
  const auto parameterOf = [](const QTreeWidgetItem* item) {
    // Takes value and kind from item data, not from column 1, which may show a catalog display
    // string or the empty mark.
    return Parameter{item->text(0), paramtree::Value(item), paramtree::Kind(item)};
  };
  ParamDocument document;
  for (int i = 0; i < ParamTreeview1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = ParamTreeview1->topLevelItem(i);
    if (!paramtree::IsSection(item)) {
      document.preamble.append(parameterOf(item));
      continue;
    }
    ParamSection section{item->text(0), {}};
    for (int j = 0; j < item->childCount(); ++j) {
      section.parameters.append(parameterOf(item->child(j)));
    }
    document.sections.append(std::move(section));
  }
  SortParamDocument(document);
  return document;
}

// Stores the current item by kind, section name and key, rebuilds the tree from its own lines
// after reloading the catalogs, which can change list choices and kinds, and then selects the
// first item that matches, ignoring ASCII case.
void TFoParams::RefreshCatalogs() {
  const QTreeWidgetItem* current = ParamTreeview1->currentItem();
  const bool wasSection = paramtree::IsSection(current);
  const QString section = paramtree::SectionOf(current);
  const QString key = current != nullptr && !wasSection ? current->text(0) : QString();
  const QStringList lines = TreeToLines();
  m_catalogs.Reload();
  SetLines(lines);
  // After SetLines the old items are gone; current is only tested for whether an item was
  // selected.
  if (current == nullptr) {
    return;
  }
  for (QTreeWidgetItemIterator it(ParamTreeview1); *it != nullptr; ++it) {
    QTreeWidgetItem* item = *it;
    // A top-level key has an empty section on both sides, so only its name has to match.
    if (paramtree::IsSection(item) == wasSection &&
        SameTextAscii(paramtree::SectionOf(item), section) &&
        (wasSection || SameTextAscii(item->text(0), key))) {
      ParamTreeview1->setCurrentItem(item);
      break;
    }
  }
}

QTreeWidgetItem* TFoParams::AddSectionItem(const QString& name) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, name);
  // SectionRole is what IsSection reads; the item has no kind or value data.
  item->setData(0, paramtree::SectionRole, true);
  item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
  QFont bold = ParamTreeview1->font();
  bold.setBold(true);
  item->setFont(0, bold);
  // An aqua-to-blue band across the row.
  QLinearGradient band(0, 0, 1, 0);
  // ObjectMode stretches the 0..1 gradient across the item's own rectangle.
  band.setCoordinateMode(QGradient::ObjectMode);
  band.setColorAt(0, QColor(0, 255, 255));
  band.setColorAt(1, QColor(0, 0, 255));
  item->setBackground(0, band);
  ParamTreeview1->insertTopLevelItem(sortedPosition(ParamTreeview1, nullptr, name, true), item);
  // Set after insertion, since spanning needs the item to be in a tree.
  item->setFirstColumnSpanned(true);
  return item;
}

QTreeWidgetItem* TFoParams::AddParameterItem(QTreeWidgetItem* section, const Parameter& parameter) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, parameter.key);
  // Column 0 holds the name and all data; column 1 is only the display that ShowValue fills.
  item->setData(0, paramtree::SectionRole, false);
  item->setData(0, paramtree::KindRole, static_cast<int>(parameter.kind));
  item->setData(0, paramtree::ValueRole, parameter.value);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  const int position = sortedPosition(ParamTreeview1, section, parameter.key, false);
  if (section != nullptr) {
    section->insertChild(position, item);
  } else {
    ParamTreeview1->insertTopLevelItem(position, item);
  }
  // Choices are looked up after insertion because CatalogOf finds the section through the item's
  // parent.
  if (parameter.kind == EditorKind::List) {
    item->setData(0, paramtree::ChoicesRole, m_catalogs.Strings(CatalogOf(item)));
  }
  ShowValue(item);
  return item;
}

// For a list kind the stored value is mapped to its catalog display string. An empty shown text
// becomes the empty mark; example: value "" shows the mark with the tooltip "<p></p>".
void TFoParams::ShowValue(QTreeWidgetItem* item) {
  const QString value = paramtree::Value(item);
  QString shown = value;
  if (paramtree::Kind(item) == EditorKind::List) {
    shown = m_catalogs.CatalogValueToDisplay(CatalogOf(item), value);
  }
  item->setText(1, shown.isEmpty() ? emptyMark() : shown);
  // Plain text in the hint as well: a value such as "<BR>" is shown, not obeyed.
  item->setToolTip(1, QStringLiteral("<p>") + value.toHtmlEscaped() + QStringLiteral("</p>"));
}

// Built from the item's section name (empty at top level) and key, through CatalogSectionName.
QString TFoParams::CatalogOf(const QTreeWidgetItem* item) const {
  return CatalogSectionName(paramtree::SectionOf(item), item->text(0));
}

// Reached from the delegate only on a real change. For non-list kinds text is the raw new value;
// for lists it is the display string picked, mapped back to a stored value.
void TFoParams::ParamTreeview1ParamEditDone(QTreeWidgetItem* item, const QString& text) {
  if (paramtree::Kind(item) != EditorKind::List) {
    item->setData(0, paramtree::ValueRole, text);
    ShowValue(item);
    return;
  }
  const QString catalog = CatalogOf(item);
  item->setData(0, paramtree::ValueRole, m_catalogs.CatalogDisplayToValue(catalog, text));
  ShowValue(item);

  // Siblings the catalog holds a list for take the entry of the picked string, as free text.
  QList<QTreeWidgetItem*> siblings;
  QTreeWidgetItem* parent = item->parent();
  // Same-level parameters except the edited one; for a top-level key that is the other top-level
  // keys.
  const int count = parent != nullptr ? parent->childCount() : ParamTreeview1->topLevelItemCount();
  for (int i = 0; i < count; ++i) {
    QTreeWidgetItem* sibling =
        parent != nullptr ? parent->child(i) : ParamTreeview1->topLevelItem(i);
    if (sibling != item && !paramtree::IsSection(sibling)) {
      siblings.append(sibling);
    }
  }
  QStringList keys;
  for (const QTreeWidgetItem* sibling : siblings) {
    keys.append(sibling->text(0));
  }
  // DependentValues gets the picked display string and the sibling names. Each returned pair turns
  // every sibling with a matching name (ASCII case ignored) into a plain Edit parameter without
  // choices and sets its value.
  for (const auto& [key, value] : m_catalogs.DependentValues(catalog, text, keys)) {
    for (QTreeWidgetItem* sibling : siblings) {
      if (SameTextAscii(sibling->text(0), key)) {
        sibling->setData(0, paramtree::KindRole, static_cast<int>(EditorKind::Edit));
        sibling->setData(0, paramtree::ChoicesRole, QVariant());
        sibling->setData(0, paramtree::ValueRole, value);
        ShowValue(sibling);
      }
    }
  }
}

void TFoParams::ParamTreeview1FolderEdit(QTreeWidgetItem* item) {
  const QString value = paramtree::Value(item);
  const QString expanded = ExpandPathVariables(value);
  // The dialog starts in the expanded path when it names an existing directory, otherwise in the
  // application path.
  const QString base = QFileInfo(expanded).isDir() ? expanded : Env().AppPath;
  // The persistent index re-finds the item after the dialog, because the tree may have changed
  // while it was open.
  const QPersistentModelIndex index = ParamTreeview1->indexFromItem(item);
  const QString chosen = SelectFolder(item->text(0), value, base);
  QTreeWidgetItem* target = ParamTreeview1->itemFromIndex(index);
  // A cancelled dialog (empty result) or the same path leaves the item as it is; the chosen string
  // is stored as returned, without expansion.
  if (target != nullptr && !chosen.isEmpty() && chosen != value) {
    target->setData(0, paramtree::ValueRole, chosen);
    ShowValue(target);
  }
}

void TFoParams::PopupMenu1Popup(const QPoint& position) {
  // A click on empty space keeps the previous current item as the menu's target.
  if (QTreeWidgetItem* item = ParamTreeview1->itemAt(position)) {
    ParamTreeview1->setCurrentItem(item);
  }
  const QTreeWidgetItem* current = ParamTreeview1->currentItem();
  // Catalog and text commands need a parameter, while new variable and delete accept any item. New
  // section is never disabled here.
  const bool parameter = current != nullptr && !paramtree::IsSection(current);
  neueslabel1->setEnabled(current != nullptr);
  KatalogErstellenBearbeiten1->setEnabled(parameter);
  BearbeitenalsText1->setEnabled(parameter);
  Delvar->setEnabled(current != nullptr);
  // The request position is in viewport coordinates.
  PopupMenu1->popup(ParamTreeview1->viewport()->mapToGlobal(position));
}

void TFoParams::neueslabel1Click() {
  QTreeWidgetItem* selected = ParamTreeview1->currentItem();
  if (selected == nullptr) {
    return;
  }
  // The new key goes into the selected section, or into the selected parameter's section, or to
  // top level for a top-level parameter.
  QTreeWidgetItem* sectionItem = paramtree::IsSection(selected) ? selected : selected->parent();
  // Held as a persistent index because the tree can change while the input dialog is open.
  const QPersistentModelIndex section(
      sectionItem != nullptr ? ParamTreeview1->indexFromItem(sectionItem) : QModelIndex());
  QString name = QStringLiteral("NeueVariable");
  if (!InputString(Translate(QStringLiteral("Variablenname:")), name)) {
    return;
  }
  name = TrimText(name);
  if (!IsValidKeyName(name)) {
    ShowNotice(Translate(QStringLiteral("Ungültiger Variablenname: ")) + name.toHtmlEscaped() +
               QStringLiteral("<BR>") +
               Translate(QStringLiteral("Ein Variablenname darf nicht leer sein, kein \"=\" "
                                        "enthalten und nicht mit \"[\" oder \";\" beginnen.")));
    return;
  }
  sectionItem = section.isValid() ? ParamTreeview1->itemFromIndex(section) : nullptr;
  if (section.isValid() && sectionItem == nullptr) {
    return;  // the section went while the question was open
  }
  const int count =
      sectionItem != nullptr ? sectionItem->childCount() : ParamTreeview1->topLevelItemCount();
  // Duplicates are checked only among keys of the target level, ignoring ASCII case.
  for (int i = 0; i < count; ++i) {
    const QTreeWidgetItem* item =
        sectionItem != nullptr ? sectionItem->child(i) : ParamTreeview1->topLevelItem(i);
    if (!paramtree::IsSection(item) && SameTextAscii(item->text(0), name)) {
      ShowNotice(Translate(QStringLiteral("Diese Variable gibt es in diesem Abschnitt schon: ")) +
                 name.toHtmlEscaped());
      return;
    }
  }
  const QString sectionName = sectionItem != nullptr ? sectionItem->text(0) : QString();
  const bool catalog = m_catalogs.Exists(CatalogSectionName(sectionName, name));
  // The value starts empty; the kind comes from the name, the empty mark and whether a catalog
  // exists for the new key.
  QTreeWidgetItem* item = AddParameterItem(
      sectionItem, Parameter{name, QString(), ChooseEditorKind(name, emptyMark(), catalog)});
  if (sectionItem != nullptr) {
    sectionItem->setExpanded(true);
  }
  ParamTreeview1->setCurrentItem(item);
  ParamTreeview1->scrollToItem(item);
}

void TFoParams::NeuerAbschnitt1Click() {
  QString name = QStringLiteral("NeueSection");
  if (!InputString(Translate(QStringLiteral("Sectionname :")), name)) {
    return;
  }
  name = TrimText(name);
  if (!IsValidSectionName(name)) {
    ShowNotice(Translate(QStringLiteral("Ungültiger Abschnittsname: ")) + name.toHtmlEscaped() +
               QStringLiteral("<BR>") +
               Translate(QStringLiteral(
                   "Ein Abschnittsname darf nicht leer sein und kein \"]\" enthalten.")));
    return;
  }
  // A duplicate is any top-level section with the same name, ignoring ASCII case.
  for (int i = 0; i < ParamTreeview1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = ParamTreeview1->topLevelItem(i);
    if (paramtree::IsSection(item) && SameTextAscii(item->text(0), name)) {
      ShowNotice(Translate(QStringLiteral("Diesen Abschnitt gibt es schon: ")) +
                 name.toHtmlEscaped());
      return;
    }
  }
  QTreeWidgetItem* item = AddSectionItem(name);
  ParamTreeview1->setCurrentItem(item);
  ParamTreeview1->scrollToItem(item);
}

// Deletes the current item; for a section that includes all its parameters.
void TFoParams::DelvarClick() {
  QTreeWidgetItem* selected = ParamTreeview1->currentItem();
  if (selected == nullptr) {
    return;
  }
  // Re-finds the item after the question; if it is gone, itemFromIndex gives null and the delete
  // does nothing.
  const QPersistentModelIndex index = ParamTreeview1->indexFromItem(selected);
  if (!AskYesNo(Translate(QStringLiteral("Eintrag wirklich löschen?")))) {
    return;
  }
  // Closes an editor that may be open on the item before the item is destroyed.
  ParamTreeview1->CommitOpenEditor();
  delete ParamTreeview1->itemFromIndex(index);
}

// Makes a parameter plain text: kind Edit, no choices; the stored value is kept and is now shown
// raw instead of through the catalog.
void TFoParams::BearbeitenalsText1Click() {
  QTreeWidgetItem* item = ParamTreeview1->currentItem();
  if (item == nullptr || paramtree::IsSection(item)) {
    return;
  }
  ParamTreeview1->CommitOpenEditor();
  item->setData(0, paramtree::KindRole, static_cast<int>(EditorKind::Edit));
  item->setData(0, paramtree::ChoicesRole, QVariant());
  ShowValue(item);
}

void TFoParams::KatalogErstellenBearbeiten1Click() {
  const QTreeWidgetItem* item = ParamTreeview1->currentItem();
  if (item == nullptr || paramtree::IsSection(item)) {
    return;
  }
  const QString catalog = CatalogOf(item);
  // Checked first so an unusable section name is never passed to the catalogs.
  if (!IsValidSectionName(catalog)) {
    ShowNotice(Translate(QStringLiteral("Ungültiger Abschnittsname: ")) + catalog.toHtmlEscaped());
    return;
  }
  // Reloaded so the nested editor starts from the catalog file as it is now.
  m_catalogs.Reload();
  QString text = m_catalogs.SectionLines(catalog).join(QStringLiteral("\r\n"));
  if (!EditLines(text, Translate(QStringLiteral("Katalog bearbeiten")))) {
    return;
  }
  // Every key of the edited text, whatever section it stands in, belongs to the catalog.
  const ParamDocument edited = ReadParamLines(textLines(text));
  CatalogEntries entries;
  const auto collect = [&entries](const QList<Parameter>& parameters) {
    // Keys from several sections are all appended in order; duplicate keys are kept.
    for (const Parameter& p : parameters) {
      entries.append({p.key, p.value});
    }
  };
  collect(edited.preamble);
  for (const ParamSection& section : edited.sections) {
    collect(section.parameters);
  }
  if (!m_catalogs.WriteSection(catalog, entries)) {
    // A failed write is reported, yet the tree is still refreshed from the reloaded catalogs.
    reportWriteError(m_catalogs.fileName());
  }
  RefreshCatalogs();
}

void TFoParams::openbtnClick() {
  // The file dialog starts in the configuration path and shows only .ini files.
  QFileDialog dialog(this, Translate(QStringLiteral("INI-Datei öffnen")), Env().Configpath,
                     Translate(QStringLiteral("INI-Dateien")) + QStringLiteral(" (*.ini)"));
  dialog.setObjectName(QStringLiteral("JvOpenDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (RunModalLoop(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return;
  }
  // The chosen file is edited in its own nested editor; this editor's content is not replaced.
  EditIniFile(dialog.selectedFiles().constFirst());
  // The other file may have been the catalogs.
  RefreshCatalogs();
}

void TFoParams::OKBtnClick() {
  // The typed value reaches the item data before the dialog closes and destroys the editor.
  ParamTreeview1->CommitOpenEditor();
  accept();
}

bool EditConfiguration() {
  // IniApplyUpdate is called before IniAllLines reads the lines the editor starts from; those
  // lines are kept for the later comparison.
  IniApplyUpdate();
  const QStringList before = IniAllLines();
  TFoParams editor;
  editor.setWindowTitle(QStringLiteral("Morvak.ini"));
  editor.SetLines(before);
  CentreOnScreen(editor);
  if (editor.ShowModal() != QDialog::Accepted) {
    return false;
  }
  const QStringList after = editor.TreeToLines();
  if (!IniReplaceAllLines(after)) {
    reportWriteError(Env().ConfigFileName);
    return false;
  }
  // Only reached after a successful write, so a failed write never shows the notice.
  tellAboutProgramWrittenKeys(before, after);
  return true;
}

bool EditIniFile(const QString& fileName) {
  // The configuration file is read and written through the in-memory configuration, without the
  // notice of EditConfiguration. Other files go through readCp1252Lines and
  // writeCp1252LinesAtomic.
  const bool configuration = isConfigurationFile(fileName);
  QStringList lines;
  if (configuration) {
    IniApplyUpdate();
    lines = IniAllLines();
  } else if (!readCp1252Lines(fileName, &lines)) {
    ShowError(Translate(QStringLiteral("Fehler beim Lesen von ")) + nativePath(fileName));
    return false;
  }
  TFoParams editor;
  editor.setWindowTitle(QFileInfo(fileName).fileName());
  editor.SetLines(lines);
  CentreOnScreen(editor);
  // Applied after centring, so centring remains when no usable bounds are stored; the current
  // geometry is the default read.
  applyStoredBounds(editor, IniReadBounds(kBoundsSection, kBoundsKey, editor.geometry()));
  bool written = false;
  if (editor.ShowModal() == QDialog::Accepted) {
    lines = editor.TreeToLines();
    written = configuration ? IniReplaceAllLines(lines) : writeCp1252LinesAtomic(fileName, lines);
    if (!written) {
      reportWriteError(fileName);
    }
  }
  // Bounds are stored after OK and cancel alike. The result is true only when the lines were
  // written.
  IniWriteBounds(kBoundsSection, kBoundsKey, editor.geometry());
  return written;
}
