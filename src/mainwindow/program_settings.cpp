/*
 * Loads and saves the main window's persistent settings through the configuration store, under the
 * sections PROGRAMM, BETRIEBSART and CHARTEINSTELLUNGEN. Each Read function fills one group of
 * ProgramSettings fields from its keys and passes a default for any missing key. ReadAcquisition
 * also fills the caller's AcquisitionSettings, using the values already in it as defaults.
 * WriteAtExit stores most of the values back in one pass, while WritePulseParameters,
 * WriteMessbereichV and WriteAutoloeschen each store one group at other times. Series titles are
 * read and written only when Kennliniennamenspeichern is set, so that flag is read before the
 * titles.
 */
#include "mainwindow/program_settings.h"

#include "base/platform.h"
#include "base/text_utils.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "framelib/log_file.h"

#include <QDate>

#include <algorithm>

namespace {

// Each key belongs to one of these sections, and the read and the write of a key must name the
// same one, or the value written is not the one read at the next start.
const QString kProgramm = QStringLiteral("PROGRAMM");
const QString kBetriebsart = QStringLiteral("BETRIEBSART");
const QString kChart = QStringLiteral("CHARTEINSTELLUNGEN");

// Builds a per-series key from a prefix and a two-digit index, so index 7 gives "Farbe_07" and
// index 17 gives "Farbe_17".
QString SeriesKey(const char* prefix, int index) {
  return QLatin1String(prefix) + IntToStrZero(index, 2);
}

// Colours are stored as plain integers in section CHARTEINSTELLUNGEN, so the default is cast to
// int for the read and the result is cast back to TColor.
TColor ReadColour(const QString& key, TColor def) {
  return static_cast<TColor>(IniReadInteger(kChart, key, static_cast<int>(def)));
}

// Counterpart of ReadColour: it writes the colour as an integer under the same section.
void WriteColour(const QString& key, TColor value) {
  IniWriteInteger(kChart, key, static_cast<int>(value));
}

// A timer interval of section BETRIEBSART. Below 1 ms a timer either never fires (a series
// would wait for ever) or fires without pause; such a value gives the default, and the log
// says so.
int PositiveDelay(const QString& key, int def) {
  const int value = IniReadInteger(kBetriebsart, key, def);
  if (value > 0) {
    return value;
  }
  // For example, a stored Verstelldelay of 0 logs "Verstelldelay = 0 ms ungültig, 500 ms
  // verwendet" and returns 500.
  WriteLog(QStringLiteral("Settings"), key + QStringLiteral(" = ") + QString::number(value) +
                                           QStringLiteral(" ms ungültig, ") + QString::number(def) +
                                           QStringLiteral(" ms verwendet"));
  return def;
}

}  // namespace

void ProgramSettings::ReadSeriesPath() {
  // The default folder is the data path joined with today's date as YYYYMMDD, so with no stored
  // path each day starts in a folder named after that day.
  const QString today = Env().Datapath + PathSeparator() + DateToYYYYMMDD(QDate::currentDate());
  LetzterVersuchsPfad =
      TrimText(IniReadString(kProgramm, QStringLiteral("LetzterVersuchsPfad"), today));
}

void ProgramSettings::ReadSeriesLook(const std::array<QString, kSeriesCount>& titles,
                                     const std::array<TColor, kSeriesCount>& colours) {
  // Read first because, for every series below, it decides whether a stored title replaces the
  // designed one.
  Kennliniennamenspeichern =
      IniReadBool(kBetriebsart, QStringLiteral("Kennliniennamenspeichern"), false);
  for (int nn = 0; nn < kSeriesCount; ++nn) {
    // Each title starts as the chart's designed title. Only with name saving on is it replaced by
    // the stored Name_nn, which itself defaults to that designed title.
    Name[nn] = titles[nn];
    if (Kennliniennamenspeichern) {
      Name[nn] = IniReadString(kChart, SeriesKey("Name_", nn), titles[nn]);
    }
    // Colours are read for every series whatever the flag says, with the chart's designed colour
    // as the default.
    Farbe[nn] = ReadColour(SeriesKey("Farbe_", nn), colours[nn]);
  }
}

