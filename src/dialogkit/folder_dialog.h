#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSplitter;
class QTreeView;
class QWidget;

// Lets the operator pick a folder: the folder tree beside the files of the selected folder, the
// chosen path in an edit line that he may also type into. The tree opens at the start folder,
// or at the base folder when the start folder does not exist; the edit line starts with the
// start folder either way. Returns the text of the edit line on OK, unchecked (the caller tests
// it), and "" when the operator cancels. An empty caption keeps the dialog's own.
QString SelectFolder(const QString& caption, const QString& startFolder, const QString& baseFolder);

// The folder dialog. Nothing can be renamed, moved or deleted in it: both views are read-only.
class TPathdialog : public QDialog {
  Q_OBJECT

 public:
  explicit TPathdialog(QWidget* parent = nullptr);

  // Selects the folder in the tree and shows its files; false (and nothing changes) when it
  // does not exist.
  bool OpenFolder(const QString& folder);
  void SetPath(const QString& path);
  QString Path() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Keeps the folder the dialog opened in view until the operator works in the tree.
  void FollowOpenedFolder();
  void FolderTreeViewFolderSelected(const QModelIndex& index);
  void FileListViewDoubleClick(const QModelIndex& index);

  QString m_openedFolder;  // followed in the tree; empty once the operator works in it
  QFileSystemModel* m_folderModel;
  QFileSystemModel* m_fileModel;
  QSplitter* Splitter1;
  QTreeView* FolderTreeView;
  QTreeView* FileListView;
  QWidget* Panel1;
  QLineEdit* EditPath;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  friend class TPathdialogTestAccess;
};

// The folder dialog while SelectFolder shows it, else nullptr.
TPathdialog* Pathdialog();
