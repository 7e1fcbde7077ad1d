/*
 * A folder picker with a folder tree and a list of the current folder's entries, each on its own
 * read-only QFileSystemModel, above a path edit with OK and Cancel. Selecting a tree folder fills
 * the edit and re-roots the list, and double-clicking a folder in the list opens it in the tree.
 * The model loads asynchronously, so an opened folder is centred again on each load until the
 * operator clicks, scrolls or types in the tree. SelectFolder runs one dialog modally, and
 * Pathdialog() reaches it while it runs.
 */
#include "dialogkit/folder_dialog.h"

#include "dialogkit/modal_window.h"
#include "dialogkit/translator.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kWidth = 643;
constexpr int kHeight = 400;
constexpr int kFileListWidth = 210;
constexpr int kPanelHeight = 41;

// The QPointer turns null once the dialog is destroyed, so Pathdialog() returns no dangling
// pointer.
QPointer<TPathdialog>& dialogReference() {
  static QPointer<TPathdialog> dialog;
  return dialog;
}

// The folder as the file-system model names it; empty when it is no existing folder.
QString existingFolder(const QString& folder) {
  // Blank input, files and missing paths all give an empty result.
  if (folder.trimmed().isEmpty()) {
    return {};
  }
  const QFileInfo info(folder);
  return info.isDir() ? info.absoluteFilePath() : QString();
}

}  // namespace

TPathdialog::TPathdialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_folderModel(new QFileSystemModel(this)),
      m_fileModel(new QFileSystemModel(this)),
      Splitter1(new QSplitter(Qt::Horizontal, this)),
      FolderTreeView(new QTreeView(Splitter1)),
      FileListView(new QTreeView(Splitter1)),
      Panel1(new QWidget(this)),
      EditPath(new QLineEdit(Panel1)),
      BitBtn1(new QPushButton(Panel1)),
      BitBtn2(new QPushButton(Panel1)) {
  setObjectName(QStringLiteral("Pathdialog"));
  setWindowTitle(Translate(QStringLiteral("Pathdialog")));
  setSizeGripEnabled(true);

  // Directories only in the tree, everything (hidden files too) in the list; neither model
  // lets a view rename, move or delete anything.
  m_folderModel->setReadOnly(true);
  m_folderModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
  // An empty root path lets the tree model cover the whole file system, drives included.
  m_folderModel->setRootPath(QString());
  m_fileModel->setReadOnly(true);
  m_fileModel->setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

  FolderTreeView->setObjectName(QStringLiteral("FolderTreeView"));
  FolderTreeView->setModel(m_folderModel);
  FolderTreeView->setHeaderHidden(true);
  // Only the name column stays visible in the tree.
  for (int column = 1; column < m_folderModel->columnCount(); ++column) {
    FolderTreeView->hideColumn(column);
  }
  FolderTreeView->setDragDropMode(QAbstractItemView::NoDragDrop);
  FolderTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FolderTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
  // The model lists and sorts folders in the background; while the folders above the opened
  // one fill in, it keeps moving down, so the view follows it until the operator takes over.
  connect(m_folderModel, &QFileSystemModel::directoryLoaded, this,
          &TPathdialog::FollowOpenedFolder);
  connect(m_folderModel, &QFileSystemModel::layoutChanged, this, &TPathdialog::FollowOpenedFolder);
  FolderTreeView->installEventFilter(this);
  FolderTreeView->viewport()->installEventFilter(this);
  FolderTreeView->verticalScrollBar()->installEventFilter(this);
  // Every change of the current folder, by mouse, keys or OpenFolder, passes through
  // FolderTreeViewFolderSelected.
  connect(FolderTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { FolderTreeViewFolderSelected(current); });

  FileListView->setObjectName(QStringLiteral("FileListView"));
  FileListView->setModel(m_fileModel);
  FileListView->setRootIsDecorated(false);
  FileListView->setItemsExpandable(false);
  FileListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FileListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  FileListView->setDragDropMode(QAbstractItemView::NoDragDrop);
  FileListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FileListView->setSortingEnabled(true);
  FileListView->sortByColumn(0, Qt::AscendingOrder);
  FileListView->header()->setStretchLastSection(false);
  FileListView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < m_fileModel->columnCount(); ++column) {
    FileListView->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  connect(FileListView, &QTreeView::doubleClicked, this,
          [this](const QModelIndex& index) { FileListViewDoubleClick(index); });

  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setChildrenCollapsible(false);
  Splitter1->setStretchFactor(0, 1);
  // Initial split of the 643-pixel width: 433 for the tree, 210 for the list.
  Splitter1->setSizes({kWidth - kFileListWidth, kFileListWidth});

  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(kPanelHeight);
  EditPath->setObjectName(QStringLiteral("EditPath"));
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setText(Translate(QStringLiteral("OK")));
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  BitBtn1->setDefault(true);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setText(Translate(QStringLiteral("Abbruch")));
  BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

  auto* panelLayout = new QHBoxLayout(Panel1);
  panelLayout->setContentsMargins(6, 6, 6, 6);
  panelLayout->addWidget(EditPath, 1);
  panelLayout->addWidget(BitBtn1);
  panelLayout->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Splitter1, 1);
  layout->addWidget(Panel1);

  resize(kWidth, kHeight);
  // The top of the tree (the file-system root, or the drives) is open from the start.
  FolderTreeView->expand(m_folderModel->index(QDir::rootPath()));
}

