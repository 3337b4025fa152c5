// A port that another program holds: opening it is refused plainly (EBUSY),
// the handshake reports the port as unavailable, and the other program goes on
// talking to its adapter as if nothing had happened.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "commands/commands.h"
#include "serial/serial.h"
#include "tests/support/tasim_process.h"

namespace ta::test {
namespace {

// The other program, in a child process: finds the adapter on `link`, says "R",
// then answers each "Q" from the test with the firmware version it reads, and
// lets go of the port at anything else.
[[noreturn]] void RunOtherProgram(const std::string& link, int requests, int answers) {
  UseSystemSerialBackend();
  if (ConnectDevice(link) != kConnected) ::_exit(10);
  if (::write(answers, "R", 1) != 1) ::_exit(11);
  char request = 0;
  while (::read(requests, &request, 1) == 1 && request == 'Q') {
    std::string version;
    QueryFirmwareVersion(version);
    version += '\n';
    if (::write(answers, version.data(), version.size()) != static_cast<ssize_t>(version.size())) {
      ::_exit(12);
    }
  }
  PortClose();
  ::_exit(0);
}

class OtherProgram {
 public:
  explicit OtherProgram(const std::string& link) {
    int requests[2], answers[2];
    if (::pipe(requests) != 0 || ::pipe(answers) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(requests[1]);
      ::close(answers[0]);
      RunOtherProgram(link, requests[0], answers[1]);
    }
    ::close(requests[0]);
    ::close(answers[1]);
    requests_ = requests[1];
    answers_ = answers[0];
  }
  ~OtherProgram() {
    Finish();
    if (requests_ >= 0) ::close(requests_);
    if (answers_ >= 0) ::close(answers_);
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // Its first answer: "R" once it holds the port.
  std::string Started() { return ReadAnswer('R'); }
  // The firmware version it reads through its port now.
  std::string AskVersion() {
    if (::write(requests_, "Q", 1) != 1) return "(no request)";
    return ReadAnswer('\n');
  }
  // Lets it close its port and end; its exit status.
  int Finish() {
    if (pid_ <= 0) return -1;
    [[maybe_unused]] const ssize_t n = ::write(requests_, "X", 1);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

 private:
  // Reads up to and including `last`, waiting at most 10 seconds.
  std::string ReadAnswer(char last) {
    std::string answer;
    char c = 0;
    while (answer.empty() || answer.back() != last) {
      pollfd p{answers_, POLLIN, 0};
      if (::poll(&p, 1, 10'000) <= 0 || ::read(answers_, &c, 1) != 1) return "(no answer)";
      answer += c;
    }
    if (last == '\n') answer.pop_back();
    return answer;
  }

  pid_t pid_ = -1;
  int requests_ = -1;
  int answers_ = -1;
};

TEST(PortHeldByAnotherProgram, IsRefusedWithoutDisturbingIt) {
  UseSystemSerialBackend();
  TasimProcess tasim;
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  OtherProgram other(tasim.Link());
  ASSERT_EQ(other.Started(), "R");
  ASSERT_EQ(other.AskVersion(), "1.10");

  EXPECT_FALSE(PortOpen(tasim.Link()));
  EXPECT_EQ(PortLastError().code, EBUSY) << PortLastError().message;
  EXPECT_EQ(ConnectDevice(tasim.Link()), kPortUnavailable);
  EXPECT_EQ(PortLastError().code, EBUSY) << PortLastError().message;

  // The holder's line is as it was: same speed, nothing flushed, still answered.
  EXPECT_EQ(other.AskVersion(), "1.10");
  EXPECT_EQ(other.AskVersion(), "1.10");
  const int status = other.Finish();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  // Once it has let go, the port is ours.
  EXPECT_EQ(ConnectDevice(tasim.Link()), kConnected);
  PortClose();
}

}  // namespace
}  // namespace ta::test
