/*
 * Builds the dialog for saving a characteristic under a number and a name, with OK and cancel
 * buttons that accept or reject it. SetStoredCurves hands in a bit mask of the numbers that
 * already hold data. Whenever the number or the mask changes, a red label warns that data already
 * exist for the chosen number.
 */
#include "mainwindow/trace_dialog.h"

#include "dialogkit/translator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

TFoTrace::TFoTrace(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FoTrace"));
  setWindowTitle(QStringLiteral("Kennlinie speichern"));

  auto* labelNr = new QLabel(QStringLiteral("Nr"), this);
  labelNr->setObjectName(QStringLiteral("LabelNr"));
  edittracenr = new QSpinBox(this);
  edittracenr->setObjectName(QStringLiteral("edittracenr"));
  edittracenr->setRange(1, 16);
  labelNr->setBuddy(edittracenr);

  auto* labelName = new QLabel(QStringLiteral("Bezeichnung"), this);
  labelName->setObjectName(QStringLiteral("LabelBezeichnung"));
  edittracename = new QLineEdit(this);
  edittracename->setObjectName(QStringLiteral("edittracename"));
  edittracename->setMinimumWidth(200);
  labelName->setBuddy(edittracename);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
  // The warning label keeps the height of one text line even when it is empty, so the layout does
  // not jump when the warning appears.
  Label1->setMinimumHeight(Label1->fontMetrics().height());

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  // OK is the default button, so Enter accepts the dialog.
  OKBtn->setDefault(true);
  ESCBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
  ESCBtn->setObjectName(QStringLiteral("ESCBtn"));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ESCBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  grid->addWidget(labelNr, 0, 0);
  grid->addWidget(edittracenr, 0, 1, Qt::AlignLeft);
  grid->addWidget(labelName, 1, 0);
  grid->addWidget(edittracename, 1, 1);
  grid->addWidget(Label1, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(ESCBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  // Every change of the number reruns the check against the stored mask.
  connect(edittracenr, &QSpinBox::valueChanged, this, &TFoTrace::edittracenrChange);
  RegisterTranslatedWindow(this);
}

void TFoTrace::SetStoredCurves(quint32 storedCurves) {
  m_storedCurves = storedCurves;
  // The label is updated at once, because a new mask can change the warning for the number already
  // shown.
  edittracenrChange();
}

void TFoTrace::edittracenrChange() {
  const int n = edittracenr->value();
  // Bit n of the mask stands for number n, so bit 0 is never tested. With mask 0b1010, numbers 1
  // and 3 show the warning. The range check keeps the shift below 32.
  const bool stored = n >= 1 && n <= 31 && (m_storedCurves & (1u << n)) != 0;
  Label1->setText(stored ? Translate(QStringLiteral("Daten sind vorhanden")) : QString{});
}
