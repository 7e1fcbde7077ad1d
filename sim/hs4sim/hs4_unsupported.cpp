// Entry points that exist so that every name resolves; they do nothing and write nothing.
#include "hs4sim/hs4_exports.h"

// Only returns kHs4NotSupported and changes no state, so it has no effect on the simulated bench
// whether it is called before or after any other entry point.
std::uint16_t ExitInstrument(void) {
  return kHs4NotSupported;
}
// The output pointer is unnamed and is neither read nor written, so a null pointer is accepted and
// the caller's variable keeps its old value; callers must check the status before using that
// value.
std::uint16_t GetNrChannels(std::uint16_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetMaxSampleFrequencyF(double*) {
  return kHs4NotSupported;
}
std::uint16_t GetMaxRecordLength(std::uint32_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetDCLevelStatus(std::uint16_t*) {
  return kHs4NotSupported;
}
std::uint16_t ADC_ForceTrig(void) {
  return kHs4NotSupported;
}
std::uint16_t ADC_Triggered(void) {
  return kHs4NotSupported;
}
// Neither the channel nor the pointer is checked, so channel 0 or 4 also gets kHs4NotSupported
// rather than kHs4InvalidArgument.
std::uint16_t ADC_GetDataVoltCh(std::uint16_t, double*) {
  return kHs4NotSupported;
}
std::uint16_t GetDigitalInputValues(std::uint16_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetOneDigitalValue(std::uint16_t, std::uint16_t*) {
  return kHs4NotSupported;
}
// The callback is not stored, so this entry point never arranges for it to be called.
std::uint16_t SetDataReadyCallback(void (*)(void)) {
  return kHs4NotSupported;
}
// The handle is not stored, so nothing is ever signalled through it.
std::uint16_t SetDataReadyEvent(void*) {
  return kHs4NotSupported;
}
std::uint16_t SetTransferMode(std::uint16_t) {
  return kHs4NotSupported;
}
std::uint16_t GetTransferMode(std::uint16_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetInstrumentConfig(std::uint16_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetMeasureMode(std::uint8_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetPostSamples(std::uint32_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetSampleFrequencyF(double*) {
  return kHs4NotSupported;
}
// The requested rate is neither rounded to an offered rate nor written back through the pointer,
// so the caller's value stays as the caller set it.
std::uint16_t SetSampleFrequencyF(double*) {
  return kHs4NotSupported;
}
std::uint16_t GetExternalClock(std::uint16_t*) {
  return kHs4NotSupported;
}
std::uint16_t SetExternalClock(std::uint16_t) {
  return kHs4NotSupported;
}
std::uint16_t GetSensitivity(std::uint8_t, double*) {
  return kHs4NotSupported;
}
std::uint16_t GetAutoRanging(std::uint8_t, std::uint8_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetCoupling(std::uint8_t, std::uint8_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetDcLevel(std::uint8_t, double*) {
  return kHs4NotSupported;
}
std::uint16_t GetTriggerSource(std::uint8_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetTriggerMode(std::uint8_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetTriggerModeCh(std::uint8_t, std::uint8_t*) {
  return kHs4NotSupported;
}
std::uint16_t SetTriggerModeCh(std::uint8_t, std::uint8_t) {
  return kHs4NotSupported;
}
std::uint16_t GetTriggerLevel(std::uint8_t, double*) {
  return kHs4NotSupported;
}
std::uint16_t SetTriggerLevel(std::uint8_t, double) {
  return kHs4NotSupported;
}
std::uint16_t GetTriggerHys(std::uint8_t, double*) {
  return kHs4NotSupported;
}
std::uint16_t SetTriggerHys(std::uint8_t, double) {
  return kHs4NotSupported;
}
// Starts no acquisition and prepares no record.
std::uint16_t StartMeasurement(void) {
  return kHs4NotSupported;
}
std::uint16_t GetMeasurement(double*) {
  return kHs4NotSupported;
}
std::uint16_t GetMeasurementRaw(std::uint16_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetOneMeasurement(double*) {
  return kHs4NotSupported;
}
std::uint16_t GetOneMeasurementRaw(std::uint16_t*) {
  return kHs4NotSupported;
}
std::uint16_t GetOneMeasurementRawCh(std::uint16_t, std::uint16_t*) {
  return kHs4NotSupported;
}
// Both buffers are left unwritten. kHs4NotSupported is 0xFFFF, so it cannot be mistaken for kHs4Ok
// or for the codes 1 to 3.
std::uint16_t ADC_GetData(std::uint16_t*, std::uint16_t*) {
  return kHs4NotSupported;
}
std::uint16_t ADC_GetDataVolt(double*, double*) {
  return kHs4NotSupported;
}
std::uint16_t GetTriggerTimeOut(std::uint32_t*) {
  return kHs4NotSupported;
}
// The timeout is discarded, and GetTriggerTimeOut also returns kHs4NotSupported, so the value
// cannot be read back.
std::uint16_t SetTriggerTimeOut(std::uint32_t) {
  return kHs4NotSupported;
}
