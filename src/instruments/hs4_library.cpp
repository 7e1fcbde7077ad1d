/*
 * Implements HS4Driver over a library loaded with QLibrary. The macro list is expanded into an
 * enum of table slots, into function-pointer types and, in the list's header, into the name array.
 * Because all three come from the same list, an entry's slot, type and name always match. Each
 * call takes its slot's address and casts it to the entry's type. A null address throws HS4Error,
 * which the binding's callers catch.
 */
#include "instruments/hs4_driver.h"

#include <QLibrary>

#include <string>
#include <utility>

namespace {

// Position of each entry point in the binding table.
enum class Entry : int {
// The expansion order is the same as in HS4EntryPointNames, so each enumerator's value is the
// index of its name.
#define KT480_HS4_ENUM(name, result, parameters) name,
  HS4_ENTRY_POINTS(KT480_HS4_ENUM)
#undef KT480_HS4_ENUM
};

// The function pointer type of each entry point.
namespace fn {
// For example, the InitInstrument line becomes: using InitInstrument =
// std::uint16_t(*)(std::uint16_t address);
#define KT480_HS4_TYPE(name, result, parameters) using name = result(*) parameters;
HS4_ENTRY_POINTS(KT480_HS4_TYPE)
#undef KT480_HS4_TYPE
}  // namespace fn

// The entry point `name` from the table, typed by its signature in the list.
#define KT480_BOUND(name) bound<fn::name>(Entry::name)

// The driver library loaded at run time. InitInstrument, GetCalibrationDate and GetSerialNumber
// are resolved when they are called (the instrument is initialised before the library is bound);
// every other call goes through the table that BindHS4 fills.
class HS4Library final : public HS4Driver {
 public:
  explicit HS4Library(std::unique_ptr<QLibrary> library) : m_library(std::move(library)) {}

  // This entry is resolved on every call, since BindHS4 has not yet run when OpenHS4 initialises
  // the instrument.
  quint16 InitInstrument(quint16 address) override {
    return resolveNow<fn::InitInstrument>(Entry::InitInstrument)(address);
  }
  quint16 GetCalibrationDate(quint32* date) override {
    return resolveNow<fn::GetCalibrationDate>(Entry::GetCalibrationDate)(date);
  }
  quint16 GetSerialNumber(quint32* serial) override {
    return resolveNow<fn::GetSerialNumber>(Entry::GetSerialNumber)(serial);
  }
  void BindHS4() override {
    // Resolves every name, including those never called, and overwrites the three resolved
    // earlier. A name the library lacks leaves its slot null, which throws only when its method is
    // called.
    for (std::size_t i = 0; i < HS4EntryPointNames.size(); ++i) {
      m_entries[i] = m_library->resolve(HS4EntryPointNames[i]);
    }
  }

  // Before BindHS4 runs, every slot except those resolved on demand is null, so these calls throw
  // HS4Error.
  quint16 SetInstrumentConfig(quint16 config) override {
    return KT480_BOUND(SetInstrumentConfig)(config);
  }
  quint16 SetMeasureMode(quint8 mode) override { return KT480_BOUND(SetMeasureMode)(mode); }
  quint16 GetAvailableResolutions(void* buffer160) override {
    return KT480_BOUND(GetAvailableResolutions)(buffer160);
  }
  quint16 GetAvailableSensitivities(void* buffer160) override {
    return KT480_BOUND(GetAvailableSensitivities)(buffer160);
  }
  quint16 ADC_Abort() override { return KT480_BOUND(ADC_Abort)(); }
  quint16 SetTriggerSource(quint8 source) override { return KT480_BOUND(SetTriggerSource)(source); }
  quint16 SetTriggerMode(quint8 mode) override { return KT480_BOUND(SetTriggerMode)(mode); }
  quint16 SetAutoRanging(quint8 channel, quint8 on) override {
    return KT480_BOUND(SetAutoRanging)(channel, on);
  }
  quint16 SetCoupling(quint8 channel, quint8 coupling) override {
    return KT480_BOUND(SetCoupling)(channel, coupling);
  }
  quint16 SetSensitivity(quint8 channel, double* sensitivity) override {
    return KT480_BOUND(SetSensitivity)(channel, sensitivity);
  }
  quint16 SetDcLevel(quint8 channel, double level) override {
    return KT480_BOUND(SetDcLevel)(channel, level);
  }
  quint32 GetMaxSampleFrequency() override { return KT480_BOUND(GetMaxSampleFrequency)(); }
  quint16 SetSampleFrequency(quint32* frequency) override {
    return KT480_BOUND(SetSampleFrequency)(frequency);
  }
  quint32 GetSampleFrequency() override { return KT480_BOUND(GetSampleFrequency)(); }
  quint16 SetPostSamples(quint32 count) override { return KT480_BOUND(SetPostSamples)(count); }
  quint16 SetRecordLength(quint32 count) override { return KT480_BOUND(SetRecordLength)(count); }
  quint32 GetRecordLength() override { return KT480_BOUND(GetRecordLength)(); }
  quint16 SetResolution(quint8 bits) override { return KT480_BOUND(SetResolution)(bits); }
  quint16 GetResolution(quint8* bits) override { return KT480_BOUND(GetResolution)(bits); }
  quint16 ADC_Start() override { return KT480_BOUND(ADC_Start)(); }
  quint16 ADC_Running() override { return KT480_BOUND(ADC_Running)(); }
  quint16 ADC_Ready() override { return KT480_BOUND(ADC_Ready)(); }
  quint16 ADC_GetDataCh(quint16 channel, quint16* buffer) override {
    return KT480_BOUND(ADC_GetDataCh)(channel, buffer);
  }

 private:
  static std::size_t slot(Entry entry) { return static_cast<std::size_t>(entry); }

  template <typename Fn>
  Fn resolveNow(Entry entry) {
    // Stores the address in the slot, so a later bound call for the same entry finds it. A null
    // result throws through bound.
    m_entries[slot(entry)] = m_library->resolve(HS4EntryPointNames[slot(entry)]);
    return bound<Fn>(entry);
  }

  template <typename Fn>
  Fn bound(Entry entry) const {
    const QFunctionPointer address = m_entries[slot(entry)];
    if (address == nullptr) {
      throw HS4Error(std::string("entry point missing: ") + HS4EntryPointNames[slot(entry)]);
    }
    // The cast gives the address the signature from the list; nothing here checks that signature
    // against the library.
    return reinterpret_cast<Fn>(address);
  }

  std::unique_ptr<QLibrary> m_library;
  // Value-initialised, so every slot starts null.
  std::array<QFunctionPointer, HS4EntryPointNames.size()> m_entries{};
};

#undef KT480_BOUND

}  // namespace

std::unique_ptr<HS4Driver> LoadHS4Library(const QString& path) {
  auto library = std::make_unique<QLibrary>(path);
  // A library that fails to load gives no driver, and OpenHS4 then reports the path as not found.
  if (!library->load()) {
    return nullptr;
  }
  // The driver takes ownership of the QLibrary object.
  return std::make_unique<HS4Library>(std::move(library));
}
