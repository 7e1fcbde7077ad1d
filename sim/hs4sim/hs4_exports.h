#pragma once

// The entry points of the oscilloscope driver library, as the program binds them by name.
// Channels are 1 (device voltage), 2 (load current) and 3 (gate voltage). Status results:
// kHs4Ok on success; the others are below. The entry points in the second block are present so
// that every name resolves, but do nothing: they return kHs4NotSupported and write nothing.

#include <cstdint>

#define HS4SIM_EXPORT extern "C" __attribute__((visibility("default")))

inline constexpr std::uint16_t kHs4Ok = 0;
inline constexpr std::uint16_t kHs4NoInstrument = 1;       // no bench reachable
inline constexpr std::uint16_t kHs4InvalidArgument = 2;    // bad channel or null pointer
inline constexpr std::uint16_t kHs4NotReady = 3;           // no complete record to read
inline constexpr std::uint16_t kHs4NotSupported = 0xFFFF;  // entry point without function

HS4SIM_EXPORT std::uint16_t InitInstrument(std::uint16_t address);
HS4SIM_EXPORT std::uint16_t GetCalibrationDate(std::uint32_t* date);
HS4SIM_EXPORT std::uint16_t GetSerialNumber(std::uint32_t* serial);
HS4SIM_EXPORT std::uint16_t SetInstrumentConfig(std::uint16_t config);
HS4SIM_EXPORT std::uint16_t SetMeasureMode(std::uint8_t mode);
HS4SIM_EXPORT std::uint16_t GetAvailableResolutions(void* buffer160);
HS4SIM_EXPORT std::uint16_t GetAvailableSensitivities(void* buffer160);
HS4SIM_EXPORT std::uint16_t ADC_Abort(void);
HS4SIM_EXPORT std::uint16_t SetTriggerSource(std::uint8_t source);
HS4SIM_EXPORT std::uint16_t SetTriggerMode(std::uint8_t mode);
HS4SIM_EXPORT std::uint16_t SetAutoRanging(std::uint8_t channel, std::uint8_t on);
HS4SIM_EXPORT std::uint16_t SetCoupling(std::uint8_t channel, std::uint8_t coupling);
HS4SIM_EXPORT std::uint16_t SetSensitivity(std::uint8_t channel, double* sensitivity);
HS4SIM_EXPORT std::uint16_t SetDcLevel(std::uint8_t channel, double level);
HS4SIM_EXPORT std::uint32_t GetMaxSampleFrequency(void);
HS4SIM_EXPORT std::uint16_t SetSampleFrequency(std::uint32_t* frequency);
HS4SIM_EXPORT std::uint32_t GetSampleFrequency(void);
HS4SIM_EXPORT std::uint16_t SetPostSamples(std::uint32_t count);
HS4SIM_EXPORT std::uint16_t SetRecordLength(std::uint32_t count);
HS4SIM_EXPORT std::uint32_t GetRecordLength(void);
HS4SIM_EXPORT std::uint16_t SetResolution(std::uint8_t bits);
HS4SIM_EXPORT std::uint16_t GetResolution(std::uint8_t* bits);
HS4SIM_EXPORT std::uint16_t ADC_Start(void);
HS4SIM_EXPORT std::uint16_t ADC_Running(void);
HS4SIM_EXPORT std::uint16_t ADC_Ready(void);
HS4SIM_EXPORT std::uint16_t ADC_GetDataCh(std::uint16_t channel, std::uint16_t* buffer);

