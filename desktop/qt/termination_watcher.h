// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the GUI thread, so a
// program asked to close from outside can end its windows in order. The serial
// link is abandoned in the handler itself (see AbandonLink), so that whatever
// the link was waiting for ends at once.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace ta {

class TerminationWatcher : public QObject {
  Q_OBJECT

 public:
  explicit TerminationWatcher(QObject* parent = nullptr);
  ~TerminationWatcher() override;

 signals:
  void Requested();

 private:
  void Drain();

  int readEnd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

// Ends every visible dialog, innermost first, so that each modal run returns
// (kIdCancel) to a window that is closing too.
void CloseOpenDialogs();

}  // namespace ta
