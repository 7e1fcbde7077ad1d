#pragma once

// The entry points of the oscilloscope's driver library with their C signatures, in the order
// the program binds them. This list is the library's interface: the program's binding, the
// virtual bench's library (its declarations and its export map) and that library's tests all
// take the entry points from here, so none of them can miss or misspell one. Plain C++ without
// Qt: the virtual bench includes this header and nothing else of the program.
//
// HS4_ENTRY_POINTS(ENTRY) expands the macro ENTRY once per entry point, with the entry point's
// name, result type and parenthesised parameter list. The build reads the names from the lines
// below for the bench library's export map: keep one entry point per line.
// Status results are 16-bit: 0 means success. Channels are numbered 1 to 3. Most entry points
// are bound and never called; the program calls the ones HS4Driver declares.

#include <array>
#include <cstdint>

// clang-format off
#define HS4_ENTRY_POINTS(ENTRY) \
  ENTRY(InitInstrument, std::uint16_t, (std::uint16_t address)) \
  ENTRY(ExitInstrument, std::uint16_t, ()) \
  ENTRY(GetCalibrationDate, std::uint16_t, (std::uint32_t* date)) \
  ENTRY(GetSerialNumber, std::uint16_t, (std::uint32_t* serial)) \
  ENTRY(GetAvailableSensitivities, std::uint16_t, (void* buffer160)) \
  ENTRY(GetAvailableResolutions, std::uint16_t, (void* buffer160)) \
  ENTRY(GetNrChannels, std::uint16_t, (std::uint16_t* channels)) \
  ENTRY(GetMaxSampleFrequencyF, std::uint16_t, (double* frequency)) \
  ENTRY(GetMaxRecordLength, std::uint16_t, (std::uint32_t* length)) \
  ENTRY(GetDCLevelStatus, std::uint16_t, (std::uint16_t* status)) \
  ENTRY(ADC_Start, std::uint16_t, ()) \
  ENTRY(ADC_Running, std::uint16_t, ()) \
  ENTRY(ADC_Abort, std::uint16_t, ()) \
  ENTRY(ADC_ForceTrig, std::uint16_t, ()) \
  ENTRY(ADC_Triggered, std::uint16_t, ()) \
  ENTRY(ADC_Ready, std::uint16_t, ()) \
  ENTRY(ADC_GetDataCh, std::uint16_t, (std::uint16_t channel, std::uint16_t* buffer)) \
  ENTRY(ADC_GetDataVoltCh, std::uint16_t, (std::uint16_t channel, double* buffer)) \
  ENTRY(GetDigitalInputValues, std::uint16_t, (std::uint16_t* values)) \
  ENTRY(GetOneDigitalValue, std::uint16_t, (std::uint16_t input, std::uint16_t* value)) \
  ENTRY(SetDataReadyCallback, std::uint16_t, (void (*callback)(void))) \
  ENTRY(SetDataReadyEvent, std::uint16_t, (void* event)) \
  ENTRY(SetTransferMode, std::uint16_t, (std::uint16_t mode)) \
  ENTRY(GetTransferMode, std::uint16_t, (std::uint16_t* mode)) \
  ENTRY(SetResolution, std::uint16_t, (std::uint8_t bits)) \
  ENTRY(GetResolution, std::uint16_t, (std::uint8_t* bits)) \
  ENTRY(SetInstrumentConfig, std::uint16_t, (std::uint16_t config)) \
  ENTRY(GetInstrumentConfig, std::uint16_t, (std::uint16_t* config)) \
  ENTRY(GetMeasureMode, std::uint16_t, (std::uint8_t* mode)) \
  ENTRY(SetMeasureMode, std::uint16_t, (std::uint8_t mode)) \
  ENTRY(GetRecordLength, std::uint32_t, ()) \
  ENTRY(SetRecordLength, std::uint16_t, (std::uint32_t count)) \
  ENTRY(GetPostSamples, std::uint16_t, (std::uint32_t* count)) \
  ENTRY(SetPostSamples, std::uint16_t, (std::uint32_t count)) \
  ENTRY(GetSampleFrequencyF, std::uint16_t, (double* frequency)) \
  ENTRY(SetSampleFrequencyF, std::uint16_t, (double* frequency)) \
  ENTRY(GetExternalClock, std::uint16_t, (std::uint16_t* external)) \
  ENTRY(SetExternalClock, std::uint16_t, (std::uint16_t external)) \
  ENTRY(GetSensitivity, std::uint16_t, (std::uint8_t channel, double* sensitivity)) \
  ENTRY(SetSensitivity, std::uint16_t, (std::uint8_t channel, double* sensitivity)) \
  ENTRY(GetAutoRanging, std::uint16_t, (std::uint8_t channel, std::uint8_t* on)) \
  ENTRY(SetAutoRanging, std::uint16_t, (std::uint8_t channel, std::uint8_t on)) \
  ENTRY(GetCoupling, std::uint16_t, (std::uint8_t channel, std::uint8_t* coupling)) \
  ENTRY(SetCoupling, std::uint16_t, (std::uint8_t channel, std::uint8_t coupling)) \
  ENTRY(GetDcLevel, std::uint16_t, (std::uint8_t channel, double* level)) \
  ENTRY(SetDcLevel, std::uint16_t, (std::uint8_t channel, double level)) \
  ENTRY(GetTriggerSource, std::uint16_t, (std::uint8_t* source)) \
  ENTRY(SetTriggerSource, std::uint16_t, (std::uint8_t source)) \
  ENTRY(GetTriggerMode, std::uint16_t, (std::uint8_t* mode)) \
  ENTRY(SetTriggerMode, std::uint16_t, (std::uint8_t mode)) \
  ENTRY(GetTriggerModeCh, std::uint16_t, (std::uint8_t channel, std::uint8_t* mode)) \
  ENTRY(SetTriggerModeCh, std::uint16_t, (std::uint8_t channel, std::uint8_t mode)) \
  ENTRY(GetTriggerLevel, std::uint16_t, (std::uint8_t channel, double* level)) \
  ENTRY(SetTriggerLevel, std::uint16_t, (std::uint8_t channel, double level)) \
  ENTRY(GetTriggerHys, std::uint16_t, (std::uint8_t channel, double* hysteresis)) \
  ENTRY(SetTriggerHys, std::uint16_t, (std::uint8_t channel, double hysteresis)) \
  ENTRY(GetMaxSampleFrequency, std::uint32_t, ()) \
  ENTRY(StartMeasurement, std::uint16_t, ()) \
  ENTRY(GetMeasurement, std::uint16_t, (double* values)) \
  ENTRY(GetMeasurementRaw, std::uint16_t, (std::uint16_t* values)) \
  ENTRY(GetOneMeasurement, std::uint16_t, (double* value)) \
  ENTRY(GetOneMeasurementRaw, std::uint16_t, (std::uint16_t* value)) \
  ENTRY(GetOneMeasurementRawCh, std::uint16_t, (std::uint16_t channel, std::uint16_t* value)) \
  ENTRY(ADC_GetData, std::uint16_t, (std::uint16_t* channel1, std::uint16_t* channel2)) \
  ENTRY(ADC_GetDataVolt, std::uint16_t, (double* channel1, double* channel2)) \
  ENTRY(GetSampleFrequency, std::uint32_t, ()) \
  ENTRY(SetSampleFrequency, std::uint16_t, (std::uint32_t* frequency)) \
  ENTRY(GetTriggerTimeOut, std::uint16_t, (std::uint32_t* timeout)) \
  ENTRY(SetTriggerTimeOut, std::uint16_t, (std::uint32_t timeout))
// clang-format on

// The names in binding order.
inline constexpr std::array HS4EntryPointNames = {
#define KT480_HS4_NAME(name, result, parameters) #name,
    HS4_ENTRY_POINTS(KT480_HS4_NAME)
#undef KT480_HS4_NAME
};
