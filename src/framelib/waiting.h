#pragma once

#include <QtGlobal>

// Waits that keep the whole program alive: timer handlers, serial-port events and user input
// run while they wait. They block in the event loop with a timeout rather than spinning.
void DelayMs(quint16 milliseconds);
void WaitMicroseconds(double microseconds);
