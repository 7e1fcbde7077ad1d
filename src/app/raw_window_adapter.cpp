/*
 * Forwards the main window's display calls to the raw waveform window. The QPointer reads null
 * once that window is destroyed, so IsShown then gives false and the other calls do nothing.
 */
#include "app/raw_window_adapter.h"

#include "rawview/raw_waveform_window.h"

RawWindowAdapter::RawWindowAdapter(TFoOriginal* window) : m_window(window) {}

bool RawWindowAdapter::IsShown() const {
  return m_window != nullptr && m_window->isVisible();
}

void RawWindowAdapter::ShowDisplay() {
  if (m_window != nullptr) {
    m_window->show();
  }
}

void RawWindowAdapter::HideDisplay() {
  if (m_window != nullptr) {
    m_window->hide();
  }
}

void RawWindowAdapter::DrawShot(const TSchuss& shot) {
  if (m_window != nullptr) {
    m_window->DrawShot(shot);
  }
}
