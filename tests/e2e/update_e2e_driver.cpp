// A Qt generic plugin that plays the user of the built taupdate in end-to-end
// tests: loaded through QT_QPA_GENERIC_PLUGINS, it presses the buttons named in
// TA_E2E_PRESS (comma separated, in order) as their windows come up, and prints
// the text of every message box it answers as "message: <text>".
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

class UserStandIn : public QObject {
 public:
  explicit UserStandIn(QStringList presses) : presses_(presses.begin(), presses.end()) {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start();
  }

 private:
  static QAbstractButton* FindButton(QWidget* window, const QString& text) {
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
      if (text == QStringLiteral("OK")) return box->button(QMessageBox::Ok);
      if (text == QStringLiteral("Cancel")) return box->button(QMessageBox::Cancel);
      return nullptr;
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      if (button->isVisible() && button->text().remove('&') == text) return button;
    }
    return nullptr;
  }

  void Look() {
    // Re-entered from the modal loops a press opens; each press happens once.
    if (presses_.empty()) return;
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible()) return;
    // A window whose last press is still being handled (the program talks to
    // the adapter and keeps painting meanwhile) would not take a user's input yet.
    if (std::find(busy_.begin(), busy_.end(), window) != busy_.end()) return;
    QAbstractButton* button = FindButton(window, presses_.front());
    if (!button) return;
    presses_.pop_front();
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
      std::printf("message: %s\n", box->text().replace('\n', ' ').toUtf8().constData());
      std::fflush(stdout);
    }
    // Qt does not fire a timer again while its own handler runs; a restarted
    // timer keeps looking from inside the modal loops the press opens.
    timer_.start();
    busy_.push_back(window);
    button->click();
    busy_.pop_back();
  }

  std::deque<QString> presses_;
  std::vector<QPointer<QWidget>> busy_;
  QTimer timer_;
};

}  // namespace

class UpdateE2eDriverPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "update_e2e_driver.json")

 public:
  QObject* create(const QString&, const QString&) override {
    return new UserStandIn(qEnvironmentVariable("TA_E2E_PRESS").split(',', Qt::SkipEmptyParts));
  }
};

#include "update_e2e_driver.moc"
