#pragma once

#include "base/text_utils.h"
#include "dialogkit/param_editor.h"
#include "dialogkit/param_tree.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

// The parameter editor's widgets for its tests.
class TFoParamsTestAccess {
 public:
  static ParamTree* tree(TFoParams& w) { return w.ParamTreeview1; }
  static QToolButton* ok(TFoParams& w) { return w.OKBtn; }
  static QToolButton* esc(TFoParams& w) { return w.ESCBtn; }
  static QToolButton* open(TFoParams& w) { return w.openbtn; }
  static QMenu* menu(TFoParams& w) { return w.PopupMenu1; }
  static QAction* newKey(TFoParams& w) { return w.neueslabel1; }
  static QAction* newSection(TFoParams& w) { return w.NeuerAbschnitt1; }
  static QAction* catalog(TFoParams& w) { return w.KatalogErstellenBearbeiten1; }
  static QAction* asText(TFoParams& w) { return w.BearbeitenalsText1; }
  static QAction* remove(TFoParams& w) { return w.Delvar; }

  // The item of a section (key empty) or of a parameter; nullptr when there is none.
  static QTreeWidgetItem* item(TFoParams& w, const QString& section, const QString& key = {}) {
    for (QTreeWidgetItemIterator it(w.ParamTreeview1); *it != nullptr; ++it) {
      QTreeWidgetItem* item = *it;
      const bool isSection = paramtree::IsSection(item);
      if (SameTextAscii(paramtree::SectionOf(item), section) && isSection == key.isEmpty() &&
          (isSection || SameTextAscii(item->text(0), key))) {
        return item;
      }
    }
    return nullptr;
  }
  // Selects the item and opens the inline editor of its value.
  static QWidget* startEdit(TFoParams& w, const QString& section, const QString& key) {
    QTreeWidgetItem* found = item(w, section, key);
    if (found == nullptr) {
      return nullptr;
    }
    w.ParamTreeview1->setCurrentItem(found);
    w.ParamTreeview1->editItem(found, 1);
    return w.ParamTreeview1->OpenEditor();
  }
};
