/*
 * Carries one fixed word from a second copy of the program to the first. The sender connects,
 * writes the word and blocks until it has left; the listener works from signals in the event loop,
 * checks the word and raises the current window. The two sides must use the same path, which
 * RaiseSocketPath builds from folder and program name.
 */
#include "desktop/raise_request.h"

#include <QApplication>
#include <QLocalSocket>
#include <QWidget>
#include <vector>

namespace ta {

namespace {

constexpr char kRaiseWord[] = "raise\n";
// Without the terminating zero: five letters and the newline, 6 bytes.
constexpr qint64 kRaiseWordLength = sizeof(kRaiseWord) - 1;

int Milliseconds(std::chrono::milliseconds timeout) {
  return static_cast<int>(timeout.count());
}

}  // namespace

QString RaiseSocketPath(const QString& folder, const QString& programName) {
  return folder + QLatin1Char('/') + programName + QStringLiteral(".raise");
}

bool SendRaiseRequest(const QString& socketPath, std::chrono::milliseconds timeout) {
  QLocalSocket socket;
  socket.connectToServer(socketPath, QIODevice::WriteOnly);
  if (!socket.waitForConnected(Milliseconds(timeout))) return false;
  socket.write(kRaiseWord, kRaiseWordLength);
  // write() may only queue the bytes. The timeout applies to each wait, so the whole call can take
  // longer than one timeout.
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(Milliseconds(timeout))) return false;
  }
  socket.disconnectFromServer();
  return true;
}

RaiseListener::RaiseListener(const QString& socketPath) {
  // The caller holds the lock: a socket already there is a dead copy's.
  QLocalServer::removeServer(socketPath);
  // Access options only affect a later listen(), so they are set before it.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.setMaxPendingConnections(4);
  connect(&server_, &QLocalServer::newConnection, this, [this] { TakeRequests(); });
  server_.listen(socketPath);
}

void RaiseListener::TakeRequests() {
  while (QLocalSocket* peer = server_.nextPendingConnection()) {
    // Frees each connection when it ends; otherwise it would stay with the server as long as that
    // lives.
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    auto answer = [peer] {
      // A word that arrives in pieces is left in the buffer until a later readyRead completes it.
      if (peer->bytesAvailable() < kRaiseWordLength) return;
      // One word and nothing more is read, however much a peer sends.
      if (peer->read(kRaiseWordLength) == QByteArray(kRaiseWord)) BringForward(CurrentWindow());
      peer->disconnectFromServer();
    };
    connect(peer, &QLocalSocket::readyRead, peer, answer);
    // The word may have arrived before readyRead was connected, in which case no further signal
    // would come for it.
    answer();
  }
}

QWidget* CurrentWindow() {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->isWindow()) return window;
  }
  return nullptr;
}

void BringForward(QWidget* window) {
  if (!window) return;
  // A modal window comes forward with the windows beneath it, outermost first.
  std::vector<QWidget*> chain;
  // For a message box over a dialog over the main window, the chain becomes main window, dialog,
  // message box, so the box is raised last and ends on top.
  for (QWidget* w = window->window(); w;
       w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
    chain.insert(chain.begin(), w);
  }
  for (QWidget* w : chain) {
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
  }
  window->activateWindow();
}

}  // namespace ta
