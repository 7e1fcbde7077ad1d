#include "dialogkit/dialogkit_startup.h"

#include "dialogkit/input_dialogs.h"
#include "dialogkit/message_window.h"
#include "dialogkit/translator.h"
#include "framelib/frame_hooks.h"

void StartDialogKit() {
  CreateTranslator();
  SetNoticeHook(&ShowNotice);
}

void EndDialogKit() {
  SetNoticeHook(nullptr);
  DestroyMessageWindow();
  CloseTranslator();
}
