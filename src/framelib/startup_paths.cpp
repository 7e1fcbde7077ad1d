// Start-up reading of the configuration: the standard folders, the program switches, the
// string constants and the boolean words.
#include "base/cp1252.h"
#include "base/platform.h"
#include "base/text_utils.h"
#include "framelib/config_file.h"
#include "framelib/config_store.h"
#include "framelib/config_store_internal.h"
#include "framelib/environment.h"
#include "framelib/frame_hooks.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

namespace {

// Shown after the version in the product line.
constexpr char kMakerNotice[] = " - KT480 Kennlinienschreiber";

// Example: folder(app, "Data") gives app, then a separator, then "Data".
QString folder(const QString& parent, const char* name) {
  return parent + PathSeparator() + QLatin1String(name);
}

// Folder values never end in a separator (a file-system root keeps its own).
QString withoutTrailingSeparator(QString path) {
  // Several trailing separators are all removed; size > 1 keeps a lone separator, and a
  // file-system root keeps its own.
  while (path.size() > 1 && IsPathSeparator(path.back()) && !IsFileSystemRoot(path)) {
    path.chop(1);
  }
  return path;
}

// Local folders are created with their parents; network paths and bare names are left alone,
// and a folder that cannot be created stays missing without a message.
void createFolder(const QString& path) {
  // A doubled separator anywhere in the value marks a network path, and a value without any
  // separator is a bare name. The result of mkpath is ignored.
  const bool network = path.contains(QLatin1String("\\\\")) || path.contains(QLatin1String("//"));
  const bool hasSeparator = path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char('/'));
  if (!network && hasSeparator) {
    QDir().mkpath(path);
  }
}

// Steps in order: read the PATH key through IniReadPath with its default, strip trailing
// separators, publish the value as named value PATH.<key>, then create the folder.
QString readFolder(const char* key, const QString& def) {
  const QString path =
      withoutTrailingSeparator(IniReadPath(QStringLiteral("PATH"), QLatin1String(key), def));
  // Later keys use this folder as $-variable; without its final separator "$DATAPATH\Archiv"
  // cannot become a doubled separator (which would read as a network path).
  SetNamedValue(QStringLiteral("PATH.") + QLatin1String(key), path);
  createFolder(path);
  return path;
}

// Order matters: each folder is published before the next key is read, so later values may refer
// to earlier ones. The CommonAppPath default is built from the CommonfilePath read just before it.
// Ramdiskpath defaults to the same Data folder as Datapath.
void readPathTable(Environment& env) {
  const QString& app = env.AppPath;
  env.Datapath = readFolder("Datapath", folder(app, "Data"));
  env.Exportpath = readFolder("Exportpath", folder(app, "Export"));
  env.CommonfilePath = readFolder("CommonfilePath", folder(env.ZRSOFTPath, "Gemeinsame Dateien"));
  env.CommonAppPath =
      readFolder("CommonAppPath", env.CommonfilePath + PathSeparator() + env.InstanceName);
  env.Helppath = readFolder("Helppath", folder(app, "Help"));
  env.Reportspath = readFolder("Reportspath", folder(app, "Reports"));
  env.Scriptspath = readFolder("Scriptspath", folder(app, "Scripts"));
  env.Temppath = readFolder("Temppath", folder(app, "Temp"));
  env.Defaultspath = readFolder("Defaultspath", folder(app, "Defaults"));
  env.Resourcepath = readFolder("Resourcepath", folder(app, "Resource"));
  env.Ramdiskpath = readFolder("Ramdiskpath", folder(app, "Data"));
  env.Archivpath = readFolder("Archivpath", folder(app, "Archiv"));
}

// Without a GUI application or a primary screen the size is 0 by 0, which then becomes the default
// for both screen maxima.
QSize desktopWorkArea() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      return screen->availableGeometry().size();
    }
  }
  return {0, 0};
}

bool isDigitOrMinus(QChar ch) {
  return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('-');
}

// A decimal separator must be a visible character that cannot be part of a number.
bool usableDecimalSeparator(int code) {
  // Examples: 44 (",") is usable; 32 (blank), 45 ("-"), the digit codes and any code above 255 are
  // not.
  return code > 0x20 && code <= 0xFF && !isDigitOrMinus(cp1252Char(code));
}

