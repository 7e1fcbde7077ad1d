#pragma once

class QDialog;
class QWidget;

// What the kit's modal windows share.

// Shows the dialog application-modal and runs its own event loop until the dialog is hidden or
// finished; returns its result. Unlike QDialog::exec, an error raised inside the loop ends only
// the loop: it is logged, the dialog is hidden and counts as cancelled, and its owner can free
// it as usual.
int RunModalLoop(QDialog& dialog);

// Centres the window on its screen (the primary screen before it has one).
void CentreOnScreen(QWidget& window);
