// Reading a small settings file that the user keeps, without ever blocking:
// only a regular file is read; a FIFO, a device or a folder of that name is not.
#pragma once

#include <QByteArray>
#include <QString>

namespace ta {

struct RegularFileContent {
  enum class Outcome { kRead, kMissing, kNotRegular, kUnreadable };
  Outcome outcome = Outcome::kMissing;
  QByteArray bytes;  // kRead: the whole file
  QString reason;    // kUnreadable: the system's words
};

RegularFileContent ReadRegularFile(const QString& path);

}  // namespace ta
