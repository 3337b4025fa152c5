// The download frame: CONNECT, length word, image, body sum, verdict.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "sim/at_interpreter.h"
#include "sim/download.h"

namespace ta::sim {
namespace {

// Plays the sending side of a firmware download against AtInterpreter: AT>D turns the interpreter
// from command lines to frame bytes, and the last byte of the frame turns it back with a verdict.
// TestImage builds an image, and Frame puts it between its length and a sum that may come from
// another image, which is how a damaged transfer is made. The tests then look at what the download
// leaves behind: the version told by ATI3, the last image, the image file and the state file.
constexpr std::size_t kImageSize = 29392;

// The version goes in at offset 32 and the zero bytes after it end the text. The body pattern runs
// through all 256 byte values, so high bytes are covered too.
std::string TestImage(const std::string& version) {
  std::string image(kImageSize, '\0');
  image.replace(16, 10, "FlashCheck");
  image.replace(32, version.size(), version);
  for (std::size_t i = kImageHeaderSize; i < image.size(); ++i) {
    image[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  }
  return image;
}

// Low byte first: 29392 is 0x72D0 and goes out as D0 72. A value above 65535 would lose its upper
// bits.
std::string Word(std::size_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// The length, the image and the sum that a sender computes from `summed`.
std::string Frame(const std::string& image, const std::string& summed) {
  return Word(image.size()) + image + Word(ImageBodySum(summed));
}

TEST(Download, SumCoversTheBodyOnly) {
  std::string image(300, '\0');
  image[10] = '\x7F';
  EXPECT_EQ(ImageBodySum(image), 0);
  // Bytes count as unsigned: 0xFF and 0x02 give 0x101, where signed characters would give 1.
  image[299] = '\xFF';
  image[256] = '\x02';
  EXPECT_EQ(ImageBodySum(image), 0x101);
  // Here the sum wraps: 29136 body bytes of 255 make 7429680, which leaves 24112 in sixteen bits.
  EXPECT_EQ(ImageBodySum(std::string(kImageSize, '\xFF')), (29136 * 255) % 65536);
}

TEST(Download, VerdictFollowsTheBodySum) {
  const std::string good = TestImage("1.20");
  std::string body = good;
  // Byte 5000 goes from 187 to 188, so the sum in the frame no longer matches the body.
  body[5000] = static_cast<char>(body[5000] + 1);
  std::string header = good;
  header[100] = '\x55';

  struct Case {
    const char* name;
    std::string sent;
    std::string verdict;
    std::string version;
  } cases[] = {
      {"correct image", Frame(good, good), "\r\nOK\r\n", "1.20"},
      {"changed body byte", Frame(body, good), "\r\nERROR\r\n", "1.10"},
      {"changed header byte", Frame(header, good), "\r\nOK\r\n", "1.20"},
  };
  for (const Case& c : cases) {
    AtInterpreter adapter;
    EXPECT_EQ(adapter.Feed("AT>D\r"), "AT>D\r\r\nCONNECT\r\n") << c.name;
    EXPECT_TRUE(adapter.InDownload());
    // Everything but the last byte brings no answer, and nothing is echoed.
    EXPECT_EQ(adapter.Feed(c.sent.substr(0, c.sent.size() - 1)), "") << c.name;
    EXPECT_EQ(adapter.Feed(c.sent.substr(c.sent.size() - 1)), c.verdict) << c.name;
    EXPECT_FALSE(adapter.InDownload());
    // The image is kept even when the verdict is ERROR; the version is what stays at 1.10 then.
    EXPECT_EQ(adapter.LastImage(), c.sent.substr(2, kImageSize)) << c.name;
    EXPECT_EQ(adapter.Feed("ATI3\r"), "ATI3\r\r\n" + c.version + "\r\n\r\nOK\r\n") << c.name;
  }
}

TEST(Download, AFrameSilentForTenSecondsIsAbandonedAndCommandsAreAnsweredAgain) {
  std::int64_t nowMs = 0;
  std::vector<std::string> notices;
  AtInterpreter adapter;
  adapter.SetClock([&] { return nowMs; });
  adapter.SetNoticeObserver([&](const std::string& notice) { notices.push_back(notice); });
  const std::string frame = Frame(TestImage("1.20"), TestImage("1.20"));
  adapter.Feed("AT>D\r");
  adapter.Feed(frame.substr(0, 500));
  nowMs += 9'999;
  EXPECT_EQ(adapter.Feed(frame.substr(500, 100)), "") << "a frame byte within ten seconds";
  // The limit runs from the latest frame byte, not from AT>D: 19998 ms have passed by now, but
  // just 9999 of them in silence.
  nowMs += 9'999;
  adapter.CheckDownloadIdle();
  EXPECT_TRUE(adapter.InDownload());
  nowMs += 1;
  // Feed looks at the clock before it takes the bytes, so at 10000 ms ATI3 is a command and not
  // more of the image.
  EXPECT_EQ(adapter.Feed("ATI3\r"), "ATI3\r\r\n1.10\r\n\r\nOK\r\n");
  EXPECT_FALSE(adapter.InDownload());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("after 600 bytes"), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find("ten seconds"), std::string::npos) << notices[0];
  EXPECT_EQ(adapter.LastImage(), "") << "an abandoned frame gives no image";
}

TEST(Download, BadVerdictFaultRejectsACorrectImage) {
  Faults faults;
  faults.badVerdict = true;
  AtInterpreter adapter(AdapterModel::FactoryDefaults(), faults);
  const std::string good = TestImage("1.20");
  adapter.Feed("AT>D\r");
  EXPECT_EQ(adapter.Feed(Frame(good, good)), "\r\nERROR\r\n");
  EXPECT_EQ(adapter.Model().firmwareVersion, "1.10");
}

TEST(Download, ReceivedImageIsSavedAndTheVersionSurvivesInTheStateFile) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tasim-dl-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  AtInterpreter adapter;
  adapter.SetImageFile((dir / "image.bin").string());
  adapter.SetStateFile((dir / "state.json").string());
  const std::string good = TestImage("2.01");
  // No AT$S follows, so the accepted download has to write the state file itself.
  adapter.Feed("AT>D\r");
  ASSERT_EQ(adapter.Feed(Frame(good, good)), "\r\nOK\r\n");
  {  // closed before the folder goes: Windows removes no open file
    std::ifstream in(dir / "image.bin", std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, good);
    std::ifstream state(dir / "state.json");
    const std::string json((std::istreambuf_iterator<char>(state)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(json.find("\"2.01\""), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

TEST(Download, VersionTextMustBePrintable) {
  std::string image(64, '\0');
  image.replace(32, 4, "1.30");
  EXPECT_EQ(ImageVersion(image), "1.30");
  // One unprintable character voids the whole text instead of cutting it to "1". The image of 20
  // bytes below ends before the version field and gives an empty text too.
  image[33] = '\x01';
  EXPECT_EQ(ImageVersion(image), "");
  EXPECT_EQ(ImageVersion(std::string(20, 'x')), "");
}

}  // namespace
}  // namespace ta::sim
