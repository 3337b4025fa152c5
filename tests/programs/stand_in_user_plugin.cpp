// The user of the built programs in end-to-end and fault tests, loaded into
// them as a Qt generic plugin (QT_QPA_GENERIC_PLUGINS=ta-stand-in-user): it
// presses the buttons named in TA_STAND_IN_PRESS (comma separated, in order) as their windows
// come up, a message box's by role (OK, Cancel, Yes, No), any other window's by
// its text, and prints the text of every message box it answers as
// "message: <text>". A step "close:<title>" waits for a window of that title,
// modal or not, prints "window: <title>" and closes it.
#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <vector>

namespace {

QAbstractButton* FindButton(QWidget* window, const QString& name) {
  if (auto* box = qobject_cast<QMessageBox*>(window)) {
    static const std::pair<const char*, QMessageBox::StandardButton> kRoles[] = {
        {"OK", QMessageBox::Ok},
        {"Cancel", QMessageBox::Cancel},
        {"Yes", QMessageBox::Yes},
        {"No", QMessageBox::No}};
    for (const auto& [role, button] : kRoles) {
      if (name == QLatin1String(role)) return box->button(button);
    }
    return nullptr;
  }
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (button->isVisible() && button->text().remove('&') == name) return button;
  }
  return nullptr;
}

class FaultsUser : public QObject {
 public:
  explicit FaultsUser(QStringList presses) : presses_(presses.begin(), presses.end()) {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start();
  }

 private:
  void Look() {
    if (presses_.empty()) return;
    if (presses_.front().startsWith(kClose)) {
      CloseWindowTitled(presses_.front().mid(kClose.size()));
      return;
    }
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible()) return;
    // A window whose press is still being handled does not take another yet.
    if (std::find(busy_.begin(), busy_.end(), window) != busy_.end()) return;
    QAbstractButton* button = FindButton(window, presses_.front());
    if (!button) return;
    presses_.pop_front();
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
      std::printf("message: %s\n", box->text().replace('\n', ' ').toUtf8().constData());
      std::fflush(stdout);
    }
    // The press may open modal loops of its own; a restarted timer keeps looking from them.
    timer_.start();
    busy_.push_back(window);
    button->click();
    busy_.pop_back();
  }

  void CloseWindowTitled(const QString& title) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible() || window->windowTitle() != title) continue;
      presses_.pop_front();
      std::printf("window: %s\n", title.toUtf8().constData());
      std::fflush(stdout);
      window->close();
      return;
    }
  }

  static inline const QString kClose = QStringLiteral("close:");
  std::deque<QString> presses_;
  std::vector<QPointer<QWidget>> busy_;
  QTimer timer_;
};

}  // namespace

class StandInUserPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "stand_in_user_plugin.json")

 public:
  QObject* create(const QString&, const QString&) override {
    return new FaultsUser(qEnvironmentVariable("TA_STAND_IN_PRESS").split(',', Qt::SkipEmptyParts));
  }
};

#include "stand_in_user_plugin.moc"
