// The built taupdate against tasim on a pseudo-terminal: the whole run from
// the port choice to the verdict, with a stand-in user pressing the buttons.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <vector>

#include "firmware/firmware_image.h"
#include "tests/support/program_process.h"
#include "tests/support/tasim_process.h"

namespace ta {
namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;
};

// Runs taupdate with `presses` for the stand-in user and the per-user files in `home`.
RunResult RunTaupdate(const QString& home, const std::string& presses) {
  // taupdate speaks the desktop's language; these runs are Japanese whatever the caller's is.
  const std::vector<std::string> environment = test::WithEnvironment(
      test::WithoutVariables(test::OwnEnvironment(), {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}),
      {"XDG_CONFIG_HOME=" + home.toStdString() + "/config", "XDG_RUNTIME_DIR=" + home.toStdString(),
       "QT_QPA_PLATFORM=offscreen", "QT_PLUGIN_PATH=" + std::string(STAND_IN_PLUGIN_DIR),
       "QT_QPA_GENERIC_PLUGINS=ta-stand-in-user", "TA_STAND_IN_PRESS=" + presses});
  // A run that waits for a press that never comes is ended, so the test reports it.
  const test::ProgramRun run = test::RunProgram({.program = TAUPDATE_PATH,
                                                 .environment = environment,
                                                 .output = home.toStdString() + "/taupdate.out"},
                                                std::chrono::seconds(90));
  RunResult result;
  result.exitCode = run.ExitCode();
  if (!run.end) result.output = "(taupdate did not end and was killed)\n";
  result.output += run.output;
  return result;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class UpdateEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    QDir().mkpath(home_.path() + "/config/ZEL");
  }
  // COM3 of the user's ports file is tasim's pseudo-terminal; COM2 names no device.
  void MapCom3To(const std::string& link) {
    QFile ports(home_.path() + "/config/ZEL/ports.conf");
    ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
    ports.write("[Ports]\nCOM2=" + home_.path().toUtf8() +
                "/no-such-tty\nCOM3=" + QByteArray::fromStdString(link) + "\n");
  }
  void StorePort(const char* port) {
    QFile stored(home_.path() + "/config/ZEL/taupdate.conf");
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write(QByteArray("[Setting]\nPort=") + port + "\n");
  }
  QByteArray StoredSetting() { return ReadAll(home_.path() + "/config/ZEL/taupdate.conf"); }

  QTemporaryDir home_;
};

TEST_F(UpdateEndToEnd, RealtimeLoadsTheImageIntoTheSimulator) {
  const QString imagePath = home_.path() + "/received.bin";
  test::TasimProcess tasim({"--pace", "--image", imagePath.toStdString()});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  MapCom3To(tasim.Link());
  StorePort("COM3");

  // OK in the port choice, OK to the question, OK to the outcome.
  const RunResult run = RunTaupdate(home_.path(), "OK,OK,OK");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("message: 本当に実行してよろしいですか？"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("message: 正常に終了しました KORVIAX-7の電源を入れ直してください"),
            std::string::npos)
      << run.output;
  const QByteArray received = ReadAll(imagePath);
  EXPECT_EQ(received.size(), static_cast<qsizetype>(kFirmwareImageLength));
  EXPECT_TRUE(received ==
              QByteArray(reinterpret_cast<const char*>(kFirmwareImage), kFirmwareImageLength));
  EXPECT_TRUE(StoredSetting().contains("Port=COM3")) << StoredSetting().toStdString();
}

TEST_F(UpdateEndToEnd, PortWithoutAdapterIsReportedAndCancelEnds) {
  test::TasimProcess tasim;
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  MapCom3To(tasim.Link());
  StorePort("COM2");  // nothing there

  // OK on COM2, OK to the port message, then the user gives up.
  const RunResult run = RunTaupdate(home_.path(), "OK,OK,ｷｬﾝｾﾙ");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("message: COMポート2がオープンできません。"), std::string::npos)
      << run.output;
  EXPECT_TRUE(StoredSetting().contains("Port=COM2")) << StoredSetting().toStdString();
}

}  // namespace
}  // namespace ta
