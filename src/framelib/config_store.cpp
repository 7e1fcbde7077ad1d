/*
 * Implements the Ini* functions over one process-wide StoreState: a lazily loaded ConfigFile, an
 * unsaved flag and a registry of named values. Every read and write goes through beginAccess,
 * which upper-cases the section, runs IniApplyUpdate and obtains the document. Changes go through
 * configstore::store, which writes the whole file after each change and keeps retrying while
 * unsaved stays true. Reads register "SECTION.key" with the value they return, ExpandPathVariables
 * substitutes registered names containing "PATH.", and IniClose and IniReset drop the document so
 * that the next access loads it again.
 */
#include "framelib/config_store.h"

#include "base/text_utils.h"
#include "framelib/config_file.h"
#include "framelib/config_store_internal.h"
#include "framelib/environment.h"
#include "framelib/frame_hooks.h"

#include <memory>

namespace {

struct StoreState {
  std::unique_ptr<ConfigFile> config;
  // True while the file on disk lags behind the in-memory configuration (a write failed).
  bool unsaved = false;
  // Sorted by name; keys take the spelling recorded in namedValueSpelling.
  std::map<QString, QVariant> namedValues;
  // Upper-cased name -> the name as first registered, so names differing only in case are one.
  std::map<QString, QString> namedValueSpelling;
};

// A function-local static, created on first use.
StoreState& state() {
  static StoreState s;
  return s;
}

// Runs before every read and write: the section is upper-cased, a pending update file applied
// and the configuration loaded when it was released.
ConfigFile& beginAccess(QString& section) {
  section = AsciiUpper(section);
  IniApplyUpdate();
  return configstore::document();
}

void registerNamedValue(const QString& name, const QVariant& value) {
  StoreState& s = state();
  const QString upper = AsciiUpper(name);
  auto spelling = s.namedValueSpelling.find(upper);
  if (spelling == s.namedValueSpelling.end()) {
    // The first spelling wins: after "Path.App", a later "PATH.APP" updates the same entry instead
    // of adding one.
    spelling = s.namedValueSpelling.emplace(upper, name).first;
  }
  s.namedValues[spelling->second] = value;
}

QString boundsText(const QRect& r) {
  // Right and bottom are exclusive: QRect(10, 20, 100, 50) is stored as "10,20,110,70".
  return QString::number(r.left()) + QLatin1Char(',') + QString::number(r.top()) +
         QLatin1Char(',') + QString::number(r.left() + r.width()) + QLatin1Char(',') +
         QString::number(r.top() + r.height());
}

QRect boundsFromText(const QString& text) {
  const int left = GetCommaFieldInt(text, 1);
  const int top = GetCommaFieldInt(text, 2);
  const int right = GetCommaFieldInt(text, 3);
  const int bottom = GetCommaFieldInt(text, 4);
  // The inverse of boundsText: "10,20,110,70" gives width 110 - 10 = 100 and height 70 - 20 = 50.
  return QRect(left, top, right - left, bottom - top);
}

QString formBoundsKey(const QString& windowName) {
  return TextToIdent(windowName) + QStringLiteral(".bounds");
}

// Reads of texts write back a non-empty value that equals the default apart from ASCII case.
QString readText(const QString& section, const QString& key, const QString& def, bool expand) {
  QString sec = section;
  ConfigFile& config = beginAccess(sec);
  // A missing key yields def, which the check below then writes into the file.
  QString text = config.value(sec, key, def);
  if (expand) {
    text = ExpandPathVariables(text);
  }
  // Compared after expansion, so a stored "$APPPATH\x" whose expansion equals def is written back
  // in expanded form.
  if (!text.isEmpty() && SameTextAscii(text, def)) {
    configstore::store(config, sec, key, text);
  }
  // The section is already upper-cased here, so a key read from section "Path" registers as
  // "PATH.<key>".
  registerNamedValue(sec + QLatin1Char('.') + key, text);
  return text;
}

}  // namespace

namespace configstore {

ConfigFile& document() {
  StoreState& s = state();
  if (!s.config) {
    s.config = std::make_unique<ConfigFile>(Env().ConfigFileName);
    // The result of load is not checked: after a failed read the document is empty and refuses to
    // flush, so every later store leaves unsaved true and nothing on disk is overwritten.
    s.config->load();
    s.unsaved = false;
  }
  return *s.config;
}

void release() {
  state().config.reset();
  state().unsaved = false;
}

bool reload() {
  StoreState& s = state();
  s.config = std::make_unique<ConfigFile>(Env().ConfigFileName);
  s.unsaved = false;
  return s.config->load();
}

bool flushNow(ConfigFile& config) {
  // The flag always reflects the last write, so any later store retries after a failure.
  state().unsaved = !config.flush();
  return !state().unsaved;
}

void store(ConfigFile& config, const QString& section, const QString& key, const QString& value) {
  // An unchanged value causes no write unless an earlier write is still pending.
  if (!config.hasKey(section, key) || config.value(section, key) != value) {
    config.setValue(section, key, value);
    state().unsaved = true;
  }
  if (state().unsaved) {
    flushNow(config);
  }
}

void reportUpdateFailure() {
  FrameMessageBox(FrameTranslate("Fehler beim Öffnen von ") + Env().ConfigFileName,
                  FrameBoxIcon::Information);
}

}  // namespace configstore

QString IniReadString(const QString& section, const QString& key, const QString& def) {
  return readText(section, key, def, false);
}

QString IniReadPath(const QString& section, const QString& key, const QString& def) {
  return readText(section, key, def, true);
}

