/*
 * Provides the tree widget of the parameter editor and its inline editors. Items keep the section
 * flag, editor kind, value and choices in column 0 data, read through the paramtree helpers, while
 * column 1 shows the value. ParamDelegate builds one editor per kind for column 1, records it in
 * m_editor so CommitOpenEditor can flush it, and passes only changed text to the m_editDone
 * callback. ParamTree::edit sends edits from the name column to the value column and turns DIR
 * items into a deferred folderRequested signal.
 */
#include "dialogkit/param_tree.h"

#include "base/text_utils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTimer>

#include <climits>

namespace paramtree {

// Null counts as no section, so callers may pass currentItem() unchecked.
bool IsSection(const QTreeWidgetItem* item) {
  return item != nullptr && item->data(0, SectionRole).toBool();
}

// Unlike IsSection and SectionOf, Kind and Value need a non-null item.
EditorKind Kind(const QTreeWidgetItem* item) {
  return static_cast<EditorKind>(item->data(0, KindRole).toInt());
}

QString Value(const QTreeWidgetItem* item) {
  return item->data(0, ValueRole).toString();
}

// Section name of a section, the parent's name for a parameter in a section, and empty for
// top-level parameters and null.
QString SectionOf(const QTreeWidgetItem* item) {
  if (item == nullptr) {
    return {};
  }
  if (IsSection(item)) {
    return item->text(0);
  }
  return item->parent() != nullptr ? item->parent()->text(0) : QString();
}

}  // namespace paramtree

namespace {

const QString kNein = QStringLiteral("Nein");
const QString kJa = QStringLiteral("Ja");

// ASCII case-insensitive: "ja", "True" and "YES" count as true; anything else, "1" included,
// counts as false.
bool isTrueWord(const QString& value) {
  return SameTextAscii(value, QStringLiteral("JA")) ||
         SameTextAscii(value, QStringLiteral("TRUE")) ||
         SameTextAscii(value, QStringLiteral("YES"));
}

}  // namespace

// One inline editor per kind. An editor that is closed without a change leaves the value's
// text as it was ("0815" stays "0815", "true" stays "true").
class ParamDelegate : public QStyledItemDelegate {
 public:
  explicit ParamDelegate(ParamTree* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    const QTreeWidgetItem* item = m_tree->itemFromIndex(index);
    // Only the value column of parameters gets an editor; the name column is redirected here by
    // ParamTree::edit.
    if (item == nullptr || paramtree::IsSection(item) || index.column() != 1) {
      return nullptr;
    }
    QWidget* editor = nullptr;
    const QString value = paramtree::Value(item);
    int number = 0;
    switch (paramtree::Kind(item)) {
      case EditorKind::SPIN:
        if (TextToInt(value, number)) {
          auto* spin = new QSpinBox(parent);
          spin->setRange(INT_MIN, INT_MAX);
          spin->setValue(number);
          editor = spin;
        } else {
          // Digits and signs that are no 32-bit number: kept as text, typed as such.
          auto* line = new QLineEdit(value, parent);
          line->setValidator(new QRegularExpressionValidator(
              QRegularExpression(QStringLiteral("[0-9+-]*")), line));
          editor = line;
        }
        break;
      case EditorKind::TOGGLE:
        // Shows Ja for a true word and Nein for everything else.
        editor = comboEditor(parent, {kNein, kJa}, isTrueWord(value) ? kJa : kNein);
        break;
      case EditorKind::List: {
        const QString shown = item->text(1);
        QStringList choices = item->data(0, paramtree::ChoicesRole).toStringList();
        // Catalog choices are display strings; the current shown text is added first when missing,
        // so it stays selectable.
        if (!choices.contains(shown)) {
          choices.prepend(shown);
        }
        editor = comboEditor(parent, choices, shown);
        break;
      }
      case EditorKind::DIR:
        // DIR never reaches here through ParamTree::edit, which emits folderRequested instead.
        return nullptr;
      case EditorKind::EDIT:
      case EditorKind::Edit:
        editor = new QLineEdit(value, parent);
        break;
    }
    editor->setFont(option.font);
    // Recorded so CommitOpenEditor can flush this editor later; ParamTree::closeEditor clears it.
    m_tree->m_editor = editor;
    return editor;
  }