// A list separator may be a tab or a blank, but no line end and nothing of a number.
bool usableListSeparator(int code) {
  // Unlike the decimal separator, 9 (tab) and 32 (blank) are accepted; 0, 10 and 13 are not.
  return code > 0 && code <= 0xFF && code != '\r' && code != '\n' &&
         !isDigitOrMinus(cp1252Char(code));
}

// The list separator of the user's locale: ";" where numbers are written with ",".
QChar localeListSeparator() {
  return QLocale::system().decimalPoint() == QLatin1String(",") ? QLatin1Char(';')
                                                                : QLatin1Char(',');
}

// The decimal separator is read first, defaulting to the current setting, and an unusable code
// keeps that setting. The list default comes from the locale and becomes ";" when it equals the
// decimal separator; a usable configured list code overrides it. Example: decimal code 44 with a
// locale that writes "." gives the locale list ",", which collides and becomes ";". A configured
// list code of 44 would collide again and be corrected to ";" at the end.
void readSeparators() {
  TextSettings& text = textSettings();
  const int decimalCode =
      IniReadInteger(QStringLiteral("Programm"), QStringLiteral("CSV_Kommazeichen_Wert"),
                     cp1252Code(text.decimalSeparator));
  if (usableDecimalSeparator(decimalCode)) {
    text.decimalSeparator = cp1252Char(decimalCode);
  }
  QChar list = localeListSeparator();
  if (list == text.decimalSeparator) {
    list = QLatin1Char(';');
  }
  const int listCode = IniReadInteger(QStringLiteral("Programm"),
                                      QStringLiteral("CSV_Trennzeichen_Wert"), cp1252Code(list));
  if (usableListSeparator(listCode)) {
    list = cp1252Char(listCode);
  }
  // A table whose fields are split by its decimal separator could not be read back.
  if (list == text.decimalSeparator) {
    // A decimal separator of ";" gets "," as list separator; any other gets ";".
    list = text.decimalSeparator == QLatin1Char(';') ? QLatin1Char(',') : QLatin1Char(';');
  }
  text.listSeparator = list;
}

void readExternalPrograms(Environment& env) {
  const QString section = QStringLiteral("ExterneProgramme");
  // Defaults are written only when the section is missing, so entries the operator has changed
  // stay untouched.
  if (!configstore::document().hasSection(section)) {
    const QString office = QStringLiteral("C:\\Programme\\Microsoft Office\\Office");
    IniWriteString(section, QStringLiteral("MS-Word"), office + QStringLiteral("\\WINWORD.exe"));
    IniWriteString(section, QStringLiteral("MS-Word_PATH"), office);
    IniWriteString(section, QStringLiteral("MS-EXCEL"), office + QStringLiteral("\\EXCEL.exe"));
    IniWriteString(section, QStringLiteral("MS-EXCEL_PATH"), office);
  }
  const ConfigFile& config = configstore::document();
  // Every key of the section is copied as key=value, the defaults included.
  env.ExterneProgramme.clear();
  for (const QString& key : config.keys(section)) {
    env.ExterneProgramme.append(key + QLatin1Char('=') + config.value(section, key));
  }
}

void readProgramSwitches(Environment& env) {
  const QString programm = QStringLiteral("PROGRAMM");
  env.DebugModus = IniReadBool(programm, QStringLiteral("DebugModus"), false);
  env.Logging = IniReadBool(programm, QStringLiteral("Logging"), true);
  env.Default_NKStellen = IniReadInteger(programm, QStringLiteral("Default_NKStellen"), 4);
  env.Fullscreen = IniReadBool(programm, QStringLiteral("Fullscreen"), true);
  const QSize workArea = desktopWorkArea();
  env.Screen_Height_Max =
      IniReadInteger(programm, QStringLiteral("Screen_Height_Max"), workArea.height());
  env.Screen_Width_Max =
      IniReadInteger(programm, QStringLiteral("Screen_Width_Max"), workArea.width());
  readSeparators();
  // Stored with a leading dot: the default "csv" becomes ".csv".
  textSettings().TableFileExtension =
      QLatin1Char('.') + IniReadString(QStringLiteral("Programm"),
                                       QStringLiteral("CSV_Dateierweiterung"),
                                       QStringLiteral("csv"));
  env.MyDatetimeFormat =
      IniReadString(QStringLiteral("Programm"), QStringLiteral("MyDatetimeFormat"),
                    QStringLiteral("DD.MM.YYYY hh:mm:ss"));
  env.Testmodus = IniReadBool(programm, QStringLiteral("Testmodus"), false);
  env.UseExterneProgramme = IniReadBool(programm, QStringLiteral("UseExterneProgramme"), false);
  // Without the switch, ExterneProgramme keeps whatever it held before.
  if (env.UseExterneProgramme) {
    readExternalPrograms(env);
  }
}

