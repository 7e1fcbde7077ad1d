#pragma once

#include "instruments/hs4_entry_points.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <stdexcept>

// The oscilloscope's driver library: the entry points the program calls, behind an interface so
// that the binding can be exercised with a stand-in. Channels are numbered 1 to 3.

// A driver call that cannot be made (its entry point is missing from the library).
class HS4Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HS4Driver {
 public:
  virtual ~HS4Driver() = default;

  virtual quint16 InitInstrument(quint16 address) = 0;
  virtual quint16 GetCalibrationDate(quint32* date) = 0;
  virtual quint16 GetSerialNumber(quint32* serial) = 0;
  // Resolves every entry point of the library by name, in the order of HS4EntryPointNames.
  virtual void BindHS4() = 0;

  virtual quint16 SetInstrumentConfig(quint16 config) = 0;
  virtual quint16 SetMeasureMode(quint8 mode) = 0;
  virtual quint16 GetAvailableResolutions(void* buffer160) = 0;
  virtual quint16 GetAvailableSensitivities(void* buffer160) = 0;
  virtual quint16 ADC_Abort() = 0;
  virtual quint16 SetTriggerSource(quint8 source) = 0;
  virtual quint16 SetTriggerMode(quint8 mode) = 0;
  virtual quint16 SetAutoRanging(quint8 channel, quint8 on) = 0;
  virtual quint16 SetCoupling(quint8 channel, quint8 coupling) = 0;
  virtual quint16 SetSensitivity(quint8 channel, double* sensitivity) = 0;
  virtual quint16 SetDcLevel(quint8 channel, double level) = 0;
  virtual quint32 GetMaxSampleFrequency() = 0;
  virtual quint16 SetSampleFrequency(quint32* frequency) = 0;
  virtual quint32 GetSampleFrequency() = 0;
  virtual quint16 SetPostSamples(quint32 count) = 0;
  virtual quint16 SetRecordLength(quint32 count) = 0;
  virtual quint32 GetRecordLength() = 0;
  virtual quint16 SetResolution(quint8 bits) = 0;
  virtual quint16 GetResolution(quint8* bits) = 0;
  virtual quint16 ADC_Start() = 0;
  virtual quint16 ADC_Running() = 0;
  virtual quint16 ADC_Ready() = 0;
  // Writes the record length in force of samples into buffer, sample 0 first.
  virtual quint16 ADC_GetDataCh(quint16 channel, quint16* buffer) = 0;
};

// Loads the driver library from path (a file name searched the usual way, or a full path).
// Nothing when it cannot be loaded. The library stays loaded until the process ends.
std::unique_ptr<HS4Driver> LoadHS4Library(const QString& path);
