#pragma once

#include <QString>

#include <functional>

// The instruments sit below the windows, yet their errors and notices must reach the operator.
// The upper layer registers the message window's functions at start-up; without a registration
// the text only goes to the diagnostic output. Callers translate their text first.

// An error message; a persistent one stays open until the operator closes it.
using InstrumentErrorHook = std::function<void(const QString& text, bool persistent)>;
// A notice that closes by itself.
using InstrumentInfoHook = std::function<void(const QString& text)>;

void setInstrumentErrorHook(InstrumentErrorHook hook);
void setInstrumentInfoHook(InstrumentInfoHook hook);

void reportInstrumentError(const QString& text, bool persistent = false);
void reportInstrumentInfo(const QString& text);
