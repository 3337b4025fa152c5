// The pure parts of tactl: image checks, progress, the
// Ctrl-C rule and the order of speeds tried.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cli/connection.h"
#include "cli/display_width.h"
#include "cli/exchange_check.h"
#include "cli/failure.h"
#include "cli/firmware_checks.h"
#include "cli/help_text.h"
#include "cli/interrupt_policy.h"
#include "cli/parse_errors.h"
#include "cli/printable_text.h"
#include "cli/progress.h"
#include "cli/speed_memory.h"
#include "cli/status_line.h"
#include "cli/write_report.h"
#include "firmware/firmware_image.h"

namespace ta::cli {
namespace {

// The backslash itself is not escaped, as C:\backup shows. That is why text already made printable
// comes through a second pass unchanged.
TEST(PrintableText, ControlsAndBrokenUtf8BecomeEscapesAndPrintableTextStays) {
  using namespace std::string_literals;
  // The s suffix keeps the zero byte inside its string, where a plain literal would end. Some
  // literals are split because a hex escape takes in every hex digit that follows: \x9B and 31m in
  // one piece would read as a single longer number.
  const std::pair<std::string, std::string> cases[] = {
      {"0312345678", "0312345678"},
      {"\x1B]0;owned\x07\x1B[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
      {"12\0 34"s, "12\\x00 34"},
      {"a\tb\nc\rd\x7F", "a\\tb\\nc\\rd\\x7F"},
      {"利用可回線/チャネルなし", "利用可回線/チャネルなし"},
      {"\xC2\x9B"
       "31m",
       "\\u009B31m"},                                            // CSI as a C1 control
      {"\xC2\xA0\xF0\x9F\x93\x9E", "\xC2\xA0\xF0\x9F\x93\x9E"},  // NBSP, U+1F4DE
      {"\x82\xA0", "\\x82\\xA0"},                                // Shift_JIS, not UTF-8
      {"\xE3\x81", "\\xE3\\x81"},                                // cut short
      {"\xC0\xAF", "\\xC0\\xAF"},                                // overlong "/"
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                       // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},              // beyond U+10FFFF
      {"a\xE2\x80\xAE"
       "b",
       "a\\u202Eb"},                                                      // turns the text around
      {"\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9", "\\u202A\\u2066\\u2069"},  // embedding, isolates
      {"\xE2\x80\xA9\xE2\x81\xAA", "\xE2\x80\xA9\xE2\x81\xAA"},           // next to them: kept
      {"C:\\backup", "C:\\backup"},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(PrintableText(text), shown) << shown;
    EXPECT_EQ(PrintableText(shown), shown) << "made printable twice: " << shown;
  }
  EXPECT_EQ(PrintableLines("settings that did not take:\n  x: \x1B[2J\n"),
            "settings that did not take:\n  x: \\x1B[2J\n");
}

// What a message quotes from outside: escaped whole as text, a line break too,
// while the message's own line breaks stay; as it came for JSON.
TEST(PrintableText, QuotedInputIsEscapedWholeAsTextAndKeptAsItCameForJson) {
  // The parts are joined into one string, so what Outside returns has to carry the bounds of the
  // quotation along with the text. The closing \x07 stands outside it and is still escaped, since
  // only the message's own line breaks are spared.
  const std::string message =
      "cannot open " + Outside("/tmp/x\n[Ports]\x1B") + ":\n  second line\x07";
  EXPECT_EQ(ShownMessage(message), "cannot open /tmp/x\\n[Ports]\\x1B:\n  second line\\x07");
  EXPECT_EQ(PlainMessage(message), "cannot open /tmp/x\n[Ports]\x1B:\n  second line\x07");
  // Quoted again, it stays one quotation.
  EXPECT_EQ(ShownMessage(Outside("a " + Outside("b\n") + " c\n")), "a b\\n c\\n");
  EXPECT_EQ(PlainMessage(Outside(Outside("x"))), "x");
  // Cut at a character, never inside one.
  const std::string long1 = std::string(kExcerptCharacters - 1, 'a') + "ドライバ";
  // The letters leave room for one more character, so the first katakana stays with all three of
  // its bytes and the ellipsis stands for the rest. Text of exactly kExcerptCharacters gets no
  // ellipsis.
  EXPECT_EQ(PlainMessage(OutsideExcerpt(long1)), std::string(kExcerptCharacters - 1, 'a') + "ド…");
  EXPECT_EQ(PlainMessage(OutsideExcerpt(std::string(kExcerptCharacters, 'a'))),
            std::string(kExcerptCharacters, 'a'));
  // Whatever Outside adds around the text takes up no columns, so a quoted value can be measured
  // for layout as it is.
  EXPECT_EQ(DisplayWidth(Outside("ab")), 2u);
}

TEST(FirmwareChecks, TheBuiltInImageFitsTheLayout) {
  EXPECT_TRUE(ImageProblems(FirmwareImage()).empty());
  EXPECT_EQ(ImageVersion(FirmwareImage()), "1.10");
  EXPECT_EQ(IsTestImage(FirmwareImage()), kFirmwareIsTestImage);
}

TEST(FirmwareChecks, DamagedImagesAreRefused) {
  struct Case {
    const char* label;
    std::size_t offset;
    std::uint8_t byte;
  };
  // Each byte must differ from the one the built-in image holds there, or the case damages
  // nothing. The last two offsets count back from the image's end, so they depend on its length of
  // 29392 bytes.
  const Case cases[] = {
      {"check word", 17, 'X'},
      {"version not zero padded", 40, 'A'},
      {"fill", 50, 0x00},
      {"closing check word", 29392 - 32, 'x'},
      {"closing count", 29392 - 20, 9},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the damage from adding up. Exactly one problem is expected,
    // so one bad field must not set off the other checks.
    std::vector<std::uint8_t> image(FirmwareImage().begin(), FirmwareImage().end());
    image[c.offset] = c.byte;
    EXPECT_EQ(ImageProblems(image).size(), 1u) << c.label;
  }
  std::vector<std::uint8_t> erased(FirmwareImage().begin(), FirmwareImage().end());
  std::fill_n(erased.begin(), 16, 0xFF);
  EXPECT_EQ(ImageProblems(erased).size(), 1u) << "start code";
  // The size has to be judged before any field is read: the closing fields lie near byte 29360,
  // far beyond the end of these 1000 bytes.
  EXPECT_EQ(ImageProblems(std::vector<std::uint8_t>(1000)).size(), 1u) << "size";
}

TEST(Progress, BarAndLines) {
  using std::chrono::milliseconds;
  // With nothing sent there is no rate to reckon from, so no time left is shown. The bar stops at
  // 30 cells although 80 columns have room for more.
  EXPECT_EQ(ProgressBar(0, 100, milliseconds(0), 80),
            "[..............................]   0%  0/100 bytes");
  EXPECT_EQ(ProgressBar(50, 100, milliseconds(4000), 50),
            "[#########.........]  50%  50/100 bytes  4 s left");
  EXPECT_EQ(ProgressBar(100, 100, milliseconds(8000), 36), "[#############] 100%  100/100 bytes");
  // 2900 of 29392 is 9.87%, rounded down to 9. For the steps below, 2800 and 2900 are both at 9%,
  // while 3000 is at 10%.
  EXPECT_EQ(ProgressLine(2900, 29392), "sent 2900 of 29392 bytes (9%)");
  EXPECT_FALSE(CrossesStep(2800, 2900, 29392));
  EXPECT_TRUE(CrossesStep(2900, 3000, 29392));
}

// The bar never reaches the terminal's last column, so it never wraps.
TEST(Progress, TheBarFitsTheTerminal) {
  using std::chrono::milliseconds;
  for (const std::size_t columns : {10u, 20u, 30u, 40u, 50u, 60u, 80u, 200u}) {
    for (const std::size_t sent : {0u, 13200u, 29392u}) {
      const std::string bar = ProgressBar(sent, 29392, milliseconds(17000), columns);
      EXPECT_LT(DisplayWidth(bar), columns) << columns << ": " << bar;
      EXPECT_NE(bar.find('%'), std::string::npos) << columns << ": " << bar;
    }
  }
  // 13200 bytes in 13200 ms is 1 ms a byte, so the 16192 bytes left take 16 s. Of 12 cells, 44.9%
  // is 5.4, drawn as 5.
  EXPECT_EQ(ProgressBar(13200, 29392, milliseconds(13200), 50),
            "[#####.......]  44%  13200/29392 bytes  16 s left");
  // In 30 columns the byte counts give way first, while the percentage and the time stay. Of 11
  // cells, 4.9 are due and 4 drawn: a cell is filled only when it is complete.
  EXPECT_EQ(ProgressBar(13200, 29392, milliseconds(13200), 30), "[####.......]  44%  16 s left");
}

TEST(StatusLine, AShorterStatusCoversTheLongerOneAndNothingWraps) {
  EXPECT_EQ(StatusUpdate(0, "Connecting to COM1…", 80), "\rConnecting to COM1…");
  // The first number is the width of the status now on screen. The new one is 19 columns wide, so
  // six blanks cover the rest of 25, and writing it again leaves the cursor right behind the text.
  EXPECT_EQ(StatusUpdate(25, "Connecting to COM1…", 80),
            "\rConnecting to COM1…      \rConnecting to COM1…");
  EXPECT_EQ(StatusUpdate(19, "", 80), "\r                   \r");
  EXPECT_EQ(StatusUpdate(0, "Connecting to COM1 (/dev/ttyUSB0)… 57600 bit/s", 20),
            "\rConnecting to COM1 ");
  // Width counts in columns, not characters: five may be used, each of these characters takes two,
  // and a third would need six.
  EXPECT_EQ(StatusUpdate(0, "接続中です", 6), "\r接続");
}

TEST(Interrupts, TheSecondPressWithinThreeSecondsStops) {
  using Clock = InterruptPolicy::Clock;
  const Clock::time_point t0{};
  InterruptPolicy policy;
  EXPECT_EQ(policy.OnInterrupt(t0), InterruptPolicy::Action::kWarn);
  // 3500 ms is too late for the first press, so this one warns again and starts a new three
  // seconds. The press at 6000 ms comes 2500 ms after it and stops; counted from t0 it would have
  // been too late.
  EXPECT_EQ(policy.OnInterrupt(t0 + std::chrono::milliseconds(3500)),
            InterruptPolicy::Action::kWarn);
  EXPECT_EQ(policy.OnInterrupt(t0 + std::chrono::milliseconds(6000)),
            InterruptPolicy::Action::kStop);
}

TEST(FastConnect, TheRememberedSpeedComesFirst) {
  using Speeds = std::vector<std::int32_t>;
  EXPECT_EQ(SpeedsToTry(std::nullopt, std::nullopt),
            (Speeds{230400, 115200, 57600, 38400, 19200, 9600}));
  // The remembered speed moves to the front and is not tried a second time at the end. A speed
  // asked for, the first argument, is tried alone, whatever is remembered.
  EXPECT_EQ(SpeedsToTry(std::nullopt, 9600), (Speeds{9600, 230400, 115200, 57600, 38400, 19200}));
  EXPECT_EQ(SpeedsToTry(19200, 9600), (Speeds{19200}));

  const std::string text = WithRememberedSpeed("", "/dev/ttyUSB0", 9600);
  EXPECT_EQ(RememberedSpeed(text, "/dev/ttyUSB0"), 9600);
  EXPECT_EQ(RememberedSpeed(text, "/dev/ttyUSB1"), std::nullopt);
  // 1200 is not among the speeds tried, so such an entry counts as nothing remembered.
  EXPECT_EQ(RememberedSpeed("[Speeds]\n/dev/ttyUSB0=1200\n", "/dev/ttyUSB0"), std::nullopt);
}

// Every device path, whatever it holds, is one line that is found again; the
// file never grows by remembering the same device twice.
TEST(FastConnect, AnyDevicePathIsRememberedOnOneLine) {
  for (const std::string device :
       {"/dev/ttyUSB0", "/tmp/odd=name", "/tmp/[x]", "/tmp/;c", "/tmp/#c", "/tmp/sp ace ",
        "/tmp/new\nline", "/tmp/100%", "/tmp/ドライバ"}) {
    std::string text = "[Speeds]\n/dev/other=9600\n";
    for (const std::int32_t speed : {9600, 57600, 57600, 230400}) {
      text = WithRememberedSpeed(text, device, speed);
    }
    EXPECT_EQ(RememberedSpeed(text, device), 230400) << device;
    EXPECT_EQ(RememberedSpeed(text, "/dev/other"), 9600) << device;
    // Three line ends are the heading, the other device and this one, even after four writes and
    // for a path that holds a line break.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << device << "\n" << text;
  }
  EXPECT_EQ(SpeedKey("/dev/serial/by-id/usb-FTDI_A1-if00"), "/dev/serial/by-id/usb-FTDI_A1-if00");
  EXPECT_EQ(SpeedKey("/tmp/a=b c"), "/tmp/a%3Db%20c");
}

TEST(FastConnect, TheFileDropsRepeatsAndJunkAndKeepsTheNewestDevices) {
  // What the file grew into before device keys were escaped: one more line a run.
  std::string grown = "[Speeds]\n/dev/ttyUSB0=9600\n";
  for (int i = 0; i < 50; ++i) grown += "/tmp/odd=name=57600\n";
  grown += "/dev/ttyUSB0=19200\n";
  const std::string cleaned = WithRememberedSpeed(grown, "/tmp/odd=name", 57600);
  // The later line for a device wins, so 19200 replaces 9600. The fifty unescaped lines are gone,
  // and one with the escaped key takes their place.
  EXPECT_EQ(cleaned, "[Speeds]\n/dev/ttyUSB0=19200\n/tmp/odd%3Dname=57600\n");

  std::string many;
  // The <= stores one device more than the limit, so exactly the first has to go.
  for (std::size_t i = 0; i <= kRememberedDevices; ++i) {
    many = WithRememberedSpeed(many, "/dev/pts/" + std::to_string(i), 9600);
  }
  EXPECT_EQ(RememberedSpeed(many, "/dev/pts/0"), std::nullopt) << "the oldest goes first";
  EXPECT_EQ(RememberedSpeed(many, "/dev/pts/1"), 9600);
  EXPECT_EQ(RememberedSpeed(many, "/dev/pts/" + std::to_string(kRememberedDevices)), 9600);
}

TEST(CommandLines, AreNamedByTheSettingTheyWrite) {
  EXPECT_EQ(SubjectOfCommandLine("AT$N9=5\r"), "no-traffic-timeout");
  EXPECT_EQ(SubjectOfCommandLine("AT$N2=1\r"), "call-discrimination");
  // The whole number has to be matched: AT$N12 also begins like a shorter command.
  EXPECT_EQ(SubjectOfCommandLine("AT$N12=1\r"), "caller-id");
  EXPECT_EQ(SubjectOfCommandLine("AT#Z123/4\r"), "own-address and own-subaddress");
  EXPECT_EQ(SubjectOfCommandLine("AT&Z7=\r"), "phone book entry 7");
  // A line that matches no setting is named by its own text, without the carriage return.
  EXPECT_EQ(SubjectOfCommandLine("AT$N\r"), "AT$N");
}

// How a setting's line ended puts it on its own line of the report; a setting
// of the groups with no exchange at all was not written.
TEST(WriteReport, EachOutcomeOfALineHasItsOwnWords) {
  using O = ExchangeOutcome;
  // Only one line is exchanged, so the group's other timer is reported as not written in every
  // case. With kNotSent both timers share that one entry.
  const std::string rest = "\n  not written: forced-disconnect-timer";
  const std::pair<O, std::string> cases[] = {
      {O::kAcknowledged, "\n  written: no-traffic-timeout" + rest},
      {O::kRefused, "\n  refused: no-traffic-timeout" + rest},
      {O::kNoAnswer, "\n  no answer: no-traffic-timeout" + rest},
      {O::kDeviceGone, "\n  no answer: no-traffic-timeout" + rest},
      {O::kUnacknowledged, "\n  answer cut short: no-traffic-timeout" + rest},
      {O::kInterrupted, "\n  sent, answer unknown: no-traffic-timeout" + rest},
      {O::kNotSent, "\n  not written: no-traffic-timeout, forced-disconnect-timer"},
  };
  const SettingGroup timers[] = {SettingGroup::kLineTimers};
  for (const auto& [outcome, report] : cases) {
    const Exchange exchanges[] = {{"AT$N9=5\r", "", outcome}};
    EXPECT_EQ(ProgressLines(ProgressOfWrite(exchanges, timers)), report);
  }
}

TEST(PortProblems, PermissionGetsTheDialoutHintOnLinux) {
  const std::string problem =
      PortOpenProblem({"COM1", "/dev/ttyS0"}, PortError{EACCES, "Permission denied"});
  EXPECT_NE(problem.find("/dev/ttyS0"), std::string::npos);
  EXPECT_NE(problem.find("Permission denied"), std::string::npos);
#ifdef _WIN32  // Windows refuses a port only to a second program; there is no group to join
  EXPECT_EQ(problem.find("dialout"), std::string::npos);
#else
  EXPECT_NE(problem.find("dialout"), std::string::npos);
#endif
  // The hint belongs to EACCES alone: joining a group does not help when the device is missing.
  EXPECT_EQ(
      PortOpenProblem({"/dev/x", "/dev/x"}, PortError{ENOENT, "No such file"}).find("dialout"),
      std::string::npos);
}

TEST(Help, TextIsWrappedAtSpacesAndBetweenJapaneseCharacters) {
  EXPECT_EQ(Wrapped("one two three four", 9, 2), "one two\n  three\n  four");
  EXPECT_EQ(Wrapped("/dev/serial/by-id/usb-FTDI", 10), "/dev/serial/by-id/usb-FTDI");
  // The width leaves out the indent: four characters fill 8 columns, and the second line is 9 wide
  // with its leading blank.
  EXPECT_EQ(Wrapped("ポートを開けません", 8, 1), "ポートを\n 開けませ\n ん");
  EXPECT_EQ(NearestName("inof", {"ports", "info", "show"}), "info");
  EXPECT_EQ(NearestName("frobnicate", {"ports", "info", "show"}), "");
}

}  // namespace
}  // namespace ta::cli
