// The desktop services: the settings store, the ports file, the
// single-instance lock, message boxes, the help launcher, the idle hook and
// the termination watcher.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <memory>

#include <unistd.h>

#include "desktop/qt/help.h"
#include "desktop/qt/link_idle.h"
#include "desktop/qt/message_box.h"
#include "desktop/qt/port_resolver.h"
#include "desktop/qt/program_host.h"
#include "desktop/qt/program_identity.h"
#include "desktop/qt/single_instance.h"
#include "desktop/qt/startup_notice.h"
#include "desktop/qt/stored_port.h"
#include "desktop/qt/termination_watcher.h"
#include "desktop/shell/startup_notice_template.h"
#include "desktop/shell/validation_messages.h"
#include "serial/channel.h"
#include "tests/support/scripted_device.h"

namespace ta {
namespace {

class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    configHome_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Each test starts without stored settings. The folder itself goes too, which is why the tests
    // that write ports.conf by hand call mkpath() first.
    QDir(configHome_ + "/ZEL").removeRecursively();
  }
  QString configHome_;
};

TEST_F(SettingsFiles, PortIsNoneUntilStoredThenKeptPerProgram) {
  SettingsStore configStore(QStringLiteral("taconfig"));
  SettingsStore updateStore(QStringLiteral("taupdate"));
  EXPECT_EQ(configStore.Port(), "");
  configStore.SetPort("COM3");
  // A new store object for the same program must see the value, so it cannot live only in
  // `configStore`.
  EXPECT_EQ(SettingsStore(QStringLiteral("taconfig")).Port(), "COM3");
  EXPECT_EQ(updateStore.Port(), "") << "each program keeps its own port";

  // Read without SettingsStore to pin down the layout on disk: a [Setting] section with Port=COM3
  // in a file named after the program. A change of folder, section or key would lose the ports
  // users have already stored.
  QSettings file(configHome_ + "/ZEL/taconfig.conf", QSettings::IniFormat);
  EXPECT_EQ(file.value("Setting/Port").toString(), QStringLiteral("COM3"));
}

TEST_F(SettingsFiles, PortsFileMapsNamesAndOtherwiseTheLinkDecides) {
  EXPECT_EQ(PortsFilePath(), configHome_ + "/ZEL/ports.conf");
  QDir().mkpath(configHome_ + "/ZEL");
  QFile file(PortsFilePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Ports]\nCOM1=/tmp/ta-sim-link\nCOM2=/dev/ttyUSB0\n");
  // Closing flushes the text to disk; the resolver opens the file by its path and would otherwise
  // find it empty.
  file.close();

  EXPECT_EQ(ResolvePortName("COM1", PortsFilePath()), "/tmp/ta-sim-link");
  EXPECT_EQ(ResolvePortName("COM2", PortsFilePath()), "/dev/ttyUSB0");
  // Two ways to the default path: here the file exists but has no entry for COM3, and on the next
  // line there is no file at all.
  EXPECT_EQ(ResolvePortName("COM3", PortsFilePath()), DefaultPortPath("COM3"));
  EXPECT_EQ(ResolvePortName("COM1", configHome_ + "/none.conf"), DefaultPortPath("COM1"));
}

TEST_F(SettingsFiles, InstalledResolverSteersPortOpen) {
  QDir().mkpath(configHome_ + "/ZEL");
  QFile file(PortsFilePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Ports]\nCOM4=/tmp/somewhere/adapter\n");
  file.close();

  auto clock = std::make_shared<ManualClock>();
  auto device = std::make_shared<test::ScriptedDevice>(clock);
  // While this object lives, PortOpen() goes to the scripted device, so the mapped path need not
  // exist on the machine.
  const ScopedSerialBackend backend(device, clock);
  InstallPortResolver();
  EXPECT_TRUE(PortOpen("COM4"));
  PortClose();
  // Undoes InstallPortResolver(); the resolver is shared by the whole program, and later tests
  // open ports too.
  SetPortResolver({});
  ASSERT_EQ(device->OpenedPaths().size(), 1u);
  EXPECT_EQ(device->OpenedPaths()[0], "/tmp/somewhere/adapter");
}

TEST(SingleInstance, SecondCopyIsRefusedUntilTheFirstEnds) {
  {
    // The inner block sets the lifetime: `first` holds the lock while `second` tries for it, and
    // both are gone before `again` is made. The lock thus also keeps out a second holder within
    // one process.
    SingleInstanceLock first(QStringLiteral("ta-lock-test"));
    EXPECT_TRUE(first.Acquired());
    SingleInstanceLock second(QStringLiteral("ta-lock-test"));
    EXPECT_FALSE(second.Acquired());
    SingleInstanceLock other(QStringLiteral("ta-lock-other"));
    EXPECT_TRUE(other.Acquired()) << "each program has its own lock";
  }
  SingleInstanceLock again(QStringLiteral("ta-lock-test"));
  EXPECT_TRUE(again.Acquired());
}

