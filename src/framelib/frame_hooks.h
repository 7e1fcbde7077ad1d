#pragma once

#include <QString>

#include <functional>

// The frame library sits below the windows, yet a few of its operations must show something:
// the file functions show notices that wait for the operator, the configuration store shows a
// message box when an update file fails. The upper layers register these functions at
// start-up; without a registration the text only goes to the diagnostic output. Texts built
// here pass through FrameTranslate, fragment by fragment, before values are joined; once the
// translator exists the upper layer registers it, until then texts stay German.

enum class FrameBoxIcon { None, Information, Question, Warning, Critical };

using NoticeHook = std::function<void(const QString& text)>;
using MessageBoxHook = std::function<void(const QString& text, FrameBoxIcon icon)>;
using TranslateHook = std::function<QString(const QString& text)>;

void SetNoticeHook(NoticeHook hook);
void SetMessageBoxHook(MessageBoxHook hook);
void SetTranslateHook(TranslateHook hook);

// The text in the operator's language (unchanged while no translator is registered).
QString FrameTranslate(const QString& text);
// A notice the operator acknowledges (the input dialogs' ShowNotice once registered).
void FrameNotice(const QString& text);
// A plain message box with one OK button.
void FrameMessageBox(const QString& text, FrameBoxIcon icon);
