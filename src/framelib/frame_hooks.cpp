/*
 * Keeps the three upper-layer callbacks in function-local statics; the Set functions replace them,
 * and they are consulted on every call. An empty hook makes FrameTranslate return its text
 * unchanged and sends notices and message boxes to qWarning.
 */
#include "framelib/frame_hooks.h"

#include <QDebug>

#include <utility>

namespace {
// Function-local statics are built on first use, so hooks can be set or used even during other
// files' static initialisation.
NoticeHook& noticeHook() {
  static NoticeHook hook;
  return hook;
}
MessageBoxHook& messageBoxHook() {
  static MessageBoxHook hook;
  return hook;
}
TranslateHook& translateHook() {
  static TranslateHook hook;
  return hook;
}
}  // namespace

void SetNoticeHook(NoticeHook hook) {
  noticeHook() = std::move(hook);
}

void SetMessageBoxHook(MessageBoxHook hook) {
  messageBoxHook() = std::move(hook);
}

void SetTranslateHook(TranslateHook hook) {
  translateHook() = std::move(hook);
}

QString FrameTranslate(const QString& text) {
  return translateHook() ? translateHook()(text) : text;
}

void FrameNotice(const QString& text) {
  if (noticeHook()) {
    noticeHook()(text);
  } else {
    qWarning().noquote() << text;
  }
}

void FrameMessageBox(const QString& text, FrameBoxIcon icon) {
  if (messageBoxHook()) {
    messageBoxHook()(text, icon);
  } else {
    qWarning().noquote() << text;
  }
}
