/*
 * Keeps the two registered hooks in function-local statics. Each report goes to its hook, or to
 * Qt's warning or info output when no hook is set.
 */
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

// Registering an empty function brings back the diagnostic fallback, since an empty std::function
// tests false.
void setInstrumentErrorHook(InstrumentErrorHook hook) {
  errorHook() = std::move(hook);
}

void setInstrumentInfoHook(InstrumentInfoHook hook) {
  infoHook() = std::move(hook);
}

void reportInstrumentError(const QString& text, bool persistent) {
  if (errorHook()) {
    errorHook()(text, persistent);
  } else {
    // noquote prints the text without surrounding quotes.
    qWarning().noquote() << text;
  }
}

void reportInstrumentInfo(const QString& text) {
  if (infoHook()) {
    infoHook()(text);
  } else {
    qInfo().noquote() << text;
  }
}
