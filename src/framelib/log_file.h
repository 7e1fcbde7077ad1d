#pragma once

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QTimer>

#include <functional>

// Daily text log of what the operator was shown (messages, dialogs). Entries are queued and
// written in batches; the log object is created by the first entry while the setting Logging
// is true and closed when the process ends.
void WriteLog(const QString& source, const QString& text);

// Writes what is queued now (normally the flush timer does this once a minute).
void FlushLogFile();
// Closes the process-wide log: flushes the queue, writes "Closed Logfile" and frees the object.
// Runs by itself when the application quits; a later entry creates a new log object.
void CloseLogFile();

// Timing of the process-wide log object; applies to the next object created by WriteLog.
struct LogFileOptions {
  int flushIntervalMs = 60000;
  // Date and time of entries and house-keeping lines; empty means the system clock.
  std::function<QDateTime()> clock;
};
void SetLogFileOptions(const LogFileOptions& options);

// One queued entry.
struct TLogItem {
  QDateTime time;
  QString source;  // exactly 10 characters
  QString text;    // trimmed
};

// The daily log of one program instance: <folder>/<log name>_yymmdd.Log, with the day's
// configuration snapshot <folder>/<log name>_Morvak_yymmdd.ini beside it.
//
// A log that cannot be created or opened (full disk, file locked, folder missing) stays
// inactive and drops its entries; every flush event tries the opening again, so logging
// resumes by itself once the cause is gone. Failed writes are dropped as well: the log never
// ends or blocks the program.
class TZRLogFile : public QObject {
  Q_OBJECT

 public:
  TZRLogFile(QString folder, const QString& logName, const LogFileOptions& options = {});
  ~TZRLogFile() override;

  // Opens the day's log and starts the flush timer. Kept apart from the constructor so that an
  // entry written while the log opens (a notice of the configuration store) finds the object.
  void Start();

  // The log name: InstanceName, or InstanceName + "_" + the first parameter trimmed;
  // characters that cannot stand in a file name become "_"; at most 255 characters.
  static QString MakeLogName(const QString& instanceName, const QStringList& parameters);
  // One file line without its line end: hh:mm:ss:zzz;source padded to 10;text, control
  // characters replaced by blanks.
  static QString FormatLine(const QDateTime& time, const QString& source, const QString& text);

  void Add(const QString& source, const QString& text);
  void Flush();
  // Marks the log inactive, flushes, writes "Closed Logfile" and closes the file.
  void Close();

  bool isActive() const { return m_active; }
  QString fileName() const { return m_fileName; }
  QString snapshotName() const;

 private:
  QDateTime now() const;
  QString logFileName() const;
  bool Open();
  void WriteSnapshot();
  void WriteHousekeeping(const QString& what);
  void WriteFileLine(const QString& line);
  void CloseStream();
  void FlushEvent();

  QString m_folder;
  QString m_logName;
  QString m_logDate;
  QString m_fileName;
  std::function<QDateTime()> m_clock;
  QFile m_stream;
  bool m_active = false;
  bool m_openedOnce = false;
  bool m_warned = false;
  bool m_started = false;
  mutable QRecursiveMutex m_lock;
  QList<TLogItem> m_queue;
  QTimer m_timer;
};
