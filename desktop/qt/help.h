// Opens a program's help, an HTML guide shipped with the program: in the
// desktop's viewer where one can show it, else in a viewer window of the
// program's own. Only a guide that is not there gives the help failure
// message (desktop/host/help_failure.h).
#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

namespace ta {

// The help failure message in the language the windows speak.
QString HelpFailureMessage();

class HelpLauncher {
 public:
  // Hands the URL to the desktop's viewer and returns; calls `failed`, then or
  // later, when the desktop cannot show it.
  using Opener = std::function<void(const QUrl& url, std::function<void()> failed)>;

  // `opener` defaults to OpenInDesktopViewer.
  explicit HelpLauncher(QString helpFile, Opener opener = {});

  const QString& HelpFile() const { return helpFile_; }
  // Shows the guide at its start, over `parent`; false, after the failure
  // message, when the guide is missing.
  bool Open(QWidget* parent) const;

  // The program's own viewer window while it is open, else null.
  QWidget* OwnViewer() const { return *viewer_; }

 private:
  QString helpFile_;
  Opener opener_;
  // One own viewer at a time: asking again brings it to the front. Shared
  // with a failure the desktop reports late, which may outlive the launcher.
  std::shared_ptr<QPointer<QWidget>> viewer_ = std::make_shared<QPointer<QWidget>>();
};

}  // namespace ta