void ProgramSettings::ReadPulseParameters() {
  // These defaults equal the member initialisers in the header, so a missing key leaves the field
  // as it was constructed.
  MaximalStrom = IniReadFloat(kBetriebsart, QStringLiteral("MaximalStrom"), 5000.0);
  Gatespannung = IniReadFloat(kBetriebsart, QStringLiteral("Gatespannung"), 1.0);
  GateStrom = IniReadInteger(kBetriebsart, QStringLiteral("GateStrom"), 100);
  LastStrom = IniReadInteger(kBetriebsart, QStringLiteral("LastStrom"), 10);
  Lastdauer = IniReadInteger(kBetriebsart, QStringLiteral("Lastdauer"), 100);
  Anstiegdauer = IniReadInteger(kBetriebsart, QStringLiteral("Anstiegdauer"), 100);
  IniWertebeiStart = IniReadBool(kBetriebsart, QStringLiteral("IniWertebeiStart"), true);
}

void ProgramSettings::ReadAcquisition(AcquisitionSettings& acquisition) {
  // Every default comes from the acquisition object as it is passed in, so a value the caller set
  // earlier survives when its key is missing. The quint8 fields are read as int and then cast, so
  // a stored value outside 0 ... 255 keeps only its low byte.
  acquisition.TriggerOffset =
      IniReadInteger(kBetriebsart, QStringLiteral("TriggerOffset"), acquisition.TriggerOffset);
  acquisition.TriggerMode = static_cast<quint8>(
      IniReadInteger(kBetriebsart, QStringLiteral("TriggerMode"), acquisition.TriggerMode));
  acquisition.Triggersource = static_cast<quint8>(
      IniReadInteger(kBetriebsart, QStringLiteral("Triggersource"), acquisition.Triggersource));
  acquisition.ADCResolution = static_cast<quint8>(
      IniReadInteger(kBetriebsart, QStringLiteral("ADCResolution"), acquisition.ADCResolution));
  // The unsigned fields pass through int in both directions: the default is cast to int for the
  // read and the result back to quint32.
  acquisition.SampleTime_ns = static_cast<quint32>(IniReadInteger(
      kBetriebsart, QStringLiteral("SampleTime_ns"), static_cast<int>(acquisition.SampleTime_ns)));
  // SampleTimeFaktor is a ProgramSettings field, not part of acquisition, so its default is the
  // fixed 1.6 and not a value from the caller.
  SampleTimeFaktor = IniReadFloat(kBetriebsart, QStringLiteral("SampleTimeFaktor"), 1.6);
  acquisition.Samplerate_Hz = static_cast<quint32>(IniReadInteger(
      kBetriebsart, QStringLiteral("Samplerate_Hz"), static_cast<int>(acquisition.Samplerate_Hz)));
  acquisition.Oversampling =
      IniReadInteger(kBetriebsart, QStringLiteral("Oversampling"), acquisition.Oversampling);
  acquisition.Messpunkt_Offset = IniReadInteger(kBetriebsart, QStringLiteral("Messpunkt_Offset"),
                                                acquisition.Messpunkt_Offset);
}

void ProgramSettings::ReadProgramSwitches() {
  // WriteAtExit saves SpeichernalsJPG and UseCursor, and WriteAutoloeschen saves Autoloeschen. The
  // other switches here have no write in this file.
  Use_Risetime = IniReadBool(kProgramm, QStringLiteral("Use_Risetime"), true);
  SpeichernalsJPG = IniReadBool(kProgramm, QStringLiteral("SpeichernalsJPG"), true);
  SpeichernSofort = IniReadBool(kProgramm, QStringLiteral("SpeichernSofort"), true);
  Kommentareingeben = IniReadBool(kProgramm, QStringLiteral("Kommentareingeben"), true);
  UseCursor = IniReadBool(kProgramm, QStringLiteral("UseCursor"), true);
  Autoloeschen = IniReadBool(kProgramm, QStringLiteral("Autoloeschen"), true);
  EndeOhneSpeichern = IniReadBool(kProgramm, QStringLiteral("EndeOhneSpeichern"), false);
  Fullscreen = IniReadBool(kProgramm, QStringLiteral("Fullscreen"), false);
}

void ProgramSettings::ReadAutoTraceInc() {
  // This is a separate step from ReadProgramSwitches even though it uses the same section;
  // WriteAtExit saves it.
  AutoTraceInc = IniReadBool(kProgramm, QStringLiteral("AutoTraceInc"), false);
}

