#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <stdexcept>
#include <string>

class ConfigFile;

// The only road by which the program reads and writes settings: one configuration file,
// Env().ConfigFileName, held in memory, written back after every change. Sections are
// upper-cased by every operation. Reads name their default and write it back when the key is
// missing. No operation raises to its caller (InitPaths apart); file errors are swallowed.
// Every access first applies a pending Configpath/UPDATE.INI (see IniApplyUpdate).

QString IniReadString(const QString& section, const QString& key, const QString& def);
int IniReadInteger(const QString& section, const QString& key, int def);
bool IniReadBool(const QString& section, const QString& key, bool def);
double IniReadFloat(const QString& section, const QString& key, double def);
QString IniReadPath(const QString& section, const QString& key, const QString& def);
QString IniReadExpanded(const QString& section, const QString& key, const QString& def);

bool IniWriteString(const QString& section, const QString& key, const QString& value);
bool IniWriteInteger(const QString& section, const QString& key, int value);
bool IniWriteBool(const QString& section, const QString& key, bool value);
bool IniWriteFloat(const QString& section, const QString& key, int decimals, double value);

// Rectangles are stored as Left,Top,Right,Bottom with Right = Left + width and
// Bottom = Top + height.
QRect IniReadFormBounds(const QString& windowName, const QRect& current);
void IniWriteFormBounds(const QString& windowName, const QRect& bounds);
QRect IniReadBounds(const QString& section, const QString& key, const QRect& current);
void IniWriteBounds(const QString& section, const QString& key, const QRect& bounds);

// Loads ConfigFile from Env().ConfigFileName (start-up). False when the file cannot be read.
bool IniLoad();
// Applies a pending update file (DEL_SECTION, DEL_KEY, REN_KEY and key lines), archives it as
// Configpath/UPDATES/Update_nnn.INI and deletes it; then loads ConfigFile if it was released.
// A file that cannot be applied (no free archive number, undeletable, unreadable) is reported
// once ("Fehler beim Öffnen von ...") and left pending until it is replaced.
void IniApplyUpdate();
// Flushes and releases ConfigFile; the next access loads it again. False when the flush
// failed ("Fehler beim Schliessen von ..." is shown); the settings then stay in memory.
bool IniClose();

// Raised by InitPaths when the folders of the path table cannot be read or created.
class StartupFolderError : public std::runtime_error {
 public:
  explicit StartupFolderError(const std::string& what);
};
// Start-up reading of the path table (the twelve folders are created), the program switches,
// the product line, the string constants and, last, Localized_Boolean. Other failures while
// reading the table are reported ("Fehler PathInit") and the reading goes on.
void InitPaths();

// Replaces $NAME by the value of every registered name containing "PATH." (the part after it,
// ASCII case ignored): $APPPATH, $DATAPATH, ... The rest of the text keeps its case, since
// file names are case-sensitive outside Windows.
QString ExpandPathVariables(const QString& text);
void SetNamedValue(const QString& name, const QVariant& value);
// Name -> value, sorted by name, as registered by reads and by start-up.
const std::map<QString, QVariant>& NamedValues();

// All lines of the configuration as they would be written (log snapshot, parameter editor),
// and replacing the configuration by edited lines, written to disk at once. False when the
// file could not be written; the configuration in memory holds the lines all the same, and the
// next write tries the file again.
QStringList IniAllLines();
bool IniReplaceAllLines(const QStringList& lines);

// Forgets the in-memory configuration and the named values without writing (tests and
// process end).
void IniReset();