  void setEditorData(QWidget*, const QModelIndex&) const override {
    // Editors start from the item's value when created; a later model change does not
    // overwrite what the operator is typing.
  }

  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    QTreeWidgetItem* item = m_tree->itemFromIndex(index);
    // Without a callback the edit is dropped.
    if (item == nullptr || !m_tree->m_editDone) {
      return;
    }
    const QString value = paramtree::Value(item);
    QString text;
    if (const auto* spin = qobject_cast<const QSpinBox*>(editor)) {
      int before = 0;
      // Compared numerically, so an untouched spin box keeps the stored text form.
      if (TextToInt(value, before) && before == spin->value()) {
        return;
      }
      text = QString::number(spin->value());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(editor)) {
      text = combo->currentText();
      if (paramtree::Kind(item) == EditorKind::TOGGLE) {
        if ((text == kJa) == isTrueWord(value)) {
          return;
        }
      } else if (text == item->text(1)) {
        return;
      }
    } else if (const auto* line = qobject_cast<const QLineEdit*>(editor)) {
      text = line->text();
      if (text == value) {
        return;
      }
    }
    m_tree->m_editDone(item, text);
  }

 private:
  QComboBox* comboEditor(QWidget* parent, const QStringList& choices,
                         const QString& current) const {
    auto* combo = new QComboBox(parent);
    combo->addItems(choices);
    // indexOf gives -1 when the current text is not among the choices, leaving the combo without a
    // selection.
    combo->setCurrentIndex(static_cast<int>(choices.indexOf(current)));
    // A pick ends the edit at once.
    connect(combo, &QComboBox::activated, this, [this, combo] {
      auto* self = const_cast<ParamDelegate*>(this);
      emit self->commitData(combo);
      emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
    });
    return combo;
  }

  ParamTree* m_tree;
};

ParamTree::ParamTree(QWidget* parent) : QTreeWidget(parent) {
  // The delegate is parented to the tree and keeps a pointer back to it for m_editor and
  // m_editDone.
  setItemDelegate(new ParamDelegate(this));
  setColumnCount(2);
  setHeaderHidden(true);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::SelectedClicked);
  // Return opens the editor of the current parameter instead of moving on.
  connect(this, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { editItem(item, 1); });
}

// Does nothing when no editor is open; otherwise writes its content to the model and closes it.
void ParamTree::CommitOpenEditor() {
  QWidget* editor = m_editor;
  if (editor == nullptr) {
    return;
  }
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void ParamTree::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor == m_editor) {
    // Cleared before the base call, so m_editor never refers to a closed editor.
    m_editor = nullptr;
  }
  QTreeWidget::closeEditor(editor, hint);
}

bool ParamTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  QTreeWidgetItem* item = itemFromIndex(index);
  if (item == nullptr || paramtree::IsSection(item)) {
    return false;
  }
  if (paramtree::Kind(item) == EditorKind::DIR) {
    // Only triggers the view accepts, or a programmatic edit, open the folder dialog.
    if (trigger == QAbstractItemView::AllEditTriggers || editTriggers().testFlag(trigger)) {
      // After the event that asked for it, so that the folder dialog does not run inside the
      // tree's own mouse or key handling.
      const QPersistentModelIndex target(index.siblingAtColumn(0));
      // The persistent index lets the deferred call skip an item deleted in the meantime.
      QTimer::singleShot(0, this, [this, target] {
        if (QTreeWidgetItem* folderItem = itemFromIndex(target)) {
          emit folderRequested(folderItem);
        }
      });
      return true;
    }
    return false;
  }
  // A click or key on the name edits the value.
  return QTreeWidget::edit(index.siblingAtColumn(1), trigger, event);
}
