/*
 * Stands in for the HS4 library: RecordingDriver implements HS4Driver by appending each call as
 * text to a shared FakeScope and answering from that scope's fields. Tests set the answers before
 * a call and read the call list afterwards; the set-calls also store the rate, record length and
 * resolution that later get-calls and data reads return. A configured failing call name makes the
 * matching calls throw HS4Error after being logged.
 */
#pragma once

#include "instruments/hs4_driver.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>

// What the stand-in oscilloscope answers, and every call it received, as "Name(arguments)".
struct FakeScope {
  // Grows with every call; tests clear it to look only at later calls.
  QStringList calls;
  // Returned by InitInstrument; 0 means an instrument was found.
  quint16 initStatus = 0;
  // Packed as year, month and day, as the binding test builds it.
  quint32 calibrationDate = 0;
  quint32 serialNumber = 0;
  quint32 maxRate = 50000000;
  quint32 acceptedRate = 0;          // 0: the rate asked for
  quint32 reportedRecordLength = 0;  // 0: the length asked for
  quint8 resolutionInForce = 0;      // 0: the resolution asked for
  // Returned by ADC_Start.
  quint16 startStatus = 0;
  // Returned by ADC_Running and ADC_Ready; together they decide the binding's state.
  quint16 running = 0;
  quint16 ready = 0;
  quint16 sampleBase = 32768;  // sample j of channel c is sampleBase + 100 * c + j
  // Matched as a prefix, so a bare name fails every call of that name whatever its arguments.
  QString failingCall;         // this call raises HS4Error

  // Filled by the set-calls and returned by the matching get-calls and data reads.
  quint32 rate = 0;
  quint32 recordLength = 0;
  quint8 resolution = 0;
};

class RecordingDriver final : public HS4Driver {
 public:
  // Keeps a reference, so the scope must outlive the driver.
  explicit RecordingDriver(FakeScope& scope) : m_scope(scope) {}

  quint16 InitInstrument(quint16 address) override {
    call(QStringLiteral("InitInstrument(%1)").arg(address));
    // The status comes from the scope, not from call, which only ever returns 0.
    return m_scope.initStatus;
  }
  quint16 GetCalibrationDate(quint32* date) override {
    call(QStringLiteral("GetCalibrationDate"));
    *date = m_scope.calibrationDate;
    return 0;
  }
  quint16 GetSerialNumber(quint32* serial) override {
    call(QStringLiteral("GetSerialNumber"));
    *serial = m_scope.serialNumber;
    return 0;
  }
  void BindHS4() override { call(QStringLiteral("BindHS4")); }
  quint16 SetInstrumentConfig(quint16 config) override {
    return call(QStringLiteral("SetInstrumentConfig(%1)").arg(config));
  }
  quint16 SetMeasureMode(quint8 mode) override {
    return call(QStringLiteral("SetMeasureMode(%1)").arg(mode));
  }
  quint16 GetAvailableResolutions(void* buffer) override {
    // The buffer is zeroed before the call is logged, so it is cleared even when the call throws.
    std::fill_n(static_cast<char*>(buffer), 160, 0);
    return call(QStringLiteral("GetAvailableResolutions"));
  }
  quint16 GetAvailableSensitivities(void* buffer) override {
    std::fill_n(static_cast<char*>(buffer), 160, 0);
    return call(QStringLiteral("GetAvailableSensitivities"));
  }
  quint16 ADC_Abort() override { return call(QStringLiteral("ADC_Abort")); }
  quint16 SetTriggerSource(quint8 source) override {
    return call(QStringLiteral("SetTriggerSource(%1)").arg(source));
  }
  quint16 SetTriggerMode(quint8 mode) override {
    return call(QStringLiteral("SetTriggerMode(%1)").arg(mode));
  }
  quint16 SetAutoRanging(quint8 channel, quint8 on) override {
    return call(QStringLiteral("SetAutoRanging(%1,%2)").arg(channel).arg(on));
  }
  quint16 SetCoupling(quint8 channel, quint8 coupling) override {
    return call(QStringLiteral("SetCoupling(%1,%2)").arg(channel).arg(coupling));
  }
  quint16 SetSensitivity(quint8 channel, double* sensitivity) override {
    return call(QStringLiteral("SetSensitivity(%1,%2)").arg(channel).arg(*sensitivity));
  }
  quint16 SetDcLevel(quint8 channel, double level) override {
    return call(QStringLiteral("SetDcLevel(%1,%2)").arg(channel).arg(level));
  }
  quint32 GetMaxSampleFrequency() override {
    call(QStringLiteral("GetMaxSampleFrequency"));
    return m_scope.maxRate;
  }
  quint16 SetSampleFrequency(quint32* frequency) override {
    // The rate is stored before the call can throw; the log shows the rate asked for, not the one
    // accepted.
    m_scope.rate = m_scope.acceptedRate != 0 ? m_scope.acceptedRate : *frequency;
    return call(QStringLiteral("SetSampleFrequency(%1)").arg(*frequency));
  }
  quint32 GetSampleFrequency() override {
    call(QStringLiteral("GetSampleFrequency"));
    return m_scope.rate;
  }
  quint16 SetPostSamples(quint32 count) override {
    return call(QStringLiteral("SetPostSamples(%1)").arg(count));
  }
  quint16 SetRecordLength(quint32 count) override {
    m_scope.recordLength = count;
    return call(QStringLiteral("SetRecordLength(%1)").arg(count));
  }
  quint32 GetRecordLength() override {
    call(QStringLiteral("GetRecordLength"));
    // A non-zero reported length overrides what was set; data reads still use the set length.
    return m_scope.reportedRecordLength != 0 ? m_scope.reportedRecordLength : m_scope.recordLength;
  }
  quint16 SetResolution(quint8 bits) override {
    // The resolution in force overrides the one asked for, and GetResolution hands it back.
    m_scope.resolution = m_scope.resolutionInForce != 0 ? m_scope.resolutionInForce : bits;
    return call(QStringLiteral("SetResolution(%1)").arg(bits));
  }
  quint16 GetResolution(quint8* bits) override {
    *bits = m_scope.resolution;
    return call(QStringLiteral("GetResolution"));
  }
  quint16 ADC_Start() override {
    call(QStringLiteral("ADC_Start"));
    return m_scope.startStatus;
  }
  quint16 ADC_Running() override {
    call(QStringLiteral("ADC_Running"));
    return m_scope.running;
  }
  quint16 ADC_Ready() override {
    call(QStringLiteral("ADC_Ready"));
    return m_scope.ready;
  }
  quint16 ADC_GetDataCh(quint16 channel, quint16* buffer) override {
    call(QStringLiteral("ADC_GetDataCh(%1)").arg(channel));
    for (quint32 j = 0; j < m_scope.recordLength; ++j) {
      // Channel c, sample j gives 32768 + 100 * c + j, truncated to 16 bits.
      buffer[j] = static_cast<quint16>(m_scope.sampleBase + 100 * channel + j);
    }
    return 0;
  }

 private:
  // Logs the call first, so a failing call still appears in the list.
  quint16 call(const QString& text) {
    m_scope.calls << text;
    if (!m_scope.failingCall.isEmpty() && text.startsWith(m_scope.failingCall)) {
      throw HS4Error(text.toStdString());
    }
    return 0;
  }

  FakeScope& m_scope;
};