// "_" stands for an empty value.
QString readOptionalText(const char* key) {
  const QString value =
      IniReadString(QStringLiteral("Programm"), QLatin1String(key), QStringLiteral("_"));
  return value == QLatin1String("_") ? QString() : value;
}

void readProductValues(Environment& env) {
  const QString programm = QStringLiteral("Programm");
  env.Version = IniReadString(programm, QStringLiteral("Version"), QString());
  env.KundenProgrammHeader = readOptionalText("KundenProgrammHeader");
  // The product name comes from the build macro KT480_PRODUCT_NAME; when it is blank after
  // trimming, the instance name is used.
  const QString productName = TrimText(QStringLiteral(KT480_PRODUCT_NAME));
  env.ProductName = productName.isEmpty() ? env.InstanceName : productName;
  env.FileVersion = QStringLiteral(KT480_VERSION);
  // Example: name N and file version V give "N (build V - KT480 Kennlinienschreiber)".
  env.ProductLine = env.ProductName + QStringLiteral(" (build ") + env.FileVersion +
                    QString::fromUtf8(kMakerNotice) + QLatin1Char(')');
  env.Projekt = readOptionalText("Projekt");
  // OemLogo is read through IniReadExpanded, unlike the plain reads around it.
  env.OemLogo = IniReadExpanded(programm, QStringLiteral("OemLogo"), QString());
  env.Hintdauer = IniReadInteger(programm, QStringLiteral("Hintdauer"), 5000);
}

void readStringConstants(Environment& env) {
  const QString section = QStringLiteral("String_Constants");
  // Each key defaults to the value currently held, so a missing key keeps that value; the boolean
  // words go into the shared text settings, the rest into the environment.
  auto read = [&section](const char* key, const QString& current) {
    return IniReadString(section, QLatin1String(key), current);
  };
  TextSettings& text = textSettings();
  env.fail_String = read("fail_String", env.fail_String);
  env.Pass_String = read("Pass_String", env.Pass_String);
  env.Inaktiv_String = read("Inaktiv_String", env.Inaktiv_String);
  env.Aktiv_String = read("Aktiv_String", env.Aktiv_String);
  text.plainFalse = read("False_String", text.plainFalse);
  text.plainTrue = read("True_String", text.plainTrue);
  text.localizedFalse = read("Falsch_String", text.localizedFalse);
  text.localizedTrue = read("Wahr_String", text.localizedTrue);
  env.aus_String = read("aus_String", env.aus_String);
  env.ein_String = read("ein_String", env.ein_String);
}

}  // namespace

StartupFolderError::StartupFolderError(const std::string& what) : std::runtime_error(what) {}

// Anything thrown while reading the path table becomes a StartupFolderError and leaves InitPaths
// for its caller. Anything else that readProgramSwitches throws shows the "Fehler PathInit" box.
// The switches not yet read then keep their values, and start-up goes on with the product values,
// the string constants and Localized_Boolean.
void InitPaths() {
  Environment& env = Env();
  try {
    try {
      readPathTable(env);
    } catch (const std::exception& e) {
      throw StartupFolderError(e.what());
    }
    readProgramSwitches(env);
  } catch (const StartupFolderError&) {
    throw;
  } catch (const std::exception&) {
    FrameMessageBox(FrameTranslate("Fehler PathInit"), FrameBoxIcon::Question);
  }
  readProductValues(env);
  readStringConstants(env);
  textSettings().LocalizedBooleans =
      IniReadBool(QStringLiteral("Programm"), QStringLiteral("Localized_Boolean"), true);
}