TEST(SingleInstance, WithoutRuntimeFolderUsesAPrivateFolderUnderTmp) {
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qunsetenv("XDG_RUNTIME_DIR");
  // The folder is worked out from the environment at the time of the call, so the variable has to
  // be unset before this line and before the locks are made.
  const QString folder = SingleInstanceLock::LockDirectory();
  {
    SingleInstanceLock first(QStringLiteral("ta-lock-tmp-test"));
    SingleInstanceLock second(QStringLiteral("ta-lock-tmp-test"));
    EXPECT_TRUE(first.Acquired());
    EXPECT_FALSE(second.Acquired());
  }
  // Put back before the checks, as the rest of the tests in this program share the environment.
  qputenv("XDG_RUNTIME_DIR", saved);
  EXPECT_TRUE(folder.startsWith("/tmp/"));
  // The mask joins two bits, so the result is 0 only when the group cannot read the folder and
  // others cannot write to it.
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteOther), 0);
  // Only this test's lock file is removed; the folder may hold locks of programs that are running.
  QFile::remove(folder + "/ta-lock-tmp-test.lock");
}

TEST(SingleInstance, RuntimeFolderIsUsedOnlyWhenPrivateToTheUser) {
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  QTemporaryDir scratch;
  // The user id makes the folder differ per user: for id 1000 it is /tmp/ta-1000.
  const QString fallback = QStringLiteral("/tmp/ta-%1").arg(::getuid());
  struct Case {
    const char* name;
    QFile::Permissions permissions;  // none: a plain file of that name
    bool used;
  };
  const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  // "shared" is rwxr-xr-x: nobody else can write there, yet it is refused, so being readable by
  // others is enough. The permissions of "file" and "missing" are not used, since no folder is
  // made for them.
  const Case cases[] = {
      {"private", owner, true},
      {"shared", owner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther,
       false},
      {"group-writable", owner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup, false},
      {"world-writable", owner | QFile::WriteOther | QFile::ExeOther, false},
      {"file", {}, false},
      {"missing", owner, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString runtime = scratch.path() + "/" + c.name;
    if (QByteArray(c.name) == "file") {
      // The temporary QFile is closed at the end of the statement and leaves an empty plain file
      // where a folder is expected.
      QFile(runtime).open(QIODevice::WriteOnly);
    } else if (QByteArray(c.name) != "missing") {
      ASSERT_TRUE(QDir().mkdir(runtime));
      // Set explicitly because the mode that mkdir() gives depends on the process's umask.
      ASSERT_TRUE(QFile::setPermissions(runtime, c.permissions));
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_EQ(SingleInstanceLock::LockDirectory().toStdString(),
              (c.used ? runtime : fallback).toStdString());
    SingleInstanceLock first(QStringLiteral("ta-lock-runtime-test"));
    SingleInstanceLock second(QStringLiteral("ta-lock-runtime-test"));
    EXPECT_TRUE(first.Acquired());
    EXPECT_FALSE(second.Acquired());
    // Checked while `first` still holds the lock. Locking works in every case; what changes is
    // where the file lies, and in the refused cases nothing may be written to the runtime folder.
    EXPECT_EQ(QFile::exists(runtime + "/ta-lock-runtime-test.lock"), c.used);
  }
  qputenv("XDG_RUNTIME_DIR", saved);
  QFile::remove(fallback + "/ta-lock-runtime-test.lock");
}

// Closes the next message box with `button` once it is up, noting what it showed.
struct MessageBoxAnswer {
  QString caption;
  QString text;
  QStringList buttonTexts;
  QMessageBox::Icon icon = QMessageBox::NoIcon;

  // Call this before the code that opens the box, which blocks until it is answered. The timer
  // fires once, inside the box's own event loop, so each box needs its own call. The object must
  // outlive the box, and `button` must be one the box offers, as box->button() returns null for
  // others.
  void ArmWith(QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      // As shown: the mnemonic marker is drawn as an underline.
      for (QAbstractButton* b : box->buttons()) buttonTexts << b->text().remove('&');
      // Comes last, because the click ends the box whose texts are being noted.
      box->button(button)->click();
    });
  }
};

