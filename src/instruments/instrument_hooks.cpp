#include "instruments/instrument_hooks.h"

#include <QDebug>

#include <utility>

namespace {
InstrumentErrorHook& errorHook() {
  static InstrumentErrorHook hook;
  return hook;
}
InstrumentInfoHook& infoHook() {
  static InstrumentInfoHook hook;
  return hook;
}
}  // namespace

void SetInstrumentErrorHook(InstrumentErrorHook hook) {
  errorHook() = std::move(hook);
}

void SetInstrumentInfoHook(InstrumentInfoHook hook) {
  infoHook() = std::move(hook);
}

void ReportInstrumentError(const QString& text, bool persistent) {
  if (errorHook()) {
    errorHook()(text, persistent);
  } else {
    qWarning().noquote() << text;
  }
}

void ReportInstrumentInfo(const QString& text) {
  if (infoHook()) {
    infoHook()(text);
  } else {
    qInfo().noquote() << text;
  }
}
