#pragma once

#include "mainwindow/raw_waveform_display.h"

#include <QPointer>

class TFoOriginal;

// The raw waveform window behind the main window's narrow interface to it.
class RawWindowAdapter : public RawWaveformDisplay {
 public:
  explicit RawWindowAdapter(TFoOriginal* window);

  bool IsShown() const override;
  void ShowDisplay() override;
  void HideDisplay() override;
  void DrawShot(const TSchuss& shot) override;

 private:
  QPointer<TFoOriginal> m_window;
};
