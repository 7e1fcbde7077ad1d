#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

// Runs action on the modal window of type T (with that caption, if one is given) as soon as it
// is the active modal window, from the event loop that the window runs. Gives up (and fails the
// test) after a generous time, so a window that never shows does not leave a timer behind.
template <typename T>
void WhenModal(std::function<void(T*)> action, const QString& caption = {}) {
  auto* timer = new QTimer;
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, action, started, caption] {
    auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
    if (window != nullptr && window->isVisible() &&
        (caption.isEmpty() || window->windowTitle() == caption)) {
      timer->stop();
      timer->deleteLater();
      action(window);
    } else if (started->elapsed() > 60000) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "No modal " << T::staticMetaObject.className() << " showed";
    }
  });
  timer->start();
}
