/*
 * Drives the oscilloscope through HS4Driver in a fixed order. OpenHS4 loads the library,
 * initialises the instrument and only then binds the remaining entry points. SetupHS4 derives
 * sample count, pre-trigger samples and record length, then arms the scope. StateHS4 and ReadShot
 * poll it, and ReadShot copies the three channels into the raw buffers for the shared evaluation.
 * The flag m_recordTaken links these steps: ReadShot sets it, and setup and CloseHS4 clear it.
 * Exceptions from the driver are caught in each public method and become a false or 0 result, or
 * are ignored by CloseHS4.
 */
#include "instruments/hs4_binding.h"

#include "base/platform.h"
#include "base/text_utils.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "framelib/frame_hooks.h"
#include "instruments/instrument_hooks.h"
#include "instruments/shot_record.h"
#include "instruments/waveform_evaluation.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

HS4Binding::HS4Binding(DriverLoader loader)
    : m_loader(std::move(loader)),
      m_reportError(reportInstrumentError),
      m_reportInfo(reportInstrumentInfo) {
  // Each buffer is sized once to RawBufferCapacity samples, so ADC_GetDataCh writes into existing
  // storage; a record longer than that is never read.
  for (auto& buffer : m_raw) {
    buffer.assign(RawBufferCapacity, 0);
  }
}

HS4Binding::~HS4Binding() = default;

void HS4Binding::setReporters(ErrorReporter error, InfoReporter info) {
  m_reportError = std::move(error);
  m_reportInfo = std::move(info);
}

bool HS4Binding::OpenHS4() {
  // Cleared first, so a failed open leaves every operation except OpenHS4 returning early.
  m_present = false;
  try {
    const QString path = IniReadString(QStringLiteral("Programm"), QStringLiteral("Handyscope_dll"),
                                       DefaultScopeLibraryName());
    m_driver = m_loader(path);
    if (!m_driver) {
      m_reportError(path + FrameTranslate(QStringLiteral(" nicht gefunden")), true);
      return false;
    }
    const quint16 status = m_driver->InitInstrument(0);
    // Status 0 is success and status 1 gets a persistent message. Any other status only leaves
    // m_present false.
    if (status == 0) {
      m_present = true;
      m_driver->GetCalibrationDate(&CalibrationDate);
      m_driver->GetSerialNumber(&SerialNumber);
      m_driver->BindHS4();
    } else if (status == 1) {
      m_reportError(FrameTranslate(QStringLiteral("Kein HS4 gefunden.")), true);
    }
    if (m_present) {
      // The two lists are asked for because the instrument expects it; they are not used.
      std::array<quint8, 160> resolutions{};
      std::array<quint8, 160> sensitivities{};
      m_driver->SetInstrumentConfig(0);
      m_driver->SetMeasureMode(7);
      m_driver->GetAvailableResolutions(resolutions.data());
      m_driver->GetAvailableSensitivities(sensitivities.data());
      if (Env().DebugModus) {
        // The calibration date is printed low byte first, as day.month.year.
        m_reportInfo(FrameTranslate(QStringLiteral("HS4 sn: ")) + QString::number(SerialNumber) +
                     FrameTranslate(QStringLiteral(" Cal.date: ")) +
                     QString::number(CalibrationDate & 0xFFu) + QLatin1Char('.') +
                     QString::number((CalibrationDate >> 8) & 0xFFu) + QLatin1Char('.') +
                     QString::number(CalibrationDate >> 16));
      }
    }
  } catch (const std::exception&) {
    return false;
  }
  return m_present;
}

void HS4Binding::CloseHS4() {
  if (!m_present) {
    return;
  }
  try {
    m_driver->ADC_Abort();
  } catch (const std::exception&) {
    // The program is ending; there is nothing left to stop.
  }
  m_recordTaken = false;
}

bool HS4Binding::SetupHS4() {
  if (!m_present) {
    return false;
  }
  try {
    return setup();
  } catch (const std::exception&) {
    return false;
  }
}

