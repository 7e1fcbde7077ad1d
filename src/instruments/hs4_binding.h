#pragma once

#include "instruments/acquisition_settings.h"
#include "instruments/hs4_driver.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TSchuss;

// The program's only contact with the oscilloscope: loads the driver library, initialises the
// instrument, programs and arms it, reports its state and reads and evaluates a record. It owns
// the three raw sample buffers and the acquisition values for the life of the program. Every
// operation but OpenHS4 does nothing while no instrument is present.
class HS4Binding {
 public:
  using DriverLoader = std::function<std::unique_ptr<HS4Driver>(const QString& path)>;
  using ErrorReporter = std::function<void(const QString& text, bool persistent)>;
  using InfoReporter = std::function<void(const QString& text)>;

  // The loader opens the library named by the setting Handyscope_dll.
  explicit HS4Binding(DriverLoader loader = LoadHS4Library);
  ~HS4Binding();
  HS4Binding(const HS4Binding&) = delete;
  HS4Binding& operator=(const HS4Binding&) = delete;

  // True when the instrument is initialised and configured for measuring.
  bool OpenHS4();
  // Stops a running acquisition.
  void CloseHS4();
  // Programs trigger, channels, sample rate, record length and resolution, then arms the scope.
  // True when it was armed.
  bool SetupHS4();
  // 0 no instrument, 1 idle, 2 armed and waiting for the trigger, 3 record ready. A record that
  // ReadShot has taken counts as idle until the scope is armed again, so that no record is ever
  // processed twice, although the scope itself keeps reporting it ready.
  int StateHS4();
  // Reads the three channels of a ready record and evaluates them into shot. True when the
  // record was read and its measuring window held points.
  bool ReadShot(TSchuss& shot);
  // Evaluates the raw buffers with the acquisition values in force.
  bool EvaluateShot(TSchuss& shot) const;
  // Places the measuring window for a pulse of pulseDurationUs (uses Messpunkt_Offset).
  void SetMeasuringWindow(qint32 pulseDurationUs);

  bool HS4Present() const { return m_present; }
  // Where messages go: the window registers the message window; until then they only reach
  // the diagnostic output.
  void setReporters(ErrorReporter error, InfoReporter info);

  AcquisitionSettings Settings;
  ChannelTable Channels = DefaultChannelSettings();

  // Derived by SetupHS4.
  qint32 SampleCount = 0;
  qint32 PreSamples = 0;
  // Record length the scope reports: the number of samples read per channel.
  qint32 RecordLength = 0;

  // Measuring window, ms after the trigger, set before every read.
  double WindowStart = 0.0;
  double WindowEnd = 0.0;

  quint32 SerialNumber = 0;
  quint32 CalibrationDate = 0;  // byte 0 day, byte 1 month, upper 16 bits year

 private:
  bool setup();

  DriverLoader m_loader;
  ErrorReporter m_reportError;
  InfoReporter m_reportInfo;
  std::unique_ptr<HS4Driver> m_driver;
  bool m_present = false;
  bool m_recordTaken = false;
  std::array<std::vector<quint16>, kScopeChannels> m_raw;
};

// The binding of the process.
HS4Binding& HS4();

bool OpenHS4();
void CloseHS4();
bool SetupHS4();
int StateHS4();
bool ReadShot(TSchuss& shot);
