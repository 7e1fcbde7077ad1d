/*
 * Finds, reads and writes the fixed texts of a window's widgets, actions and menus for
 * translation. CollectWindowTexts walks the window's object tree and asks propertiesOf which text
 * properties each object has. Every value holding a letter is recorded as a WindowText, keyed by
 * object name and property. ReadWindowText and WriteWindowText handle each property through the
 * same cases. List properties travel as one string joined with kListSeparator and are written back
 * only while their element count still matches.
 */
#include "dialogkit/window_texts.h"

#include "base/text_utils.h"
#include "dialogkit/language_file.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <functional>

namespace {

const QString kCaption = QStringLiteral("Caption");
const QString kHint = QStringLiteral("Hint");
const QString kItems = QStringLiteral("Items");
const QString kColumns = QStringLiteral("Columns");
const QString kTabs = QStringLiteral("Tabs");

// Texts without any letter (empty, digits, punctuation) are neither collected nor looked up.
bool hasLetter(const QString& text) {
  for (const QChar ch : text) {
    if (ch.isLetter()) {
      return true;
    }
  }
  return false;
}

bool isInternal(const QObject* object) {
  // Objects named with this prefix are treated as Qt's own parts; walk skips visiting them but
  // still descends into them.
  return object->objectName().startsWith(QLatin1String("qt_"));
}

// A QMenu creates an unnamed action that carries its title; the menu's own title stands for it.
bool isMenuTitleAction(const QObject* object) {
  const auto* action = qobject_cast<const QAction*>(object);
  const auto* menu = qobject_cast<const QMenu*>(object->parent());
  // Only the action that its parent menu returns from menuAction matches; other actions in the
  // menu are ordinary entries.
  return action != nullptr && menu != nullptr && menu->menuAction() == action;
}

QStringList comboItems(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) {
    items.append(combo->itemText(i));
  }
  return items;
}

QStringList tableColumns(const QTableWidget* table) {
  QStringList titles;
  for (int i = 0; i < table->columnCount(); ++i) {
    const QTableWidgetItem* item = table->horizontalHeaderItem(i);
    // A column without a header item adds an empty slot, so positions stay aligned with
    // columnCount when the list is written back.
    titles.append(item != nullptr ? item->text() : QString());
  }
  return titles;
}

QStringList treeColumns(const QTreeWidget* tree) {
  QStringList titles;
  const QTreeWidgetItem* header = tree->headerItem();
  for (int i = 0; header != nullptr && i < tree->columnCount(); ++i) {
    titles.append(header->text(i));
  }
  return titles;
}

QStringList tabTitles(const QTabWidget* tabs) {
  QStringList titles;
  for (int i = 0; i < tabs->count(); ++i) {
    titles.append(tabs->tabText(i));
  }
  return titles;
}

// The properties of one object that carry fixed texts, in a stable order.
QStringList propertiesOf(const QObject* object, bool isWindow) {
  QStringList properties;
  // Caption is added at most once: this test covers widgets, and the next covers only actions,
  // which are not widgets.
  if (isWindow || qobject_cast<const QAbstractButton*>(object) != nullptr ||
      qobject_cast<const QLabel*>(object) != nullptr ||
      qobject_cast<const QGroupBox*>(object) != nullptr ||
      qobject_cast<const QMenu*>(object) != nullptr) {
    properties.append(kCaption);
  }
  if (const auto* action = qobject_cast<const QAction*>(object)) {
    // Separators carry no caption.
    if (!action->isSeparator()) {
      properties.append(kCaption);
    }
  }
  if (qobject_cast<const QWidget*>(object) != nullptr) {
    properties.append(kHint);
  }
  if (qobject_cast<const QComboBox*>(object) != nullptr) {
    properties.append(kItems);
  }
  if (qobject_cast<const QTableWidget*>(object) != nullptr ||
      qobject_cast<const QTreeWidget*>(object) != nullptr) {
    properties.append(kColumns);
  }
  if (qobject_cast<const QTabWidget*>(object) != nullptr) {
    properties.append(kTabs);
  }
  return properties;
}

