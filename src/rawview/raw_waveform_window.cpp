/*
 * Builds the top-level window titled "XY-Zeit": a 640 by 400 window whose vertical layout holds
 * one centered notice label. The window registers itself for translation, and DrawShot ignores the
 * shot it is given.
 */
#include "rawview/raw_waveform_window.h"

#include "dialogkit/translator.h"

#include <QLabel>
#include <QVBoxLayout>

TFoOriginal::TFoOriginal(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FoOriginal"));
  setWindowTitle(QStringLiteral("XY-Zeit"));
  resize(640, 400);
  Hinweis = new QLabel(QStringLiteral("Die x-t-Darstellung ist noch nicht verfügbar."), this);
  Hinweis->setObjectName(QStringLiteral("Hinweis"));
  Hinweis->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Hinweis);
  RegisterTranslatedWindow(this);
}

void TFoOriginal::DrawShot(const TSchuss& /*shot*/) {}