bool TPathdialog::OpenFolder(const QString& folder) {
  const QString path = existingFolder(folder);
  if (path.isEmpty()) {
    return false;
  }
  const QModelIndex index = m_folderModel->index(path);
  if (!index.isValid()) {
    return false;
  }
  // Stored before setCurrentIndex, whose selection handler fills the edit and the list;
  // FollowOpenedFolder keeps centring this path.
  m_openedFolder = path;
  FolderTreeView->setCurrentIndex(index);
  FolderTreeView->expand(index);
  FolderTreeView->scrollTo(index, QAbstractItemView::PositionAtCenter);
  return true;
}

void TPathdialog::FollowOpenedFolder() {
  if (!m_openedFolder.isEmpty()) {
    // The index is looked up afresh each time because rows move as sibling folders load.
    FolderTreeView->scrollTo(m_folderModel->index(m_openedFolder),
                             QAbstractItemView::PositionAtCenter);
  }
}

void TPathdialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Scrolls again once shown, when the view has its final size.
  FollowOpenedFolder();
}

bool TPathdialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
      // A press, wheel turn or key press on the tree, its viewport or its scroll bar ends
      // following; the event still passes on.
      m_openedFolder.clear();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void TPathdialog::SetPath(const QString& path) {
  EditPath->setText(path);
}

QString TPathdialog::Path() const {
  return EditPath->text();
}

void TPathdialog::FolderTreeViewFolderSelected(const QModelIndex& index) {
  if (!index.isValid()) {
    return;
  }
  const QString path = m_folderModel->filePath(index);
  // The edit shows native separators; the list is rooted at the same folder through the second
  // model.
  EditPath->setText(QDir::toNativeSeparators(path));
  FileListView->setRootIndex(m_fileModel->setRootPath(path));
}

void TPathdialog::FileListViewDoubleClick(const QModelIndex& index) {
  if (index.isValid() && m_fileModel->isDir(index)) {
    // Opens through the tree, so the list follows by way of the selection handler.
    OpenFolder(m_fileModel->filePath(index));
  }
}

TPathdialog* Pathdialog() {
  return dialogReference();
}

QString SelectFolder(const QString& caption, const QString& startFolder,
                     const QString& baseFolder) {
  auto dialog = std::make_unique<TPathdialog>();
  dialogReference() = dialog.get();
  // The base folder goes first, so it stays open when startFolder is blank or missing.
  dialog->OpenFolder(baseFolder);
  dialog->OpenFolder(startFolder);
  // Overwrites the text the selection handler wrote, so the edit shows startFolder as given, even
  // when it does not exist.
  dialog->SetPath(startFolder);
  if (!caption.isEmpty()) {
    dialog->setWindowTitle(caption);
  }
  CentreOnScreen(*dialog);
  const bool accepted = RunModalLoop(*dialog) == QDialog::Accepted;
  // The result is the edit's text, which the operator may have typed; it is not checked here.
  const QString result = accepted ? dialog->Path() : QString();
  // The dialog is destroyed before the reference is cleared; the QPointer is already null by then.
  dialog.reset();
  dialogReference() = nullptr;
  return result;
}