QString readText(const QObject* object, const QString& property, bool isWindow) {
  // The casts are tried in the same order as in WriteWindowText, so a window that is also a
  // button, label, group box or menu reads and writes that text rather than its title.
  if (property == kCaption) {
    if (const auto* action = qobject_cast<const QAction*>(object)) {
      return action->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(object)) {
      return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(object)) {
      return label->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(object)) {
      return box->title();
    }
    if (const auto* menu = qobject_cast<const QMenu*>(object)) {
      return menu->title();
    }
    if (isWindow) {
      return static_cast<const QWidget*>(object)->windowTitle();
    }
  } else if (property == kHint) {
    if (const auto* widget = qobject_cast<const QWidget*>(object)) {
      return widget->toolTip();
    }
  } else if (property == kItems) {
    if (const auto* combo = qobject_cast<const QComboBox*>(object)) {
      return comboItems(combo).join(kListSeparator);
    }
  } else if (property == kColumns) {
    if (const auto* table = qobject_cast<const QTableWidget*>(object)) {
      return tableColumns(table).join(kListSeparator);
    }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(object)) {
      return treeColumns(tree).join(kListSeparator);
    }
  } else if (property == kTabs) {
    if (const auto* tabs = qobject_cast<const QTabWidget*>(object)) {
      return tabTitles(tabs).join(kListSeparator);
    }
  }
  // A property that does not apply reads as empty, which hasLetter then drops.
  return {};
}

// Children that belong to the window: other windows (dialogs parented to it) register on their
// own; menus are popup windows but part of their window.
void walk(QObject* parent, const std::function<void(QObject*)>& visit) {
  for (QObject* child : parent->children()) {
    if (const auto* widget = qobject_cast<QWidget*>(child)) {
      if (widget->isWindow() && qobject_cast<QMenu*>(child) == nullptr) {
        continue;
      }
    }
    // Button boxes and objects flagged with kNoTranslateProperty are skipped together with
    // everything below them.
    if (qobject_cast<QDialogButtonBox*>(child) != nullptr ||
        child->property(kNoTranslateProperty).toBool()) {
      continue;
    }
    // Qt's own parts carry no texts of ours, but one of them (a scroll area's viewport) holds
    // the widgets placed in it.
    if (!isInternal(child)) {
      visit(child);
    }
    walk(child, visit);
  }
}

void collectFrom(QObject* object, const QString& component, bool isWindow,
                 QList<WindowText>& texts) {
  for (const QString& property : propertiesOf(object, isWindow)) {
    const QString value = readText(object, property, isWindow);
    if (hasLetter(value)) {
      // An unnamed object gets no key and can only be translated through Global; a button named
      // OKBtn gives "OKBtn.Caption".
      const QString key = component.isEmpty() ? QString() : component + QLatin1Char('.') + property;
      // The value read now is stored both as the text to fall back to and as the one currently
      // shown.
      texts.append(WindowText{object, key, property, value, value});
    }
  }
}

}  // namespace

QString WindowSection(const QWidget* window) {
  const QString name = window->objectName();
  // Unnamed windows fall back to their class name, so two unnamed windows of one class share a
  // section.
  return name.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : name;
}

QList<WindowText> CollectWindowTexts(QWidget* window) {
  QList<WindowText> texts;
  if (window == nullptr) {
    return texts;
  }
  // The window itself comes first, with its section name as the key prefix.
  collectFrom(window, WindowSection(window), true, texts);
  walk(window, [&texts](QObject* object) {
    // The menu's own Caption already covers its title action, which would otherwise be collected
    // twice.
    if (!isMenuTitleAction(object)) {
      collectFrom(object, object->objectName(), false, texts);
    }
  });
  return texts;
}

QString ReadWindowText(const WindowText& text) {
  if (text.object.isNull()) {
    return {};
  }
  const auto* widget = qobject_cast<const QWidget*>(text.object.data());
  // Worked out from the object now, so a window's Caption reads its title as it did at collection.
  const bool isWindow = widget != nullptr && widget->isWindow();
  return readText(text.object.data(), text.property, isWindow);
}

