// Update files dropped into the configuration folder, plain or SZDD-compressed.
#include "base/text_file.h"
#include "framelib/config_file.h"
#include "framelib/config_store.h"
#include "fuzz_input.h"
#include "fuzz_program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzProgramFolder folder;
  const QString update = Env().Configpath + QStringLiteral("/UPDATE.INI");
  const QString archives = Env().Configpath + QStringLiteral("/UPDATES");
  QDir(archives).removeRecursively();
  if (!writeCp1252LinesAtomic(Env().ConfigFileName,
                              {QStringLiteral("[BETRIEBSART]"), QStringLiteral("LastStrom=100"),
                               QStringLiteral("[PROGRAMM]"), QStringLiteral("Logging=ja")})) {
    return 0;
  }
  {
    QFile file(update);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size)) {
      return 0;
    }
  }
  IniReset();
  IniApplyUpdate();

  // Applied and archived, or refused and left in place; never both, never neither.
  const bool archived = QFileInfo::exists(archives + QStringLiteral("/Update_001.INI"));
  FUZZ_CHECK(archived != QFileInfo::exists(update));
  // Whatever the update held, the file it leaves reads back as what the store holds.
  const QStringList held = IniAllLines();
  ConfigFile written(Env().ConfigFileName);
  FUZZ_CHECK(written.load());
  FUZZ_CHECK(written.lines() == held);
  QFile::remove(update);
  IniReset();
  return 0;
}
