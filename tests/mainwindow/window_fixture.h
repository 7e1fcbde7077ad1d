#pragma once

#include "instruments/hs4_binding.h"
#include "mainwindow/curve_chart.h"
#include "mainwindow/curve_family.h"
#include "mainwindow/fokt480.h"
#include "support/main_window_access.h"
#include "support/qt_printers.h"
#include "support/temp_program_folder.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

// The main window on a temporary program folder, with no instrument behind it: the port and
// the oscilloscope library named in the settings do not exist, and the start-up timer is
// stopped unless a test starts the instruments itself. Notices and error messages are recorded
// instead of shown.
class MainWindowTest : public ::testing::Test {
 protected:
  // Settings lines added to the test's MORVAK.INI before the window is created. The port and
  // the oscilloscope library are those of portPath and scopeLibrary. win reaches into the
  // window made last.
  std::unique_ptr<TFoKT480> makeWindow(const QStringList& settings = {}) {
    QStringList lines = {QStringLiteral("[COMPORT]"), QStringLiteral("Port=") + portPath,
                         QStringLiteral("[PROGRAMM]"),
                         QStringLiteral("Handyscope_dll=") + scopeLibrary};
    lines += settings;
    IniReset();
    folder.writeConfig(lines);
    auto window = std::make_unique<TFoKT480>();
    win = MainWindowAccess(*window);
    win.Startuptimer()->stop();
    win.SetNoticeReporter([this](const QString& text) { notices.append(text); });
    win.Link().setErrorReporter([this](const QString& text) { errors.append(text); });
    return window;
  }

  // Shows the window and waits until it has the keyboard.
  static void activate(TFoKT480& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // The value a key holds in the configuration file on disk ("" when missing).
  QString configValue(const QString& section, const QString& key) const {
    bool inSection = false;
    for (const QString& line : folder.configLines()) {
      if (line.startsWith(QLatin1Char('['))) {
        inSection =
            line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
      } else if (inSection &&
                 line.section(QLatin1Char('='), 0, 0).compare(key, Qt::CaseInsensitive) == 0) {
        return line.section(QLatin1Char('='), 1);
      }
    }
    return {};
  }

  // The keys of a section in the order of the file.
  QStringList configKeys(const QString& section) const {
    QStringList keys;
    bool inSection = false;
    for (const QString& line : folder.configLines()) {
      if (line.startsWith(QLatin1Char('['))) {
        inSection =
            line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
      } else if (inSection && line.contains(QLatin1Char('='))) {
        keys.append(line.section(QLatin1Char('='), 0, 0));
      }
    }
    return keys;
  }

  // Answers the next modal dialog (a question, the trace window) with OK or Cancel as soon as
  // it shows.
  static void answerNextDialog(bool accept) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, accept] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        timer->stop();
        timer->deleteLater();
        accept ? dialog->accept() : dialog->reject();
      }
    });
    timer->start();
  }

  TempProgramFolder folder;
  QString portPath = folder.path(QStringLiteral("no-port"));
  QString scopeLibrary = folder.path(QStringLiteral("no-scope.so"));
  QStringList notices;
  QStringList errors;
  MainWindowAccess win;
};
