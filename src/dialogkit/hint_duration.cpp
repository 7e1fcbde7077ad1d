#include "dialogkit/hint_duration.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

constexpr int kPlatformHintDuration = 2500;

// Gives each widget the display time just before its hint is shown: the widget's own event
// handling then shows the hint with it.
class HintDurationFilter : public QObject {
 public:
  explicit HintDurationFilter(int milliseconds, QObject* parent)
      : QObject(parent), m_milliseconds(milliseconds) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->toolTipDuration() < 0) {
        widget->setToolTipDuration(m_milliseconds);
      }
    }
    return false;
  }

 private:
  int m_milliseconds;
};

QPointer<HintDurationFilter>& installedFilter() {
  static QPointer<HintDurationFilter> filter;
  return filter;
}

}  // namespace

void ApplyHintDuration(int milliseconds) {
  delete installedFilter().data();
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (app == nullptr || milliseconds == kPlatformHintDuration || milliseconds < 1) {
    return;
  }
  installedFilter() = new HintDurationFilter(milliseconds, app);
  app->installEventFilter(installedFilter());
}
