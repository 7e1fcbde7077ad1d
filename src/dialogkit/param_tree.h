#pragma once

#include "dialogkit/param_document.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <functional>

// The parameter editor's tree: one item per section with its parameters as children (keys
// before the first section are top-level parameters). Column 0 shows the name, column 1 the
// value in its inline editor. Items carry their data in roles, never as markup.
namespace paramtree {

enum Role {
  KindRole = Qt::UserRole + 1,  // EditorKind of a parameter
  ValueRole,                    // the value as written to the file
  SectionRole,                  // true for a section item
  ChoicesRole,                  // display strings of a List parameter
};

bool IsSection(const QTreeWidgetItem* item);
EditorKind Kind(const QTreeWidgetItem* item);
QString Value(const QTreeWidgetItem* item);
// The section of a parameter item (empty before the first section), or a section's own name.
QString SectionOf(const QTreeWidgetItem* item);

}  // namespace paramtree

class ParamTree : public QTreeWidget {
  Q_OBJECT

 public:
  // Called with the item and the edited text: the new value, or the picked display string of
  // a List parameter.
  using EditDone = std::function<void(QTreeWidgetItem* item, const QString& text)>;

  explicit ParamTree(QWidget* parent = nullptr);

  void SetEditDone(EditDone handler) { m_editDone = std::move(handler); }
  // Ends an open inline edit, keeping what was typed or picked.
  void CommitOpenEditor();
  // The inline editor that is open, or nullptr.
  QWidget* OpenEditor() const { return m_editor; }

 signals:
  // A folder parameter is to be edited: it has no inline editor but the folder dialog.
  void folderRequested(QTreeWidgetItem* item);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  friend class ParamDelegate;
  EditDone m_editDone;
  QPointer<QWidget> m_editor;
};
