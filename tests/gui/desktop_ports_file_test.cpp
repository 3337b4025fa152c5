// The per-user ports file: what its [Ports] section maps, and a file of that
// name that is no regular file, or an entry that is no device path, refused
// with a warning instead of stalling or opening the wrong thing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <chrono>
#include <future>
#include <memory>

#include "desktop/qt/port_resolver.h"
#include "serial/channel.h"
#include "tests/support/scripted_device.h"

namespace ta {
namespace {

// Collects what the code under test warns about.
class Warnings {
 public:
  // A message handler is a plain function pointer, so the lambda cannot capture the object; it
  // reaches the list through the static `seen_`. Only one instance may therefore live at a time,
  // as a second would take over the pointer.
  Warnings() {
    seen_ = &messages_;
    previous_ = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { *seen_ << text; });
  }
  ~Warnings() {
    // The old handler goes back first: a message arriving with `seen_` already null would be
    // written through a null pointer.
    qInstallMessageHandler(previous_);
    seen_ = nullptr;
  }
  const QStringList& Messages() const { return messages_; }

 private:
  static inline QStringList* seen_ = nullptr;
  QStringList messages_;
  QtMessageHandler previous_ = nullptr;
};

class PortsFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // This lies under the XDG_CONFIG_HOME that main() pointed at its temporary folder. It is
    // emptied here as well as in TearDown, so a run that stopped halfway leaves no entries for the
    // next test.
    folder_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ZEL";
    QDir(folder_).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder_));
  }
  void TearDown() override { QDir(folder_).removeRecursively(); }

  void Write(const QByteArray& text) {
    QFile file(PortsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QString folder_;
};

TEST_F(PortsFileOnDisk, BareNamesAreDevicesUnderDevAndOtherRelativePathsAreRefused) {
  Write("[Ports]\nCOM1=ttyUSB0\nCOM2=dev/ttyUSB1\nCOM3=./ttyUSB2\nCOM4=/dev/ttyACM0\nCOM5=..\n");
  Warnings warnings;
  EXPECT_EQ(ResolvePortName("COM1", PortsFilePath()), "/dev/ttyUSB0");
  EXPECT_EQ(ResolvePortName("COM4", PortsFilePath()), "/dev/ttyACM0");
  EXPECT_TRUE(warnings.Messages().isEmpty()) << warnings.Messages().join('\n').toStdString();
  for (const char* refused : {"COM2", "COM3", "COM5"}) {
    EXPECT_EQ(ResolvePortName(refused, PortsFilePath()), "") << refused;
  }
  // One warning for each refused name, in the order of the calls above, so index 0 belongs to
  // COM2. The two accepted names added none.
  ASSERT_EQ(warnings.Messages().size(), 3);
  EXPECT_TRUE(warnings.Messages()[0].contains("COM2: \"dev/ttyUSB1\" is a relative path"))
      << warnings.Messages()[0].toStdString();
  EXPECT_TRUE(warnings.Messages()[0].startsWith(PortsFilePath()));
}

TEST_F(PortsFileOnDisk, RefusedEntryLeavesThePortClosedWithTheUsualFailure) {
  Write("[Ports]\nCOM2=dev/ttyUSB1\n");
  Warnings warnings;
  auto clock = std::make_shared<ManualClock>();
  auto device = std::make_shared<test::ScriptedDevice>(clock);
  const ScopedSerialBackend backend(device, clock);
  InstallPortResolver();
  EXPECT_FALSE(PortOpen("COM2"));
  const PortError error = PortLastError();
  // The resolver outlives this test unless it is cleared, and later tests would then open ports by
  // way of this file. The error is copied before that.
  SetPortResolver({});
  EXPECT_TRUE(device->OpenedPaths().empty()) << "nothing relative to the working folder is opened";
  // PortOpenFailureMessage() adds no permission hint for this code, so the user sees only the
  // usual sentence.
  EXPECT_EQ(error.code, ENOENT);
}

TEST_F(PortsFileOnDisk, AFileThatIsNoRegularFileIsIgnoredWithoutWaiting) {
  const QByteArray path = QFile::encodeName(PortsFilePath());
  struct Case {
    const char* what;
    // Makes the entry at the given path and returns whether that worked. Lambdas without captures
    // convert to this pointer type.
    bool (*make)(const char* path);
  };
  const Case cases[] = {
      {"FIFO", [](const char* at) { return ::mkfifo(at, 0600) == 0; }},
      {"folder", [](const char* at) { return ::mkdir(at, 0700) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.make(path.constData()));
    Warnings warnings;
    // Opening a FIFO for reading waits for a writer, so the call runs on its own thread and can be
    // given a time limit. Without std::launch::async the call might be deferred, and wait_for()
    // would then never report it ready.
    auto resolved =
        std::async(std::launch::async, [] { return ResolvePortName("COM2", PortsFilePath()); });
    if (resolved.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      // Let a reader stuck on the FIFO go before failing.
      ::close(::open(path.constData(), O_WRONLY | O_NONBLOCK));
      // This does not leave the test: the future still has to be collected below, which works
      // because opening the write end has released the reader.
      ADD_FAILURE() << "reading the ports file blocked";
    }
    // get() also ends the worker's use of the warning list, so reading the list on this thread
    // afterwards is no race.
    EXPECT_EQ(resolved.get(), DefaultPortPath("COM2"));
    ASSERT_EQ(warnings.Messages().size(), 1);
    EXPECT_EQ(warnings.Messages()[0], PortsFilePath() + " is not a regular file; it is ignored");
    ::unlink(path.constData());
    ::rmdir(path.constData());
  }
}

}  // namespace
}  // namespace ta
