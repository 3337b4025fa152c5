// A second copy of a program asks the running one to bring the window the user
// works in forward: a word through a local socket beside the single-instance
// lock, in the same private folder, so that only the user's own programs reach it.
#pragma once

#include <QLocalServer>
#include <QString>
#include <chrono>

class QWidget;

namespace ta {

// The socket of `programName` in `folder`, the single-instance lock's folder.
QString RaiseSocketPath(const QString& folder, const QString& programName);

// Asks the copy listening at `socketPath` to come forward. False when none
// listens or the word could not be sent within `timeout`.
bool SendRaiseRequest(const QString& socketPath,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(1000));

// Listens at `socketPath` while it lives (after taking the place of a socket
// left there by a copy that died) and brings the current window forward on
// each request. Only the copy that holds the single-instance lock may listen.
class RaiseListener : public QObject {
 public:
  explicit RaiseListener(const QString& socketPath);
  bool Listening() const { return server_.isListening(); }

 private:
  void TakeRequests();

  QLocalServer server_;
};

// The window the user works in: the modal window on top, else the active
// window, else any visible top-level window; nullptr when none shows.
QWidget* CurrentWindow();

// Restores `window` if it is minimised, raises it over the other windows
// (its parents with it) and gives it the focus.
void BringForward(QWidget* window);

}  // namespace ta