void ProgramSettings::ReadModeAndSeries() {
  // Both timer intervals go through PositiveDelay, so they are at least 1 ms. The other mode
  // values are taken as stored, with no range check.
  Betriebsart = IniReadInteger(kBetriebsart, QStringLiteral("Betriebsart"), 0);
  Verstelldelay = PositiveDelay(QStringLiteral("Verstelldelay"), 500);
  Timerdelay = PositiveDelay(QStringLiteral("Timerdelay"), 200);
  Automatik_autoinc = IniReadBool(kBetriebsart, QStringLiteral("Automatik_autoinc"), false);
  // The Automatik and Transfer values are all saved again by WriteAtExit.
  Automatik_IncWert = IniReadFloat(kBetriebsart, QStringLiteral("Automatik_IncWert"), 10.0);
  Automatik_StartWert = IniReadFloat(kBetriebsart, QStringLiteral("Automatik_StartWert"), 10.0);
  Automatik_MaxStrom = IniReadFloat(kBetriebsart, QStringLiteral("Automatik_MaxStrom"), 10.0);
  Transfer_IncWert = IniReadFloat(kBetriebsart, QStringLiteral("Transfer_IncWert"), 5.0);
  Transfer_StartWert = IniReadFloat(kBetriebsart, QStringLiteral("Transfer_StartWert"), 100.0);
  Transfer_MaxStrom = IniReadFloat(kBetriebsart, QStringLiteral("Transfer_MaxStrom"), 400.0);
  Transfer_Spannung = IniReadFloat(kBetriebsart, QStringLiteral("Transfer_Spannung"), 1.0);
}

void ProgramSettings::ReadChartLook(TColor designedBackWall) {
  // This mode switch is kept in section CHARTEINSTELLUNGEN and is read together with the chart
  // look.
  Transfer_abbrechen_STrom = IniReadBool(kChart, QStringLiteral("Transfer_abbrechen_STrom"), false);
  FarbeCursor = ReadColour(QStringLiteral("FarbeCursor"), clYellow);
  // These colour keys pass 0 as the default, so a missing key gives TColor 0.
  Farbeansteigend = ReadColour(QStringLiteral("Farbeansteigend"), 0);
  Farbeabfallend = ReadColour(QStringLiteral("Farbeabfallend"), 0);
  FarbeVSkala = ReadColour(QStringLiteral("FarbeVSkala"), 0);
  FarbeVgSkala = ReadColour(QStringLiteral("FarbeVgSkala"), 0);
  FarbeASkala = ReadColour(QStringLiteral("FarbeASkala"), 0);
  FarbeTSkala = ReadColour(QStringLiteral("FarbeTSkala"), 0);
  // The scope background defaults to the chart's designed wall colour handed in by the caller, not
  // to a fixed constant.
  Farbescope = ReadColour(QStringLiteral("Farbescope"), designedBackWall);
  FarbeWall = ReadColour(QStringLiteral("FarbeWall"), clGray);
  Schussanzeige_manuell = IniReadBool(kChart, QStringLiteral("Schussanzeige_manuell"), false);
  Schussanzeige_oc = IniReadBool(kChart, QStringLiteral("Schussanzeige_oc"), false);
  Schussanzeige_tc = IniReadBool(kChart, QStringLiteral("Schussanzeige_tc"), false);
  FarbeaKennlinie = ReadColour(QStringLiteral("FarbeaKennlinie"), clYellow);
}

void ProgramSettings::ReadMessbereichV() {
  // Clamped to 0 ... 3, which matches the four rows of a RangeTable. A stored 7 gives 3 and a
  // stored -1 gives 0.
  MessbereichV = std::clamp(IniReadInteger(kBetriebsart, QStringLiteral("MessbereichV"), 3), 0, 3);
}

