#pragma once

#include "framelib/tcolor.h"
#include "instruments/acquisition_settings.h"

#include <QString>
#include <QtGlobal>

#include <array>

// The settings of the main window that survive a restart, held under their key names. The
// window reads them step by step while it is created (the order of the reads is the order in
// which a fresh configuration file lists the keys) and writes them back at exit and from the
// few editors that store a value at once.
class ProgramSettings {
 public:
  static constexpr int kSeriesCount = 18;

  // Section PROGRAMM
  QString LetzterVersuchsPfad;
  bool Use_Risetime = true;
  bool SpeichernalsJPG = true;
  bool SpeichernSofort = true;
  bool Kommentareingeben = true;
  bool UseCursor = true;
  bool Autoloeschen = true;
  bool EndeOhneSpeichern = false;
  bool Fullscreen = false;
  bool AutoTraceInc = false;

  // Section BETRIEBSART
  double MaximalStrom = 5000.0;
  double Gatespannung = 1.0;
  int GateStrom = 100;
  int LastStrom = 10;
  int Lastdauer = 100;
  int Anstiegdauer = 100;
  bool IniWertebeiStart = true;
  bool Kennliniennamenspeichern = false;
  double SampleTimeFaktor = 1.6;  // held; nothing in the program uses it
  int Betriebsart = 0;
  int Verstelldelay = 500;
  int Timerdelay = 200;
  bool Automatik_autoinc = false;
  double Automatik_IncWert = 10.0;
  double Automatik_StartWert = 10.0;
  double Automatik_MaxStrom = 10.0;
  double Transfer_IncWert = 5.0;
  double Transfer_StartWert = 100.0;
  double Transfer_MaxStrom = 400.0;
  double Transfer_Spannung = 1.0;
  int MessbereichV = 3;

  // Section CHARTEINSTELLUNGEN: titles and colours of the 18 chart series, then the chart
  // look and the display switches of the shot picture.
  std::array<QString, kSeriesCount> Name{};
  std::array<TColor, kSeriesCount> Farbe{};
  bool Transfer_abbrechen_STrom = false;
  TColor FarbeCursor = clYellow;
  TColor Farbeansteigend = 0;
  TColor Farbeabfallend = 0;
  TColor FarbeVSkala = 0;
  TColor FarbeVgSkala = 0;
  TColor FarbeASkala = 0;
  TColor FarbeTSkala = 0;
  TColor Farbescope = 0;
  TColor FarbeWall = clGray;
  bool Schussanzeige_manuell = false;
  bool Schussanzeige_oc = false;
  bool Schussanzeige_tc = false;
  TColor FarbeaKennlinie = clYellow;

  // Reads at window creation, one function per step of the creation.
  // The last series folder: data folder and series name.
  void ReadSeriesPath();
  // Series titles (only when Kennliniennamenspeichern) and colours; the arguments hold the
  // chart's designed titles and colours, which are the defaults.
  void ReadSeriesLook(const std::array<QString, kSeriesCount>& titles,
                      const std::array<TColor, kSeriesCount>& colours);
  void ReadPulseParameters();
  void ReadAcquisition(AcquisitionSettings& acquisition);
  void ReadProgramSwitches();
  void ReadAutoTraceInc();
  void ReadModeAndSeries();
  // Transfer_abbrechen_STrom ... FarbeaKennlinie; designedBackWall is the chart's own colour.
  void ReadChartLook(TColor designedBackWall);
  // Limited to the four voltage ranges 0 ... 3.
  void ReadMessbereichV();

  // Writes.
  // Exit: every key the program keeps, in its fixed order.
  void WriteAtExit(const AcquisitionSettings& acquisition) const;
  // After a parameter transfer to the head.
  void WritePulseParameters() const;
  void WriteMessbereichV() const;
  void WriteAutoloeschen() const;
};
