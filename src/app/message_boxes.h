#pragma once

#include "app/startup.h"
#include "framelib/frame_hooks.h"

#include <QString>

// The program's plain message boxes: those of the start-up and those the frame library asks
// for (registered with SetMessageBoxHook).
StartupAnswer ShowStartupMessageBox(const QString& text, StartupBox box);
void ShowFrameMessageBox(const QString& text, FrameBoxIcon icon);
