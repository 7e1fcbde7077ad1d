#pragma once

#include "framelib/environment.h"
#include "instruments/tracer_link.h"

#include <QString>
#include <QStringList>

// The main window's side of the link, reduced to what the link calls; every reaction is noted
// in events, in the order it happened.
class FakeLinkOwner : public TracerLinkOwner {
 public:
  int ModeIndex() const override { return mode; }
  void FallBackToManualOperation() override {
    events << QStringLiteral("manual");
    mode = 0;
  }
  qint32 CommandedCurrentX10() const override { return commandedX10; }
  void ShowEchoedParameters(qint32 durationUs, qint32 gateCurrentMa, double gateVoltage,
                            double loadCurrent) override {
    events << QStringLiteral("fields %1 %2 %3 %4%5")
                  .arg(durationUs)
                  .arg(gateCurrentMa)
                  .arg(gateVoltage)
                  .arg(loadCurrent)
                  .arg(link != nullptr && link->SuppressEcho() ? "" : " unsuppressed");
    if (endProgramOnEcho) {
      Env().ProgramEnding = true;
    }
  }
  qint32 CurrentRangeIndex() const override { return range; }
  void TakeOverCurrentRange(qint32 index) override {
    events << QStringLiteral("range %1").arg(index);
    range = index;
  }
  bool UseRisetime() const override { return risetime; }

  int mode = 0;
  qint32 commandedX10 = 125;
  qint32 range = 2;
  bool risetime = true;
  // The program starts ending while the link applies an echo.
  bool endProgramOnEcho = false;
  const TracerLink* link = nullptr;
  QStringList events;
};
