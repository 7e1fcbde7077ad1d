#pragma once

#include <QString>
#include <QStringList>

// Process-wide values fixed by the start-up and by the configuration store's start-up reading.
// Folder values never end in a separator.
struct Environment {
  // Start-up
  QString InstanceName;
  QString AppName;  // full path of the program file
  QString AppPath;
  QString ZRSOFTPath;
  QString Configpath;
  QString ConfigFileName;  // Configpath + "/MORVAK.INI"
  QStringList Parameters;  // command-line parameters without the program itself
  double TicksPerMicrosecond = 1000.0;
  bool ProgramEnding = false;

  // Path table (section PATH)
  QString Datapath;
  QString Exportpath;
  QString CommonfilePath;
  QString CommonAppPath;
  QString Helppath;
  QString Reportspath;
  QString Scriptspath;
  QString Temppath;
  QString Defaultspath;
  QString Resourcepath;
  QString Ramdiskpath;
  QString Archivpath;

  // Program switches
  bool DebugModus = false;
  bool Logging = true;
  int Default_NKStellen = 4;
  bool Fullscreen = true;
  int Screen_Height_Max = 0;
  int Screen_Width_Max = 0;
  QString MyDatetimeFormat = QStringLiteral("DD.MM.YYYY hh:mm:ss");
  bool Testmodus = false;
  bool UseExterneProgramme = false;
  QStringList ExterneProgramme;  // key=value lines of section ExterneProgramme
  QString Version;
  QString KundenProgrammHeader;
  QString Projekt;
  QString OemLogo;
  int Hintdauer = 5000;

  // String constants that are held but not used by the program
  QString fail_String = QStringLiteral("fail");
  QString Pass_String = QStringLiteral("pass");
  QString Inaktiv_String = QStringLiteral("inaktiv");
  QString Aktiv_String = QStringLiteral("aktiv");
  QString aus_String = QStringLiteral("aus");
  QString ein_String = QStringLiteral("ein");

  // Product name, file version and the product line (main window caption)
  QString ProductName;
  QString FileVersion;
  QString ProductLine;
};

Environment& Env();