void ProgramSettings::WriteAtExit(const AcquisitionSettings& acquisition) const {
  // Titles are saved only under the same flag that controls their reading, so with name saving off
  // the Name_nn keys are not written. Colours are written for every series.
  for (int nn = 0; nn < kSeriesCount; ++nn) {
    if (Kennliniennamenspeichern) {
      IniWriteString(kChart, SeriesKey("Name_", nn), Name[nn]);
    }
    WriteColour(SeriesKey("Farbe_", nn), Farbe[nn]);
  }
  IniWriteInteger(kBetriebsart, QStringLiteral("TriggerOffset"), acquisition.TriggerOffset);
  IniWriteInteger(kBetriebsart, QStringLiteral("TriggerMode"), acquisition.TriggerMode);
  IniWriteInteger(kBetriebsart, QStringLiteral("Triggersource"), acquisition.Triggersource);
  // The quint32 fields are cast to int for storage, the reverse of the casts in ReadAcquisition.
  IniWriteInteger(kBetriebsart, QStringLiteral("SampleTime_ns"),
                  static_cast<int>(acquisition.SampleTime_ns));
  IniWriteInteger(kBetriebsart, QStringLiteral("Samplerate_Hz"),
                  static_cast<int>(acquisition.Samplerate_Hz));
  IniWriteInteger(kBetriebsart, QStringLiteral("Oversampling"), acquisition.Oversampling);
  IniWriteBool(kProgramm, QStringLiteral("SpeichernalsJPG"), SpeichernalsJPG);
  IniWriteBool(kProgramm, QStringLiteral("UseCursor"), UseCursor);
  WriteColour(QStringLiteral("FarbeCursor"), FarbeCursor);
  IniWriteInteger(kBetriebsart, QStringLiteral("Betriebsart"), Betriebsart);
  IniWriteBool(kBetriebsart, QStringLiteral("Automatik_autoinc"), Automatik_autoinc);
  IniWriteFloat(kBetriebsart, QStringLiteral("Automatik_IncWert"), 2, Automatik_IncWert);
  IniWriteFloat(kBetriebsart, QStringLiteral("Automatik_StartWert"), 2, Automatik_StartWert);
  IniWriteFloat(kBetriebsart, QStringLiteral("Automatik_MaxStrom"), 2, Automatik_MaxStrom);
  IniWriteFloat(kBetriebsart, QStringLiteral("Transfer_IncWert"), 2, Transfer_IncWert);
  IniWriteFloat(kBetriebsart, QStringLiteral("Transfer_StartWert"), 2, Transfer_StartWert);
  IniWriteFloat(kBetriebsart, QStringLiteral("Transfer_MaxStrom"), 2, Transfer_MaxStrom);
  IniWriteFloat(kBetriebsart, QStringLiteral("Transfer_Spannung"), 2, Transfer_Spannung);
  // The voltage range is saved through WriteMessbereichV, so it is written the same way here as
  // when it is stored alone.
  WriteMessbereichV();
  IniWriteBool(kProgramm, QStringLiteral("AutoTraceInc"), AutoTraceInc);
  WriteColour(QStringLiteral("Farbeansteigend"), Farbeansteigend);
  WriteColour(QStringLiteral("Farbeabfallend"), Farbeabfallend);
  WriteColour(QStringLiteral("FarbeVSkala"), FarbeVSkala);
  WriteColour(QStringLiteral("FarbeVgSkala"), FarbeVgSkala);
  WriteColour(QStringLiteral("FarbeASkala"), FarbeASkala);
  WriteColour(QStringLiteral("FarbeTSkala"), FarbeTSkala);
  WriteColour(QStringLiteral("Farbescope"), Farbescope);
  WriteColour(QStringLiteral("FarbeWall"), FarbeWall);
  WriteColour(QStringLiteral("FarbeaKennlinie"), FarbeaKennlinie);
  IniWriteBool(kChart, QStringLiteral("Schussanzeige_manuell"), Schussanzeige_manuell);
  IniWriteBool(kChart, QStringLiteral("Schussanzeige_oc"), Schussanzeige_oc);
  IniWriteBool(kChart, QStringLiteral("Schussanzeige_tc"), Schussanzeige_tc);
}

// Writes the pulse values that ReadPulseParameters reads, except MaximalStrom and
// IniWertebeiStart.
void ProgramSettings::WritePulseParameters() const {
  IniWriteFloat(kBetriebsart, QStringLiteral("Gatespannung"), 2, Gatespannung);
  IniWriteInteger(kBetriebsart, QStringLiteral("GateStrom"), GateStrom);
  IniWriteInteger(kBetriebsart, QStringLiteral("LastStrom"), LastStrom);
  IniWriteInteger(kBetriebsart, QStringLiteral("Lastdauer"), Lastdauer);
  IniWriteInteger(kBetriebsart, QStringLiteral("Anstiegdauer"), Anstiegdauer);
}

void ProgramSettings::WriteMessbereichV() const {
  IniWriteInteger(kBetriebsart, QStringLiteral("MessbereichV"), MessbereichV);
}

// Saves only the Autoloeschen switch, which WriteAtExit does not include.
void ProgramSettings::WriteAutoloeschen() const {
  IniWriteBool(kProgramm, QStringLiteral("Autoloeschen"), Autoloeschen);
}