QString IniReadExpanded(const QString& section, const QString& key, const QString& def) {
  return readText(section, key, def, true);
}

int IniReadInteger(const QString& section, const QString& key, int def) {
  QString sec = section;
  ConfigFile& config = beginAccess(sec);
  const QString defText = QString::number(def);
  QString text = config.value(sec, key, defText);
  int value = def;
  // With def 5 and a stored "abc", the value becomes 5 and the file is given "5".
  if (!TextToInt(text, value)) {
    // A malformed integer is replaced by the default in the file.
    value = def;
    text = defText;
  }
  // A missing key also arrives here as defText and is written, so reading fills in the default.
  if (text == defText) {
    configstore::store(config, sec, key, text);
  }
  registerNamedValue(sec + QLatin1Char('.') + key, value);
  return value;
}

bool IniReadBool(const QString& section, const QString& key, bool def) {
  QString sec = section;
  ConfigFile& config = beginAccess(sec);
  const QString defText = BoolToText(def);
  const QString text = config.value(sec, key, defText);
  const bool value = IsTrueText(text);
  // Only the exact text BoolToText gives for def is written back; any other stored text is left as
  // it stands.
  if (text == defText) {
    configstore::store(config, sec, key, text);
  }
  registerNamedValue(sec + QLatin1Char('.') + key, value);
  return value;
}

double IniReadFloat(const QString& section, const QString& key, double def) {
  QString sec = section;
  ConfigFile& config = beginAccess(sec);
  const QString defText = FloatToStrGeneral(def);
  const QString text = config.value(sec, key, defText);
  double value = def;
  try {
    value = StrToFloatLenient(text);
  } catch (const ConversionError&) {
    // A malformed number stays in the file; the caller gets the default.
    value = def;
  }
  // A malformed text never equals defText, so it is not overwritten.
  if (text == defText) {
    configstore::store(config, sec, key, text);
  }
  registerNamedValue(sec + QLatin1Char('.') + key, value);
  return value;
}

bool IniWriteString(const QString& section, const QString& key, const QString& value) {
  QString sec = section;
  ConfigFile& config = beginAccess(sec);
  configstore::store(config, sec, key, value);
  // Always true: a failed write only leaves unsaved set for the next store to retry.
  return true;
}

bool IniWriteInteger(const QString& section, const QString& key, int value) {
  return IniWriteString(section, key, QString::number(value));
}

bool IniWriteBool(const QString& section, const QString& key, bool value) {
  return IniWriteString(section, key, BoolToText(value));
}

bool IniWriteFloat(const QString& section, const QString& key, int decimals, double value) {
  return IniWriteString(section, key, FloatToStrDec(value, decimals));
}

QRect IniReadFormBounds(const QString& windowName, const QRect& current) {
  return IniReadBounds(QStringLiteral("Forms"), formBoundsKey(windowName), current);
}

void IniWriteFormBounds(const QString& windowName, const QRect& bounds) {
  IniWriteBounds(QStringLiteral("Forms"), formBoundsKey(windowName), bounds);
}

QRect IniReadBounds(const QString& section, const QString& key, const QRect& current) {
  return boundsFromText(IniReadString(section, key, boundsText(current)));
}

void IniWriteBounds(const QString& section, const QString& key, const QRect& bounds) {
  IniWriteString(section, key, boundsText(bounds));
}

bool IniLoad() {
  return configstore::reload();
}

bool IniClose() {
  StoreState& s = state();
  // Nothing is loaded, so there is nothing to flush.
  if (!s.config) {
    return true;
  }
  // Flushing happens only when a change is pending; otherwise the document is dropped without
  // writing.
  if (s.unsaved && !configstore::flushNow(*s.config)) {
    // The settings stay in memory and the next write tries again.
    FrameMessageBox(FrameTranslate("Fehler beim Schliessen von ") + Env().ConfigFileName,
                    FrameBoxIcon::Question);
    return false;
  }
  configstore::release();
  return true;
}

QString ExpandPathVariables(const QString& text) {
  const QLatin1Char dollar('$');
  if (!text.contains(dollar)) {
    return text;
  }
  QString result = text;
  // Names are visited in sorted order. "PATH.AppPath" is upper-cased to "PATH.APPPATH" and
  // replaces "$APPPATH" with its value.
  for (const auto& [name, value] : state().namedValues) {
    const QString upper = AsciiUpper(name);
    const qsizetype at = upper.indexOf(QLatin1String("PATH."));
    if (at < 0) {
      continue;
    }
    result = ReplaceAllText(result, dollar + upper.mid(at + 5), value.toString());
    // The loop stops once the text has no '$' left.
    if (!result.contains(dollar)) {
      break;
    }
  }
  return result;
}

void SetNamedValue(const QString& name, const QVariant& value) {
  registerNamedValue(name, value);
}

const std::map<QString, QVariant>& NamedValues() {
  return state().namedValues;
}

QStringList IniAllLines() {
  IniApplyUpdate();
  return configstore::document().lines();
}

bool IniReplaceAllLines(const QStringList& lines) {
  IniApplyUpdate();
  ConfigFile& config = configstore::document();
  config.setLines(lines);
  // setLines has already replaced the content in memory, so a failed write still leaves these
  // lines active.
  return configstore::flushNow(config);
}

void IniReset() {
  StoreState& s = state();
  // Dropped without flushing: pending changes are lost.
  s.config.reset();
  s.unsaved = false;
  s.namedValues.clear();
  s.namedValueSpelling.clear();
  configstore::resetUpdateState();
}