// Present, without function.
HS4SIM_EXPORT std::uint16_t ExitInstrument(void);
HS4SIM_EXPORT std::uint16_t GetNrChannels(std::uint16_t* channels);
HS4SIM_EXPORT std::uint16_t GetMaxSampleFrequencyF(double* frequency);
HS4SIM_EXPORT std::uint16_t GetMaxRecordLength(std::uint32_t* length);
HS4SIM_EXPORT std::uint16_t GetDCLevelStatus(std::uint16_t* status);
HS4SIM_EXPORT std::uint16_t ADC_ForceTrig(void);
HS4SIM_EXPORT std::uint16_t ADC_Triggered(void);
HS4SIM_EXPORT std::uint16_t ADC_GetDataVoltCh(std::uint16_t channel, double* buffer);
HS4SIM_EXPORT std::uint16_t GetDigitalInputValues(std::uint16_t* values);
HS4SIM_EXPORT std::uint16_t GetOneDigitalValue(std::uint16_t input, std::uint16_t* value);
HS4SIM_EXPORT std::uint16_t SetDataReadyCallback(void (*callback)(void));
HS4SIM_EXPORT std::uint16_t SetDataReadyEvent(void* event);
HS4SIM_EXPORT std::uint16_t SetTransferMode(std::uint16_t mode);
HS4SIM_EXPORT std::uint16_t GetTransferMode(std::uint16_t* mode);
HS4SIM_EXPORT std::uint16_t GetInstrumentConfig(std::uint16_t* config);
HS4SIM_EXPORT std::uint16_t GetMeasureMode(std::uint8_t* mode);
HS4SIM_EXPORT std::uint16_t GetPostSamples(std::uint32_t* count);
HS4SIM_EXPORT std::uint16_t GetSampleFrequencyF(double* frequency);
HS4SIM_EXPORT std::uint16_t SetSampleFrequencyF(double* frequency);
HS4SIM_EXPORT std::uint16_t GetExternalClock(std::uint16_t* external);
HS4SIM_EXPORT std::uint16_t SetExternalClock(std::uint16_t external);
HS4SIM_EXPORT std::uint16_t GetSensitivity(std::uint8_t channel, double* sensitivity);
HS4SIM_EXPORT std::uint16_t GetAutoRanging(std::uint8_t channel, std::uint8_t* on);
HS4SIM_EXPORT std::uint16_t GetCoupling(std::uint8_t channel, std::uint8_t* coupling);
HS4SIM_EXPORT std::uint16_t GetDcLevel(std::uint8_t channel, double* level);
HS4SIM_EXPORT std::uint16_t GetTriggerSource(std::uint8_t* source);
HS4SIM_EXPORT std::uint16_t GetTriggerMode(std::uint8_t* mode);
HS4SIM_EXPORT std::uint16_t GetTriggerModeCh(std::uint8_t channel, std::uint8_t* mode);
HS4SIM_EXPORT std::uint16_t SetTriggerModeCh(std::uint8_t channel, std::uint8_t mode);
HS4SIM_EXPORT std::uint16_t GetTriggerLevel(std::uint8_t channel, double* level);
HS4SIM_EXPORT std::uint16_t SetTriggerLevel(std::uint8_t channel, double level);
HS4SIM_EXPORT std::uint16_t GetTriggerHys(std::uint8_t channel, double* hysteresis);
HS4SIM_EXPORT std::uint16_t SetTriggerHys(std::uint8_t channel, double hysteresis);
HS4SIM_EXPORT std::uint16_t StartMeasurement(void);
HS4SIM_EXPORT std::uint16_t GetMeasurement(double* values);
HS4SIM_EXPORT std::uint16_t GetMeasurementRaw(std::uint16_t* values);
HS4SIM_EXPORT std::uint16_t GetOneMeasurement(double* value);
HS4SIM_EXPORT std::uint16_t GetOneMeasurementRaw(std::uint16_t* value);
HS4SIM_EXPORT std::uint16_t GetOneMeasurementRawCh(std::uint16_t channel, std::uint16_t* value);
HS4SIM_EXPORT std::uint16_t ADC_GetData(std::uint16_t* channel1, std::uint16_t* channel2);
HS4SIM_EXPORT std::uint16_t ADC_GetDataVolt(double* channel1, double* channel2);
HS4SIM_EXPORT std::uint16_t GetTriggerTimeOut(std::uint32_t* timeout);
HS4SIM_EXPORT std::uint16_t SetTriggerTimeOut(std::uint32_t timeout);
