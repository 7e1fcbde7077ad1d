#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>

class ConfigFile;

// The only road by which the program reads and writes settings: one configuration file,
// Env().ConfigFileName, held in memory, written back after every change. Sections are
// upper-cased by every operation. Reads name their default and write it back when the key is
// missing. No operation raises to its caller; file errors are swallowed.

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
void IniApplyUpdate();
// Flushes and releases ConfigFile; the next access loads it again. False when the flush failed.
bool IniClose();
// Start-up reading of the path table, the program switches and the string constants.
void InitPaths();

QString ExpandPathVariables(const QString& text);
void SetNamedValue(const QString& name, const QVariant& value);
// Name -> value, sorted by name, as registered by reads and by start-up.
const std::map<QString, QVariant>& NamedValues();

// All lines of the configuration as they would be written (log snapshot, parameter editor),
// and replacing the configuration by edited lines (written to disk at once).
QStringList IniAllLines();
void IniReplaceAllLines(const QStringList& lines);

// Forgets the in-memory configuration and the named values without writing (tests and
// process end).
void IniReset();
