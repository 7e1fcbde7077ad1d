/*
 * Implements the queued daily log and the process-wide instance behind WriteLog. Add stamps
 * entries and queues them under a recursive mutex. A QTimer calls FlushEvent, which retries a
 * failed open and lets Flush drain the queue into the file of each entry's day. Open creates the
 * day's file and, once per day, a configuration snapshot, then keeps the file open for appending.
 * The first WriteLog creates the process-wide object, which CloseLogFile closes when the
 * application quits.
 */
#include "framelib/log_file.h"

#include "base/cp1252.h"
#include "base/platform.h"
#include "base/text_file.h"
#include "base/text_utils.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutexLocker>

#include <memory>
#include <utility>

namespace {

constexpr int kMaxLogNameLength = 255;
constexpr int kSourceWidth = 10;

// Restores the cursor however the flush ends.
class WaitCursor {
 public:
  // Only a QGuiApplication has a cursor to change; under a core application, or with no
  // application at all, nothing is set and the destructor restores nothing.
  WaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (m_shown) {
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
  }
  ~WaitCursor() {
    if (m_shown) {
      QGuiApplication::restoreOverrideCursor();
    }
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool m_shown;
};

QString logDateOf(const QDateTime& time) {
  return time.date().toString(QStringLiteral("yyMMdd"));
}

}  // namespace

TZRLogFile::TZRLogFile(QString folder, const QString& logName, const LogFileOptions& options)
    : m_folder(std::move(folder)), m_logName(logName), m_clock(options.clock) {
  // The date is set here already so that file names are valid before Start; the timer runs only
  // once Start starts it.
  m_logDate = logDateOf(now());
  m_timer.setInterval(options.flushIntervalMs);
  connect(&m_timer, &QTimer::timeout, this, &TZRLogFile::FlushEvent);
}

TZRLogFile::~TZRLogFile() {
  Close();
}

void TZRLogFile::Start() {
  if (m_started) {
    return;
  }
  m_started = true;
  m_logDate = logDateOf(now());
  Open();
  m_timer.start();
}

// Example: instance X with first parameter " a/b " gives "X_a_b": the parameter is trimmed, then
// the slash becomes "_".
QString TZRLogFile::MakeLogName(const QString& instanceName, const QStringList& parameters) {
  QString name = instanceName;
  if (!parameters.isEmpty()) {
    name += QLatin1Char('_') + parameters.first().trimmed();
  }
  // The parameter comes from the command line: it must not lead the file elsewhere.
  static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
  for (QChar& ch : name) {
    if (ch.unicode() < 0x20 || forbidden.contains(ch)) {
      ch = QLatin1Char('_');
    }
  }
  return name.left(kMaxLogNameLength);
}

// Only the time of day goes into the line; the day is part of the file name.
QString TZRLogFile::FormatLine(const QDateTime& time, const QString& source, const QString& text) {
  const QString line = time.time().toString(QStringLiteral("hh:mm:ss:zzz")) + QLatin1Char(';') +
                       PadToWidth(source, kSourceWidth) + QLatin1Char(';') + text;
  return ReplaceControlChars(line);
}

QDateTime TZRLogFile::now() const {
  return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QString TZRLogFile::logFileName() const {
  return m_folder + PathSeparator() + m_logName + QLatin1Char('_') + m_logDate +
         QStringLiteral(".Log");
}

QString TZRLogFile::snapshotName() const {
  return m_folder + PathSeparator() + m_logName + QStringLiteral("_Morvak_") + m_logDate +
         QStringLiteral(".ini");
}

// Order: refuse while the program ends; create a missing file with a "Create Logfile" line; write
// the day's snapshot if it is missing; reopen ReadWrite and seek to the end to append. WriteOnly
// is used only for a file that does not exist yet, so no existing log is truncated.
bool TZRLogFile::Open() {
  if (Env().ProgramEnding) {
    return false;
  }
  m_fileName = logFileName();
  // Without a folder the name would point at the file-system root.
  bool ok = !m_folder.isEmpty() && QDir().mkpath(m_folder);
  if (ok && !QFileInfo::exists(m_fileName)) {
    m_stream.setFileName(m_fileName);
    ok = m_stream.open(QIODevice::WriteOnly);
    if (ok) {
      WriteHousekeeping(QStringLiteral("Create Logfile "));
      m_stream.close();
    }
  }
  if (ok && !QFileInfo::exists(snapshotName())) {
    WriteSnapshot();
  }
  if (ok) {
    m_stream.setFileName(m_fileName);
    ok = m_stream.open(QIODevice::ReadWrite) && m_stream.seek(m_stream.size());
  }
  if (!ok) {
    if (m_stream.isOpen()) {
      m_stream.close();
    }
    // The warning comes once per run of failures, since a successful open clears m_warned; an
    // empty folder fails silently.
    if (!m_warned && !m_folder.isEmpty()) {
      qWarning().noquote() << "Log file cannot be opened:" << m_fileName;
      m_warned = true;
    }
    m_active = false;
    return false;
  }
  WriteHousekeeping(QStringLiteral("Open Logfile "));
  m_stream.flush();
  // m_openedOnce stays true after a later failed reopen, so Flush still drains the queue while
  // WriteFileLine drops the lines for the closed stream.
  m_openedOnce = true;
  m_warned = false;
  m_active = true;
  return true;
}

void TZRLogFile::WriteSnapshot() {
  // IniApplyUpdate runs before IniAllLines, so the snapshot is taken after it; the lines are
  // written in cp1252.
  IniApplyUpdate();
  writeCp1252LinesAtomic(snapshotName(), IniAllLines());
  // The next configuration access reads the file again.
  IniClose();
}

void TZRLogFile::WriteHousekeeping(const QString& what) {
  WriteFileLine(FormatLine(now(), QStringLiteral("LOG"), what + m_fileName + QLatin1Char(';')));
}

void TZRLogFile::WriteFileLine(const QString& line) {
  if (m_stream.isOpen()) {
    // A failed write (full disk) loses this line only.
    m_stream.write(toCp1252(line + QStringLiteral("\r\n")));
  }
}

void TZRLogFile::CloseStream() {
  if (m_stream.isOpen()) {
    WriteHousekeeping(QStringLiteral("Closed Logfile "));
    m_stream.close();
  }
}

void TZRLogFile::Add(const QString& source, const QString& text) {
  if (!m_active) {
    return;
  }
  const QString trimmed = text.trimmed();
  QMutexLocker locker(&m_lock);
  // Only the last queued entry is compared: an entry repeating it is dropped, but once a flush has
  // emptied the queue the same text is queued again. The time stamp is that of Add, not of the
  // flush.
  if (!m_queue.isEmpty() && m_queue.last().text == trimmed) {
    return;
  }
  m_queue.append(TLogItem{now(), PadToWidth(source, kSourceWidth), trimmed});
}

void TZRLogFile::Flush() {
  if (!m_openedOnce) {
    return;
  }
  WaitCursor cursor;
  QMutexLocker locker(&m_lock);
  // Entries are taken one at a time and the mutex is recursive, so a handler running on this
  // thread can call Add while the loop runs.
  while (!m_queue.isEmpty()) {
    const TLogItem item = m_queue.takeFirst();
    const QString itemDate = logDateOf(item.time);
    // An entry from a new day closes the current file, which writes "Closed Logfile", and opens
    // that day's file together with its own snapshot.
    if (itemDate != m_logDate) {
      CloseStream();
      m_logDate = itemDate;
      Open();
    }
    WriteFileLine(FormatLine(item.time, item.source, item.text));
    // Entries written by handlers that run here join the queue and this flush.
    QCoreApplication::processEvents();
  }
  if (m_stream.isOpen()) {
    m_stream.flush();
  }
}

void TZRLogFile::FlushEvent() {
  // The timer is stopped while flushing, so a timeout cannot start a nested flush during the
  // processEvents calls inside Flush.
  m_timer.stop();
  if (!m_active && !Env().ProgramEnding) {
    // A log that could not be opened before drops its entries meanwhile; opened now, it is
    // the file of today, not of the day of the first attempt.
    m_logDate = logDateOf(now());
    Open();
  }
  Flush();
  if (!Env().ProgramEnding) {
    m_timer.start();
  }
}

void TZRLogFile::Close() {
  m_timer.stop();
  // Clearing m_active first makes Add drop entries that arrive during the final flush; anything
  // still queued afterwards is discarded.
  m_active = false;
  Flush();
  CloseStream();
  QMutexLocker locker(&m_lock);
  m_queue.clear();
}

namespace {

// The options apply to the next object created; closeHooked makes the quit hooks register only
// once per process.
struct LogState {
  std::unique_ptr<TZRLogFile> log;
  LogFileOptions options;
  bool closeHooked = false;
};

LogState& logState() {
  static LogState state;
  return state;
}

void closeAtProcessEnd() {
  CloseLogFile();
}

}  // namespace

void SetLogFileOptions(const LogFileOptions& options) {
  logState().options = options;
}

void WriteLog(const QString& source, const QString& text) {
  if (!Env().Logging) {
    return;
  }
  LogState& state = logState();
  if (!state.log) {
    const Environment& env = Env();
    state.log = std::make_unique<TZRLogFile>(
        env.CommonAppPath, TZRLogFile::MakeLogName(env.InstanceName, env.Parameters),
        state.options);
    // Both aboutToQuit and the post routine call CloseLogFile; the second call finds no object and
    // does nothing.
    if (!state.closeHooked && QCoreApplication::instance() != nullptr) {
      QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                       &closeAtProcessEnd);
      qAddPostRoutine(&closeAtProcessEnd);
      state.closeHooked = true;
    }
    // Start runs after the object is stored, so a WriteLog made while it opens reaches Add instead
    // of creating a second object.
    state.log->Start();
  }
  state.log->Add(source, text);
}

void FlushLogFile() {
  if (logState().log) {
    logState().log->Flush();
  }
}

void CloseLogFile() {
  // Taken out first: an entry written while closing must not reach the closing object.
  std::unique_ptr<TZRLogFile> log = std::move(logState().log);
  if (log) {
    log->Close();
  }
}
