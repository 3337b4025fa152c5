/*
 * Both answers come from Qt's application object, so a QCoreApplication should exist before either
 * is called.
 */
#include "desktop/qt/program_identity.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace ta {

QString ProgramBaseName() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString ProgramDirectory() {
  return QCoreApplication::applicationDirPath();
}

}  // namespace ta
