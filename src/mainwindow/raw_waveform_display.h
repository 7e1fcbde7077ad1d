#pragma once

class TSchuss;

// The raw waveform window as the main window sees it: F2 shows and hides it, and while it is
// shown every shot read out is drawn into it. The program entry hands the window in behind
// this interface, so the main window depends on nothing else of it.
class RawWaveformDisplay {
 public:
  virtual ~RawWaveformDisplay() = default;
  virtual bool IsShown() const = 0;
  virtual void ShowDisplay() = 0;
  virtual void HideDisplay() = 0;
  // Draws the shot's waveforms over time; nothing while the window is hidden.
  virtual void DrawShot(const TSchuss& shot) = 0;
};
