/*
 * Brings up the dialog kit in a fixed order; EndDialogKit undoes the same steps in reverse, taking
 * the notice hook back first.
 */
#include "dialogkit/dialogkit_startup.h"

#include "dialogkit/hint_duration.h"
#include "dialogkit/input_dialogs.h"
#include "dialogkit/message_window.h"
#include "dialogkit/translator.h"
#include "framelib/environment.h"
#include "framelib/frame_hooks.h"

void StartDialogKit() {
  CreateTranslator();
  StartMessageWindowModule();
  ApplyHintDuration(Env().Hintdauer);
  SetNoticeHook(&ShowNotice);
}

void EndDialogKit() {
  SetNoticeHook(nullptr);
  ApplyHintDuration(0);
  DestroyMessageWindow();
  CloseTranslator();
}