void WriteWindowText(const WindowText& text, const QString& value) {
  QObject* object = text.object.data();
  if (object == nullptr) {
    return;
  }
  // Split once; only the list properties use it.
  const QStringList list = value.split(kListSeparator);
  if (text.property == kCaption) {
    if (auto* action = qobject_cast<QAction*>(object)) {
      action->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
      button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
      label->setText(value);
    } else if (auto* box = qobject_cast<QGroupBox*>(object)) {
      box->setTitle(value);
    } else if (auto* menu = qobject_cast<QMenu*>(object)) {
      menu->setTitle(value);
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
      widget->setWindowTitle(value);
    }
  } else if (text.property == kHint) {
    if (auto* widget = qobject_cast<QWidget*>(object)) {
      widget->setToolTip(value);
    }
  } else if (text.property == kItems) {
    // A count mismatch means the items changed since collection; they are left alone rather than
    // shifted.
    if (auto* combo = qobject_cast<QComboBox*>(object);
        combo != nullptr && combo->count() == list.size()) {
      // The window's own change handlers must not see a translation as an operator's choice.
      const QSignalBlocker blocker(combo);
      for (int i = 0; i < combo->count(); ++i) {
        combo->setItemText(i, list.at(i));
      }
    }
  } else if (text.property == kColumns) {
    if (auto* table = qobject_cast<QTableWidget*>(object);
        table != nullptr && table->columnCount() == list.size()) {
      table->setHorizontalHeaderLabels(list);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(object);
               tree != nullptr && tree->columnCount() == list.size()) {
      tree->setHeaderLabels(list);
    }
  } else if (text.property == kTabs) {
    if (auto* tabs = qobject_cast<QTabWidget*>(object);
        tabs != nullptr && tabs->count() == list.size()) {
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setTabText(i, list.at(i));
      }
    }
  }
}

QString GlobalTranslationOf(const WindowText& text, const LanguageFile& file) {
  // List properties are translated element by element; any other property is translated as a
  // whole.
  const bool isList =
      text.property == kItems || text.property == kColumns || text.property == kTabs;
  const QStringList parts =
      isList ? text.original.split(kListSeparator) : QStringList{text.original};
  QStringList translated;
  for (const QString& part : parts) {
    // Letterless parts, such as an empty column title, pass through and need no entry.
    if (!hasLetter(part)) {
      translated.append(part);
      continue;
    }
    const QString value = file.value(QStringLiteral("Global"), TextToKey(part));
    if (value.isEmpty()) {
      // One missing part empties the whole result, so the caller shows the original list rather
      // than a mix of languages; three tab titles with entries for only two give empty.
      return {};
    }
    // A translation that equals the part apart from case and surrounding spaces keeps the part,
    // with its own spacing and case.
    translated.append(value.trimmed().compare(part.trimmed(), Qt::CaseInsensitive) == 0 ? part
                                                                                        : value);
  }
  return translated.join(kListSeparator);
}

QStringList MissingWindowTranslations(QWidget* window, const LanguageFile& file) {
  QStringList missing;
  const QString section = WindowSection(window);
  for (const WindowText& text : CollectWindowTexts(window)) {
    // Missing means neither source that retranslate tries can supply it: the window section by
    // key, and Global fragment by fragment.
    const bool hasOwn = !text.key.isEmpty() && file.contains(section, text.key);
    if (!hasOwn && GlobalTranslationOf(text, file).isEmpty()) {
      // Objects without a key are named by their class in parentheses.
      const QString name = text.key.isEmpty()
                               ? QStringLiteral("(") +
                                     QString::fromLatin1(text.object->metaObject()->className()) +
                                     QLatin1Char(')')
                               : text.key;
      // Each line reads "section / key = original".
      missing.append(section + QStringLiteral(" / ") + name + QStringLiteral(" = ") +
                     text.original);
    }
  }
  return missing;
}
