#pragma once

#include <QString>

// Daily text log of what the operator was shown (messages, dialogs). Entries are queued and
// written in batches; the log object is created by the first entry while the setting Logging
// is true and closed when the process ends.
void WriteLog(const QString& source, const QString& text);
