/*
 * Static accessors hand the folder dialog's tree and file views, both QFileSystemModel objects,
 * the path edit line and its two buttons to the tests; BitBtn1 is OK and BitBtn2 is Cancel.
 */
#pragma once

#include "dialogkit/folder_dialog.h"

#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

// The folder dialog's widgets for its tests.
class TPathdialogTestAccess {
 public:
  static QTreeView* tree(TPathdialog& d) { return d.FolderTreeView; }
  static QTreeView* files(TPathdialog& d) { return d.FileListView; }
  static QFileSystemModel* folderModel(TPathdialog& d) { return d.m_folderModel; }
  static QFileSystemModel* fileModel(TPathdialog& d) { return d.m_fileModel; }
  static QLineEdit* path(TPathdialog& d) { return d.EditPath; }
  static QPushButton* ok(TPathdialog& d) { return d.BitBtn1; }
  static QPushButton* cancel(TPathdialog& d) { return d.BitBtn2; }
};
