// A second start brings the first copy's window forward: two real processes
// of one program, the first with its window minimised and away from the user.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "desktop/raise_request.h"

namespace ta {
namespace {

constexpr int kWaitMs = 20000;  // a bound for a loaded machine, not a pace

class RaiseRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime_.isValid());  // made with mode 0700, as a session's runtime folder is
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime_.path() + "/config");
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }

  void Start(QProcess& copy) {
    copy.setProcessEnvironment(environment_);
    copy.setProcessChannelMode(QProcess::SeparateChannels);
    copy.start(QStringLiteral(RAISE_PEER_PATH), {});
  }

  QTemporaryDir runtime_;
  QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

TEST_F(RaiseRequestTest, SecondCopyEndsSilentlyAndTheFirstComesForward) {
  QProcess first;
  Start(first);
  ASSERT_TRUE(first.waitForReadyRead(kWaitMs)) << first.readAllStandardError().toStdString();
  ASSERT_EQ(first.readLine().trimmed(), QByteArray("ready"));

  // The request goes through a socket only this user can reach.
  struct stat socket {};
  const QByteArray socketPath =
      QFile::encodeName(RaiseSocketPath(runtime_.path(), QStringLiteral("raise_peer")));
  ASSERT_EQ(::lstat(socketPath.constData(), &socket), 0);
  EXPECT_TRUE(S_ISSOCK(socket.st_mode));
  EXPECT_EQ(socket.st_uid, ::getuid());

  QProcess second;
  Start(second);
  ASSERT_TRUE(second.waitForFinished(kWaitMs));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(second.readAllStandardOutput().isEmpty()) << "the second copy shows nothing";

  ASSERT_TRUE(first.waitForFinished(kWaitMs)) << "the first copy's window never came forward";
  EXPECT_EQ(first.readAllStandardOutput().trimmed(), QByteArray("raised"));
  EXPECT_EQ(first.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(QFile::decodeName(socketPath))) << "the socket goes with its copy";
}

TEST_F(RaiseRequestTest, NobodyListeningIsNoWaitAndNoFailure) {
  EXPECT_FALSE(SendRaiseRequest(RaiseSocketPath(runtime_.path(), QStringLiteral("nobody"))));
}

}  // namespace
}  // namespace ta
