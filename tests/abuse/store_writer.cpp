// A writer for the crash test: rewrites a file through the program's own storage code in an
// endless loop until it is killed. Modes:
//   config <folder>   <folder>/MORVAK.INI through the configuration store, one counter raised
//                     per write (see store_document.h)
// It prints "ready" once the file holds a complete document.
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "store_document.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

int writeConfigForEver(const QString& folder) {
  Environment& env = Env();
  env.Configpath = folder;
  env.ConfigFileName = folder + QStringLiteral("/MORVAK.INI");
  if (!QFileInfo::exists(env.ConfigFileName)) {
    IniReplaceAllLines(storedocument::initialLines());
  }
  IniClose();
  // Goes on where the killed writer before stopped: first the rest of its generation.
  const QString section = QStringLiteral("ZAEHLER");
  int generation = IniReadInteger(section, storedocument::counterKey(0), 0);
  int next = 1;
  while (next < storedocument::kCounters &&
         IniReadInteger(section, storedocument::counterKey(next), 0) == generation) {
    ++next;
  }
  std::puts("ready");
  std::fflush(stdout);
  for (;;) {
    for (; next < storedocument::kCounters; ++next) {
      IniWriteInteger(section, storedocument::counterKey(next), generation);
    }
    ++generation;
    next = 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() == 3 && args[1] == QStringLiteral("config")) {
    return writeConfigForEver(args[2]);
  }
  std::fputs("usage: kt480_store_writer config <folder>\n", stderr);
  return 2;
}
