/*
 * Locates a shipped data file by testing for existence, first beside the program and then in the
 * installed data folder.
 */
#include "desktop/qt/data_path.h"

#include <QDir>
#include <QFileInfo>

#include "desktop/qt/program_identity.h"

namespace ta {

QString FindDataFile(const QString& programDir, const QString& dataFromProgram,
                     const QString& name) {
  const QDir program(programDir);
  const QString beside = program.filePath(name);
  if (QFileInfo::exists(beside)) return beside;
  const QString installed = QDir::cleanPath(program.filePath(dataFromProgram + '/' + name));
  if (QFileInfo::exists(installed)) return installed;
  // Neither exists, so a returned path is no proof of a file; whoever opens it must cope with
  // failure.
  return beside;
}

QString ProgramDataFile(const QString& name) {
  // The install layout's data folder seen from its program folder, e.g. "../share/taconfig".
  return FindDataFile(ProgramDirectory(), QStringLiteral(TA_DATA_FROM_PROGRAM), name);
}

}  // namespace ta
