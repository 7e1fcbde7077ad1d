#include "instruments/hs4_driver.h"

#include <QLibrary>

#include <string>
#include <string_view>
#include <utility>

namespace {

// Position of an entry point in the binding table; a name missing from the table does not
// compile.
consteval int entry(std::string_view name) {
  for (std::size_t i = 0; i < HS4EntryPointNames.size(); ++i) {
    if (name == HS4EntryPointNames[i]) {
      return static_cast<int>(i);
    }
  }
  throw "unknown entry point";
}

// The driver library loaded at run time. InitInstrument, GetCalibrationDate and GetSerialNumber
// are resolved when they are called (the instrument is initialised before the library is bound);
// every other call goes through the table that BindHS4 fills.
class HS4Library final : public HS4Driver {
 public:
  explicit HS4Library(std::unique_ptr<QLibrary> library) : m_library(std::move(library)) {}

  quint16 InitInstrument(quint16 address) override {
    return resolveNow<quint16 (*)(quint16)>(entry("InitInstrument"))(address);
  }
  quint16 GetCalibrationDate(quint32* date) override {
    return resolveNow<quint16 (*)(quint32*)>(entry("GetCalibrationDate"))(date);
  }
  quint16 GetSerialNumber(quint32* serial) override {
    return resolveNow<quint16 (*)(quint32*)>(entry("GetSerialNumber"))(serial);
  }
  void BindHS4() override {
    for (std::size_t i = 0; i < HS4EntryPointNames.size(); ++i) {
      m_entries[i] = m_library->resolve(HS4EntryPointNames[i]);
    }
  }

  quint16 SetInstrumentConfig(quint16 config) override {
    return bound<quint16 (*)(quint16)>(entry("SetInstrumentConfig"))(config);
  }
  quint16 SetMeasureMode(quint8 mode) override {
    return bound<quint16 (*)(quint8)>(entry("SetMeasureMode"))(mode);
  }
  quint16 GetAvailableResolutions(void* buffer160) override {
    return bound<quint16 (*)(void*)>(entry("GetAvailableResolutions"))(buffer160);
  }
  quint16 GetAvailableSensitivities(void* buffer160) override {
    return bound<quint16 (*)(void*)>(entry("GetAvailableSensitivities"))(buffer160);
  }
  quint16 ADC_Abort() override { return bound<quint16 (*)()>(entry("ADC_Abort"))(); }
  quint16 SetTriggerSource(quint8 source) override {
    return bound<quint16 (*)(quint8)>(entry("SetTriggerSource"))(source);
  }
  quint16 SetTriggerMode(quint8 mode) override {
    return bound<quint16 (*)(quint8)>(entry("SetTriggerMode"))(mode);
  }
  quint16 SetAutoRanging(quint8 channel, quint8 on) override {
    return bound<quint16 (*)(quint8, quint8)>(entry("SetAutoRanging"))(channel, on);
  }
  quint16 SetCoupling(quint8 channel, quint8 coupling) override {
    return bound<quint16 (*)(quint8, quint8)>(entry("SetCoupling"))(channel, coupling);
  }
  quint16 SetSensitivity(quint8 channel, double* sensitivity) override {
    return bound<quint16 (*)(quint8, double*)>(entry("SetSensitivity"))(channel, sensitivity);
  }
  quint16 SetDcLevel(quint8 channel, double level) override {
    return bound<quint16 (*)(quint8, double)>(entry("SetDcLevel"))(channel, level);
  }
  quint32 GetMaxSampleFrequency() override {
    return bound<quint32 (*)()>(entry("GetMaxSampleFrequency"))();
  }
  quint16 SetSampleFrequency(quint32* frequency) override {
    return bound<quint16 (*)(quint32*)>(entry("SetSampleFrequency"))(frequency);
  }
  quint32 GetSampleFrequency() override {
    return bound<quint32 (*)()>(entry("GetSampleFrequency"))();
  }
  quint16 SetPostSamples(quint32 count) override {
    return bound<quint16 (*)(quint32)>(entry("SetPostSamples"))(count);
  }
  quint16 SetRecordLength(quint32 count) override {
    return bound<quint16 (*)(quint32)>(entry("SetRecordLength"))(count);
  }
  quint32 GetRecordLength() override { return bound<quint32 (*)()>(entry("GetRecordLength"))(); }
  quint16 SetResolution(quint8 bits) override {
    return bound<quint16 (*)(quint8)>(entry("SetResolution"))(bits);
  }
  quint16 GetResolution(quint8* bits) override {
    return bound<quint16 (*)(quint8*)>(entry("GetResolution"))(bits);
  }
  quint16 ADC_Start() override { return bound<quint16 (*)()>(entry("ADC_Start"))(); }
  quint16 ADC_Running() override { return bound<quint16 (*)()>(entry("ADC_Running"))(); }
  quint16 ADC_Ready() override { return bound<quint16 (*)()>(entry("ADC_Ready"))(); }
  quint16 ADC_GetDataCh(quint16 channel, quint16* buffer) override {
    return bound<quint16 (*)(quint16, quint16*)>(entry("ADC_GetDataCh"))(channel, buffer);
  }

 private:
  template <typename Fn>
  Fn resolveNow(int index) {
    m_entries[index] = m_library->resolve(HS4EntryPointNames[index]);
    return bound<Fn>(index);
  }

  template <typename Fn>
  Fn bound(int index) const {
    const QFunctionPointer address = m_entries[index];
    if (address == nullptr) {
      throw HS4Error(std::string("entry point missing: ") + HS4EntryPointNames[index]);
    }
    return reinterpret_cast<Fn>(address);
  }

  std::unique_ptr<QLibrary> m_library;
  std::array<QFunctionPointer, HS4EntryPointNames.size()> m_entries{};
};

}  // namespace

std::unique_ptr<HS4Driver> LoadHS4Library(const QString& path) {
  auto library = std::make_unique<QLibrary>(path);
  if (!library->load()) {
    return nullptr;
  }
  return std::make_unique<HS4Library>(std::move(library));
}
