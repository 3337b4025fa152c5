// Opens a program's help, an HTML guide beside the program, in the desktop's
// viewer; when that fails, the standard message "ﾍﾙﾌﾟの起動に失敗しました。".
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace ta {

QString HelpFailureMessage();

class HelpLauncher {
 public:
  // Hands the URL to the desktop; false when it could not.
  using Opener = std::function<bool(const QUrl&)>;

  // `opener` defaults to QDesktopServices::openUrl.
  explicit HelpLauncher(QString helpFile, Opener opener = {});

  const QString& HelpFile() const { return helpFile_; }
  // Opens the guide at its start; shows the failure message over `parent` when it cannot.
  bool Open(QWidget* parent) const;

 private:
  QString helpFile_;
  Opener opener_;
};

}  // namespace ta
