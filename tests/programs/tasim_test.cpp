// tasim on a real pseudo-terminal, driven through the program's own channel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "serial/posix_serial_device.h"
#include "serial/serial.h"
#include "tests/support/tasim_flood.h"
#include "tests/support/tasim_process.h"

namespace ta {
namespace {

using namespace std::chrono_literals;
using test::TasimProcess;

// A missing file gives an empty string, the same as an empty file, because a stream that failed to
// open is already at its end.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process id keeps test programs running side by side apart, but the same name within one
// process gives the same path again. That is why tests remove the file before they rely on it
// being absent.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("tasim-" + std::to_string(::getpid()) + "-" + name))
      .string();
}

// The result holds the echoed command as well as the answer while echo is on, so callers either
// search it or compare it with the echo included. A port that hangs up gives an empty string.
std::string Ask(const std::string& line) {
  PortWrite(line);
  return AwaitAcknowledgement();
}

class TasimTest : public ::testing::Test {
 protected:
  // The separator is a global that connecting overwrites, so each test starts again from '/'
  // whatever the test before it learnt.
  void SetUp() override {
    UseSystemSerialBackend();
    g_subaddressSeparator = '/';
  }
  // Runs even when an ASSERT has left the test early. The test's own TasimProcess has been
  // destroyed by then, so a test that needs tasim to see the close must call PortClose itself.
  void TearDown() override { PortClose(); }
};

TEST_F(TasimTest, HandshakeAndListingsAt230400) {
  // The option differs from the '/' set in SetUp, so finding ';' after connecting shows that the
  // handshake took it from the adapter.
  TasimProcess tasim({"--separator", ";"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
  EXPECT_EQ(g_subaddressSeparator, ';');

  // Each setting as the command set writes it, then read back as the command set reads it.
  struct Setting {
    std::string set;
    std::string query;
    // Text that picks the wanted entry out of the listing that the query returns.
    std::string key;
    std::string unit;  // "" for a word
    std::string expected;
  } settings[] = {
      {"AT$N6=0\r", "AT$N\r", "DATA SUBADDRESS CHECK", "", "OFF"},
      {"AT$N5=0\r", "AT$N\r", "DATA GLOBAL CHECK", "", "OFF"},
      {"AT$N2=3\r", "AT$N\r", "DATA DISCRIMINATION", "", "NORMAL ONLY(3)"},
      {"AT$N12=0\r", "AT$N\r", "DATA ID NOTIFY", "", "FORBID"},
      {"AT$n10=1\r", "AT$N0\r", "(10)CALL BACK MODE", "", "ON"},
      {"AT$N9=10\r", "AT$N\r", "NOTHING TRANSFER TIME", "MIN", "10"},
      {"AT$N14=4\r", "AT$N\r", "DATA TRANSFER TIME", "H", "4"},
      {"AT$M3=1\r", "AT$M\r", "THROUGHPUT BOD", "", "ON(1)"},
      {"AT$M4=20\r", "AT$M\r", "LINK ADD DETECT TIME", "SEC", "20"},
      {"AT$M5=40\r", "AT$M\r", ")LINK DEL DETECT TIME", "SEC", "40"},
      {"AT$M6=90\r", "AT$M\r", "LINK ADD THRESHOLD", "%", "90"},
      {"AT$M7=10\r", "AT$M\r", "LINK DEL THRESHOLD", "%", "10"},
      {"AT&D1\r", "AT\\S0\r", "ER MODE", "", "ON HOLD"},
      {"AT&Z3=123;5\r", "AT&H\r", "3=", "", "123;5"},
  };
  // One adapter serves all rows, so earlier settings stay in force while later ones are checked.
  for (const Setting& s : settings) {
    // The echo ends with the command's own carriage return and the answer brings another, so AT&D1
    // comes back as "AT&D1\r\r\nOK\r\n".
    EXPECT_EQ(Ask(s.set), s.set + "\r\nOK\r\n");
    const std::string value = ListingValue(Ask(s.query), s.key);
    if (s.unit.empty()) {
      // Words are matched as a part of the value, since a listing may put more text around them.
      EXPECT_NE(value.find(s.expected), std::string::npos) << s.set << " gave " << value;
    } else {
      // Numbers must match exactly, so 100 would not pass for 10.
      EXPECT_EQ(std::to_string(ListingNumber(value, s.unit)), s.expected) << s.set;
    }
  }
  EXPECT_NE(Ask("AT#Z0311112222;7\r").find("OK"), std::string::npos);
  EXPECT_NE(Ask("AT#H\r").find("INFORMATION\r\n\r\n0311112222;7\r"), std::string::npos);
  // Letter case matters: the table sets item 10 with a small n and gets OK, while the capital N
  // form is refused.
  PortWrite("AT$N10=1\r");
  EXPECT_EQ(ReadUntil("ERROR\r\n", 3), "AT$N10=1\r\r\nERROR\r\n");
}

TEST_F(TasimTest, ThePortCanBeClosedAndReopened) {
  TasimProcess tasim;
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
  PortClose();
  ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
  EXPECT_NE(Ask("ATI3\r").find("\r\n1.10\r\n"), std::string::npos);
}

// A real port is reset by its last close; tasim does that once it has seen the close.
// Gives true once the port's exclusive claim has ended, which shows it has.
bool WaitUntilTheCloseIsSeen(const std::string& link) {
  // Starts as claimed so that the loop runs at least once.
  int exclusive = 1;
  for (int i = 0; i < 100 && exclusive != 0; ++i) {
    std::this_thread::sleep_for(10ms);
    const int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // A failed open counts as still claimed, since the claim itself makes open fail for ordinary
    // users. A privileged user can open the port regardless, so the flag has to be asked for too.
    if (fd < 0 || ::ioctl(fd, TIOCGEXCL, &exclusive) != 0) exclusive = 1;
    // Each probe closes its descriptor, so the helper leaves no open port behind for the caller's
    // next open.
    if (fd >= 0) ::close(fd);
  }
  return exclusive == 0;
}

TEST_F(TasimTest, ClosingEndsTheExclusiveClaimAndDropsUnreadReplies) {
  TasimProcess tasim;
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  {
    PosixSerialDevice port;  // takes the port with TIOCEXCL
    ASSERT_TRUE(port.Open(tasim.Link()));
    ASSERT_TRUE(port.Configure(230400));
    ASSERT_EQ(port.Write("ATI3\r", 5), 5);
  }  // closed before the reply was read
  // Reopening before tasim has seen the close could still find the old reply waiting.
  EXPECT_TRUE(WaitUntilTheCloseIsSeen(tasim.Link()));
  PosixSerialDevice again;
  ASSERT_TRUE(again.Open(tasim.Link()));
  // The timeout is the wanted result here: nothing may arrive.
  EXPECT_EQ(again.WaitReadable(200ms), WaitResult::kTimeout)
      << "a reply to the closed port came through";
}

TEST_F(TasimTest, AnswersOnlyAtItsSpeed) {
  TasimProcess tasim({"--speed", "9600"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  PosixSerialDevice port;
  ASSERT_TRUE(port.Open(tasim.Link()));
  // A pseudo-terminal carries bytes whatever speed is set, so the silence that follows comes from
  // tasim comparing the port's speed with its own.
  ASSERT_TRUE(port.Configure(230400));
  ASSERT_EQ(port.Write("ATI3\r", 5), 5);
  EXPECT_EQ(port.WaitReadable(300ms), WaitResult::kTimeout);
  ASSERT_TRUE(port.Configure(9600));
  ASSERT_EQ(port.Write("ATI3\r", 5), 5);
  // The longer limit costs nothing in a good run, because the wait ends as soon as a byte arrives.
  ASSERT_EQ(port.WaitReadable(2000ms), WaitResult::kReady);
}

TEST_F(TasimTest, LogHoldsEachCommandLineAsSent) {
  const std::string log = TempPath("log");
  std::filesystem::remove(log);
  {
    TasimProcess tasim({"--log", log});
    ASSERT_TRUE(tasim.Ready()) << tasim.Output();
    ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
    Ask("AT\\C\r");
    Ask("AT$n10=1\r");
    PortClose();
    EXPECT_TRUE(test::EndedCleanly(tasim.Stop()));
  }
  // The first two lines are the handshake from ConnectDevice. Each carriage return is logged as a
  // newline, and letter case is kept.
  EXPECT_EQ(ReadFile(log), "ATE1Q0V1I4\nAT/S\nAT\\C\nAT$n10=1\n");
  std::filesystem::remove(log);
}

TEST_F(TasimTest, StopSignalsRemoveTheLinkAndEndCleanly) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    TasimProcess tasim;
    ASSERT_TRUE(tasim.Ready()) << tasim.Output();
    // Shows the link was there to begin with, without which its absence after the signal would
    // prove nothing.
    EXPECT_TRUE(std::filesystem::is_symlink(tasim.Link()));
    EXPECT_TRUE(test::EndedCleanly(tasim.Stop(signal))) << signal;
    // symlink_status looks at the link itself. Following it would report a dangling link as gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tasim.Link()))) << signal;
    ::unlink(tasim.Link().c_str());
  }
}

TEST_F(TasimTest, StateFileCarriesSettingsToTheNextRun) {
  const std::string state = TempPath("state.json");
  std::filesystem::remove(state);
  {
    TasimProcess tasim({"--state", state});
    ASSERT_TRUE(tasim.Ready()) << tasim.Output();
    ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
    Ask("AT&D1\r");
    EXPECT_EQ(Ask("AT$S\r"), "AT$S\r\r\nOK\r\n");
    PortClose();
  }
  // The first process has been destroyed at the end of its block, so the setting can reach this
  // one only through the state file.
  TasimProcess again({"--state", state});
  ASSERT_TRUE(again.Ready()) << again.Output();
  ASSERT_EQ(ConnectDevice(again.Link()), kConnected);
  EXPECT_NE(ListingValue(Ask("AT\\S0\r"), "ER MODE").find("ON HOLD"), std::string::npos);
  std::filesystem::remove(state);
}

TEST_F(TasimTest, DownloadIsJudgedAndTheImageSaved) {
  const std::string imageFile = TempPath("image.bin");
  TasimProcess tasim({"--image", imageFile});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
  // The length is 0x72D0. The first 256 bytes stay zero except for the version text at offset 32,
  // which ATI3 reports after the download.
  std::string image(29392, '\0');
  image.replace(32, 4, "1.20");
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i < image.size(); ++i) {
    // The body starts at offset 256 and counts through 0 to 250, so byte 256 holds 5. Lost or
    // shifted bytes would show in the comparison with the saved file.
    if (i >= 256) image[i] = static_cast<char>(i % 251);
    // Only the body is summed, modulo 65536. Without the unsigned cast, a byte of 200 would add
    // -56 where char is signed.
    if (i >= 256) sum = static_cast<std::uint16_t>(sum + static_cast<unsigned char>(image[i]));
  }
  PortWrite("AT>D\r");
  ASSERT_EQ(WaitLine(3), "CONNECT");
  // 29392 with the low byte first.
  const std::uint8_t length[] = {0xD0, 0x72};
  PortWriteBytes(length, 2);
  // Sends 293 pieces of 100 bytes and a last one of 92.
  for (std::size_t at = 0; at < image.size(); at += 100) {
    PortWriteBytes(reinterpret_cast<const std::uint8_t*>(image.data() + at),
                   std::min<std::size_t>(100, image.size() - at));
  }
  const std::uint8_t sumBytes[] = {static_cast<std::uint8_t>(sum & 0xFF),
                                   static_cast<std::uint8_t>(sum >> 8)};
  PortWriteBytes(sumBytes, 2);
  EXPECT_EQ(WaitLine(10), "OK");
  // The saved file is the whole image, header included, without the length before it or the sum
  // after it.
  EXPECT_EQ(ReadFile(imageFile), image);
  EXPECT_NE(Ask("ATI3\r").find("\r\n1.20\r\n"), std::string::npos);
  std::filesystem::remove(imageFile);
}

TEST_F(TasimTest, ADownloadLeftByAClosedPortIsAbandoned) {
  TasimProcess tasim;
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
  PortWrite("AT>D\r");
  ASSERT_EQ(WaitLine(3), "CONNECT");
  // Read as a download, the first two bytes give a length of 0x1111, or 4369, so the 998 that
  // follow leave it unfinished.
  const std::string part(1000, '\x11');
  PortWriteBytes(reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
  PortClose();
  ASSERT_TRUE(WaitUntilTheCloseIsSeen(tasim.Link()));
  // The next program's handshake is heard as commands, not taken as image bytes.
  ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
  // Still the old version, so the partial image changed nothing.
  EXPECT_NE(Ask("ATI3\r").find("\r\n1.10\r\n"), std::string::npos);
}

TEST_F(TasimTest, HangupAfterTwoLinesLooksLikeAPulledAdapter) {
  TasimProcess tasim({"--fault", "hangup-after=2"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
  // The handshake used up the two allowed lines, so this third command meets the hang-up and gets
  // no text at all.
  EXPECT_EQ(Ask("ATI3\r"), "");
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone) << "ended by the hang-up, not the limit";
}

TEST_F(TasimTest, RejectsBadOptions) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--speed", "1234"}, {"--fault", "loud"}, {"--separator", "ab"}}) {
    TasimProcess tasim(args);
    // args[1] is the refused value, which labels a failure.
    EXPECT_FALSE(tasim.Ready()) << args[1];
    EXPECT_NE(tasim.Output().find("tasim"), std::string::npos) << args[1];
  }
}

TEST_F(TasimTest, AStateItCannotUseEndsItWithAMessage) {
  const std::string dir = TempPath("state-dir");
  const std::string fifo = TempPath("state-fifo");
  const std::string bad = TempPath("state-bad.json");
  std::filesystem::create_directory(dir);
  // Opening a FIFO for reading normally blocks until a writer comes, so this case also shows that
  // tasim ends instead of hanging.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(bad) << R"({"speed": 12345})";
  // The second item is what the message must mention: the path for the directory and the FIFO, but
  // the offending key for the readable file. The first entry spells out std::pair to fix the type
  // that the other two convert to.
  for (const auto& [path, named] : {std::pair{dir, dir}, {fifo, fifo}, {bad, "speed"}}) {
    TasimProcess tasim({"--state", path});
    EXPECT_FALSE(tasim.Ready()) << path;
    EXPECT_NE(tasim.Output().find(named), std::string::npos) << tasim.Output();
    const std::optional<test::ProgramEnd> end = tasim.Stop();
    // An empty result fails the check instead of being dereferenced.
    EXPECT_TRUE(end && end->exitCode == 2) << path;
  }
  std::filesystem::remove(dir);
  std::filesystem::remove(fifo);
  std::filesystem::remove(bad);
}

// --- Tests that wait real seconds -------------------------------------------------------

TEST_F(TasimTest, RealtimeAdapterAt57600IsFoundAfterTwoSpeedsTimeOut) {
  const std::string log = TempPath("log57600");
  std::filesystem::remove(log);
  TasimProcess tasim({"--speed", "57600", "--log", log});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
  EXPECT_GT(std::chrono::steady_clock::now() - start, 2s);
  // The adapter hears only at 57600, so an answer now shows the port stayed there.
  EXPECT_NE(Ask("ATI3\r").find("OK\r\n"), std::string::npos);
  // One handshake only: the attempts at the wrong speeds were not heard as commands. The log is
  // read while tasim still runs, so lines must reach the file without waiting for its exit.
  EXPECT_EQ(ReadFile(log), "ATE1Q0V1I4\nAT/S\nATI3\n");
  std::filesystem::remove(log);
}

TEST_F(TasimTest, RealtimeAWriterThatNeverReadsIsHeldBackAndCostsLittleMemory) {
  TasimProcess tasim;
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  // 5 MiB, meant to be more than tasim will take in while its replies go unread.
  constexpr std::size_t kFlood = 5 << 20;
  // A second without room to write means tasim has stopped taking bytes in.
  const long taken = test::FloodWithoutReading(tasim.Link(), kFlood, 1s);
  // Must come before the cast below, which would turn a negative result into a huge count.
  ASSERT_GT(taken, 0);
  EXPECT_LT(static_cast<std::size_t>(taken), kFlood) << "nothing held the writer back";
  const long peakKib = test::PeakMemoryKib(tasim.Pid());
  EXPECT_GT(peakKib, 0);
  // The limit is 64 MiB.
  EXPECT_LT(peakKib, 64 * 1024) << "tasim peaked at " << peakKib << " KiB";
  // Once the writer has gone, the next program is answered as usual.
  ASSERT_TRUE(WaitUntilTheCloseIsSeen(tasim.Link()));
  ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
  EXPECT_NE(Ask("ATI3\r").find("\r\n1.10\r\n"), std::string::npos);
}

// Collects what arrives on `port` until `end` has come or 5 seconds have passed.
std::string Collect(PosixSerialDevice& port, const std::string& end) {
  const auto start = std::chrono::steady_clock::now();
  std::string got;
  // The whole text is searched each time, so an end split over two reads is still found. On a
  // timeout the caller gets whatever had come.
  while (got.find(end) == std::string::npos && std::chrono::steady_clock::now() - start < 5s) {
    // Short waits let the loop look at the 5 second limit again, which it can overrun by about one
    // wait.
    if (port.WaitReadable(500ms) != WaitResult::kReady) continue;
    char buffer[256];
    const long n = port.Read(buffer, sizeof buffer);
    if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

TEST_F(TasimTest, RealtimePaceHoldsBytesToTheLineRateBothWays) {
  TasimProcess tasim({"--speed", "9600", "--pace"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  PosixSerialDevice port;
  ASSERT_TRUE(port.Open(tasim.Link()));
  ASSERT_TRUE(port.Configure(9600));
  // Ten bits a byte, with start and stop bits, makes 1041 whole microseconds at 9600.
  const auto byteTime = std::chrono::microseconds(10'000'000 / 9600);

  ASSERT_EQ(port.Write("AT$N\r", 5), 5);
  auto start = std::chrono::steady_clock::now();
  const std::string reply = Collect(port, "\r\nOK\r\n");
  ASSERT_NE(reply.find("\r\nOK\r\n"), std::string::npos);
  // Two bytes of allowance, since the clock starts only after the write and some bytes may already
  // be on their way.
  EXPECT_GE(std::chrono::steady_clock::now() - start, byteTime * (reply.size() - 2));

  // Towards the adapter: a short answer behind 400 bytes that it must first take in.
  ASSERT_EQ(port.Write("ATE0\r", 5), 5);
  Collect(port, "OK\r\n");
  const std::string burst = std::string(400, '\n') + "ATI3\r";
  start = std::chrono::steady_clock::now();
  ASSERT_EQ(port.Write(burst.data(), burst.size()), static_cast<long>(burst.size()));
  EXPECT_EQ(Collect(port, "OK\r\n"), "\r\n1.10\r\n\r\nOK\r\n");
  // The burst is 405 bytes, so at least 403 times 1041 microseconds, about 420 ms, must pass. The
  // short answer could not account for that by itself.
  EXPECT_GE(std::chrono::steady_clock::now() - start, byteTime * (burst.size() - 2));
}

TEST_F(TasimTest, RealtimeDripSendsOneByteAMillisecond) {
  TasimProcess tasim({"--fault", "drip"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
  const auto start = std::chrono::steady_clock::now();
  const std::string reply = Ask("AT$M\r");
  EXPECT_NE(reply.find("\r\nOK\r\n"), std::string::npos);
  // A reply of n bytes has n - 1 gaps of a millisecond between its first and last byte.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(reply.size() - 1));
}

TEST_F(TasimTest, RealtimeSilentAdapterIsNotFound) {
  TasimProcess tasim({"--fault", "silent"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  // The process is up and its link opens, so kNoAdapter here comes from the lack of any answer.
  EXPECT_EQ(ConnectDevice(tasim.Link()), kNoAdapter);
}

}  // namespace
}  // namespace ta