TEST(MessageBoxes, CaptionIsTheProgramNameAndButtonsSpeakJapanese) {
  // Has to come before the box is made, as the button texts are looked up at that point. A label
  // such as "はい(&Y)" is noted as "はい(Y)", which is the form compared below.
  ASSERT_TRUE(InstallJapaneseTranslation(*QCoreApplication::instance()));
  MessageBoxAnswer answer;
  answer.ArmWith(QMessageBox::No);
  const auto pressed = ShowMessage(nullptr, QStringLiteral("質問"), QMessageBox::Warning,
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(pressed, QMessageBox::No);
  EXPECT_EQ(answer.caption, ProgramBaseName());
  EXPECT_EQ(answer.text, QStringLiteral("質問"));
  EXPECT_EQ(answer.icon, QMessageBox::Warning);
  EXPECT_TRUE(answer.buttonTexts.contains(QStringLiteral("はい(Y)")));
  EXPECT_TRUE(answer.buttonTexts.contains(QStringLiteral("いいえ(N)")));
  EXPECT_TRUE(answer.buttonTexts.contains(QStringLiteral("キャンセル")));
}

TEST(MessageBoxes, ValidationTexts) {
  const QtProgramHost host;
  EXPECT_EQ(LengthLimitMessage(host, 32), "32 文字以内で入力してください。");
  EXPECT_EQ(PositiveIntegerMessage(host), "正の整数を入力してください。");
  EXPECT_EQ(IntegerRangeMessage(host, 0, 10), "0 から 10 までの整数を入力してください。");
}

TEST(HelpLauncher, OpensTheGuideAsAFileUrl) {
  QTemporaryDir folder;
  // The half-width kana in the name check that a path outside ASCII survives the way into a file
  // URL and back.
  const QString guide = folder.path() + "/taconfigﾍﾙﾌﾟ.html";
  QFile file(guide);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<html></html>");
  file.close();
  QList<QUrl> opened;
  // The opener never calls the failure callback it is handed, which counts as the desktop having
  // shown the guide; hence no viewer of the program's own below.
  HelpLauncher launcher(guide, [&](const QUrl& url, std::function<void()>) { opened << url; });
  EXPECT_TRUE(launcher.Open(nullptr));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(guide));
  EXPECT_EQ(launcher.OwnViewer(), nullptr) << "the desktop showed it";
}

TEST(HelpLauncher, AMissingGuideShowsTheStandardMessage) {
  QTemporaryDir folder;
  int calls = 0;
  HelpLauncher missing(folder.path() + "/none.html",
                       [&](const QUrl&, std::function<void()>) { ++calls; });
  MessageBoxAnswer answer;
  // Armed first, because Open() does not return until the message box is answered.
  answer.ArmWith(QMessageBox::Ok);
  EXPECT_FALSE(missing.Open(nullptr));
  // The launcher looks for the file before it turns to the desktop, so the opener is not tried at
  // all.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(answer.text, QStringLiteral("ﾍﾙﾌﾟの起動に失敗しました。"));
  EXPECT_EQ(answer.text, HelpFailureMessage());
  EXPECT_EQ(missing.OwnViewer(), nullptr);
}

TEST(StartupNotice, IsVisibleAtOnceWithItsCentredTextAndNoCloseBox) {
  CStartupNoticeDlg notice(StartupNoticeTemplate(131, "taconfig", 174, 167), kNoticeTextId);
  // No show() and no event loop comes before this check: the constructor itself puts the notice on
  // screen. It is not modal, so the start of the program can go on behind it.
  EXPECT_TRUE(notice.isVisible());
  EXPECT_FALSE(notice.isModal());
  EXPECT_FALSE(notice.windowFlags() & Qt::WindowCloseButtonHint);
  notice.SetText(QStringLiteral("プログラムを起動中です..."));
  auto* text = notice.ControlAs<QLabel>(kNoticeTextId);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), QStringLiteral("プログラムを起動中です..."));
  EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(notice.windowTitle(), QStringLiteral("taconfig"));
}

TEST(LinkIdleHook, WindowsGetEventsWhileTheLinkWaits) {
  auto clock = std::make_shared<ManualClock>();
  auto device = std::make_shared<test::ScriptedDevice>(clock);
  const ScopedSerialBackend backend(device, clock);
  ASSERT_TRUE(PortOpen("/dev/ttyS0"));
  InstallLinkIdleHook();
  int timerFired = 0;
  int firedDuringWait = 0;
  bool inWait = true;
  // Queued before the wait. Nothing else here runs an event loop, so the timer can only fire if
  // the idle hook handles events inside ReadUntil().
  QTimer::singleShot(0, [&] {
    ++timerFired;
    if (inWait) ++firedDuringWait;
  });
  const std::string reply = ReadUntil("OK\r\n", 1);  // a silent adapter: the limit runs out
  // From here on a firing would count in `timerFired` alone, which tells an event handled during
  // the wait from a late one.
  inWait = false;
  // The hook is taken out while the port and the scripted device still exist, so it does not run
  // on in later tests.
  RemoveLinkIdleHook();
  PortClose();
  EXPECT_EQ(reply, "");
  EXPECT_EQ(firedDuringWait, 1) << "events are handled while the link waits";
  EXPECT_EQ(timerFired, 1);
}

TEST(TerminationWatcher, SignalBecomesARequest) {
  // Must exist before the signal is raised: without a handler, SIGTERM ends the whole test
  // program.
  TerminationWatcher watcher;
  QSignalSpy requested(&watcher, &TerminationWatcher::Requested);
  std::raise(SIGTERM);
  // wait() returns true only for a signal emitted after it has begun, so the request has to arrive
  // through the event loop and not from within raise(). The two seconds are an upper limit; it
  // returns as soon as the request comes.
  EXPECT_TRUE(requested.wait(2000));
  EXPECT_EQ(requested.count(), 1);
}

}  // namespace
}  // namespace ta
