#pragma once

#include <QList>
#include <QRgb>
#include <QtGlobal>

// The record of one shot: the smoothed waveforms as physical values and the characteristic
// point. The main window owns one instance for its whole life; every evaluated shot overwrites
// it. The five arrays always hold Anzahl entries and KIndex lies in 0 ... Anzahl - 1 whenever
// Anzahl > 0. Anzahl is 0 before the first shot and when a moving average longer than the
// record left no point to show, so readers check it before indexing.
class TSchuss {
 public:
  qint32 Anzahl = 0;
  bool OverflowStrom = false;
  bool OverflowSpannung = false;
  qint32 KIndex = 0;
  double KStrom = 0.0;     // A
  double KSpannung = 0.0;  // V
  double KGate = 0.0;      // V
  double Endzeit = 0.0;    // ms after the trigger
  QList<double> SpannungWerte;
  QList<double> StromWerte;
  QList<double> GateWerte;
  QList<double> ZeitWerte;  // ms after the trigger
  QList<QRgb> FarbWerte;    // sized with the others; the acquisition never fills it
};