bool HS4Binding::setup() {
  HS4Driver& d = *m_driver;
  // Aborts before reprogramming and clears m_recordTaken, so the next ready record counts as new.
  d.ADC_Abort();
  m_recordTaken = false;
  d.SetTriggerSource(Settings.Triggersource);
  d.SetTriggerMode(Settings.TriggerMode);
  // Channel numbers run from 1 to 3; Channels is indexed by ch - 1.
  for (quint8 ch = 1; ch <= kScopeChannels; ++ch) {
    d.SetAutoRanging(ch, 0);
  }
  for (quint8 ch = 1; ch <= kScopeChannels; ++ch) {
    d.SetCoupling(ch, Channels[ch - 1].Coupling);
  }
  for (quint8 ch = 1; ch <= kScopeChannels; ++ch) {
    d.SetSensitivity(ch, &Channels[ch - 1].Sensitivity);
  }
  for (quint8 ch = 1; ch <= kScopeChannels; ++ch) {
    d.SetDcLevel(ch, static_cast<double>(Channels[ch - 1].DcLevel));
  }
  const quint32 maxRate = d.GetMaxSampleFrequency();
  if (Settings.Samplerate_Hz > maxRate) {
    Settings.Samplerate_Hz = maxRate;
  }
  // The rate goes to the driver by pointer and is then read back, so Settings holds the rate the
  // scope reports rather than the one asked for.
  d.SetSampleFrequency(&Settings.Samplerate_Hz);
  Settings.Samplerate_Hz = d.GetSampleFrequency();
  if (Settings.Samplerate_Hz == 0) {
    // No time base: no sample period and no record to ask for.
    return false;
  }

  // The sample period is in ns. With the defaults, 50 MHz gives 20 ns, and 10,000,000 ns / 20 =
  // 500,000 samples, capped to 250,000.
  const double period = 1e9 / Settings.Samplerate_Hz;
  SampleCount = static_cast<qint32>(std::min<long long>(
      RoundHalfEven(static_cast<double>(Settings.SampleTime_ns) / period), MaxSampleCount));
  const long long product = static_cast<long long>(SampleCount) * Settings.TriggerOffset;
  // The record is SampleCount + 2 x PreSamples long; whatever TriggerOffset the configuration
  // holds, it stays within the raw buffers.
  const long long maxPreSamples = (RawBufferCapacity - SampleCount) / 2;
  // With TriggerOffset 10, PreSamples = 250,000 × 10 / 100 = 25,000. The cap is (524,290 −
  // 250,000) / 2 = 137,145. The record length is then 300,000 and the post samples 275,000.
  PreSamples = static_cast<qint32>(
      std::clamp<long long>(RoundHalfEven(static_cast<double>(product) / 100), 0, maxPreSamples));

  // Post samples are zeroed before the record length changes and set after it, so they never
  // exceed the record length in between.
  d.SetPostSamples(0);
  d.SetRecordLength(static_cast<quint32>(SampleCount + 2 * PreSamples));
  d.SetPostSamples(static_cast<quint32>(SampleCount + PreSamples));
  // The reported length is capped at the qint32 maximum, so a huge value still compares above
  // RawBufferCapacity instead of turning negative.
  RecordLength = static_cast<qint32>(
      std::min<quint32>(d.GetRecordLength(), std::numeric_limits<qint32>::max()));
  d.SetResolution(Settings.ADCResolution);
  // The resolution the scope accepted is read back into Settings.
  d.GetResolution(&Settings.ADCResolution);
  if (RecordLength > RawBufferCapacity) {
    // The scope would write more samples than a buffer holds: never armed, never read.
    return false;
  }
  return d.ADC_Start() == 0;
}

int HS4Binding::StateHS4() {
  if (!m_present) {
    return 0;
  }
  try {
    // An ADC_Running result other than 1 counts as idle. While the scope is running, ADC_Ready
    // decides between waiting (2) and ready (3).
    if (m_recordTaken || m_driver->ADC_Running() != 1) {
      return 1;
    }
    return m_driver->ADC_Ready() != 1 ? 2 : 3;
  } catch (const std::exception&) {
    return 0;
  }
}

bool HS4Binding::ReadShot(TSchuss& shot) {
  if (!m_present) {
    m_reportError(FrameTranslate(QStringLiteral("Handyscope nicht gefunden")), false);
    return false;
  }
  // Oversampling is the length of a moving average, so 0 is raised to 1 before any evaluation.
  if (Settings.Oversampling == 0) {
    Settings.Oversampling = 1;
  }
  try {
    if (m_recordTaken || m_driver->ADC_Running() != 1 || m_driver->ADC_Ready() != 1) {
      return false;
    }
    // setup stores RecordLength even when it rejects it as too long, so the length is checked
    // again before the buffers are filled.
    if (RecordLength > RawBufferCapacity) {
      return false;
    }
    for (quint16 ch = 1; ch <= kScopeChannels; ++ch) {
      m_driver->ADC_GetDataCh(ch, m_raw[ch - 1].data());
    }
    // Set before evaluation, so a record that evaluates to false is still never read a second
    // time.
    m_recordTaken = true;
    return EvaluateShot(shot);
  } catch (const std::exception&) {
    return false;
  }
}

bool HS4Binding::EvaluateShot(TSchuss& shot) const {
  EvaluationInput input;
  // Only pointers to the buffers are passed, so the evaluation reads the samples in place.
  // Channels and the window ends are assigned into the input.
  input.raw = {m_raw[0].data(), m_raw[1].data(), m_raw[2].data()};
  input.RecordLength = RecordLength;
  input.PreSamples = PreSamples;
  input.Samplerate_Hz = Settings.Samplerate_Hz;
  input.Oversampling = Settings.Oversampling;
  input.channels = Channels;
  input.WindowStart = WindowStart;
  input.WindowEnd = WindowEnd;
  // The qualified name calls the free evaluation function, not this member.
  return ::EvaluateShot(input, shot);
}

void HS4Binding::SetMeasuringWindow(qint32 pulseDurationUs) {
  // MeasuringWindowFor places the window; this method only keeps its two ends for the next
  // evaluation.
  const MeasuringWindow window = MeasuringWindowFor(pulseDurationUs, Settings.Messpunkt_Offset);
  WindowStart = window.WindowStart;
  WindowEnd = window.WindowEnd;
}

HS4Binding& HS4() {
  // A function-local static, created on first use with the default loader.
  static HS4Binding binding;
  return binding;
}

// The free functions forward every call to that single binding.
bool OpenHS4() {
  return HS4().OpenHS4();
}
void CloseHS4() {
  HS4().CloseHS4();
}
bool SetupHS4() {
  return HS4().SetupHS4();
}
int StateHS4() {
  return HS4().StateHS4();
}
bool ReadShot(TSchuss& shot) {
  return HS4().ReadShot(shot);
}
