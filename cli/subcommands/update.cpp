// tactl update [--image FILE] [--yes] [--test-image]: the firmware transfer
// that taupdate makes, the same bytes on the line, with the image checked first.
#include <memory>
#include <thread>

#include "cli/connection.h"
#include "cli/console.h"
#include "cli/firmware_checks.h"
#include "cli/interrupt_policy.h"
#include "cli/printable_text.h"
#include "cli/progress.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_transfer.h"
#include "firmware/tick_schedule.h"
#include "serial/ports_conf.h"

namespace ta::cli {

namespace {

// The pace of the transfer: RunUpdate gives this period to TickSchedule and calls Tick() once per
// pass.
constexpr std::chrono::milliseconds kTickPeriod{100};

// An empty imagePath selects the built-in image. testImage is only a permission: it does not
// choose an image, it lets one through that CheckedImage would otherwise refuse.
struct UpdateArguments {
  std::string imagePath;
  bool yes = false;
  bool testImage = false;
};

// The image to send, checked before any port is opened.
std::vector<std::uint8_t> CheckedImage(const UpdateArguments& arguments) {
  std::vector<std::uint8_t> image;
  const std::string shownName =
      arguments.imagePath.empty() ? _("the built-in image") : Outside(arguments.imagePath);
  // What the image is, as opposed to arguments.testImage, which is what the user allows. The
  // built-in image brings its own flag; a file is judged by its content alone further down.
  bool testImage = false;
  if (arguments.imagePath.empty()) {
    image.assign(FirmwareImage().begin(), FirmwareImage().end());
    testImage = kFirmwareIsTestImage;
  } else {
    std::string text;
    std::string error;
    const FileRead read = ReadRegularFile(arguments.imagePath, text, error);
    if (read == FileRead::kMissing) {
      throw Failure(kExitUsage, Tr("%1: no such file", shownName));
    }
    // A missing file has had its own message above; for other failures the text that
    // ReadRegularFile left in error is shown.
    if (read != FileRead::kRead) throw Failure(kExitUsage, error);
    image.assign(text.begin(), text.end());
  }
  // All problems found go into one message, each on an indented line, so the user sees them
  // together instead of one per run.
  const std::vector<std::string> problems = ImageProblems(image);
  if (!problems.empty()) {
    std::string message = Tr("%1 is not a firmware image for the adapter:", shownName);
    for (const std::string& problem : problems) message += "\n  " + problem;
    throw Failure(kExitUsage, message);
  }
  // Either sign is enough, so a test image given as a file is caught as well as a built-in one.
  if ((testImage || IsTestImage(image)) && !arguments.testImage) {
    throw Failure(kExitUsage, Tr("%1 is the test image made for tasim, not firmware for a real "
                                 "adapter; give --test-image to send it to a simulator",
                                 shownName));
  }
  return image;
}

// Shows progress in one of two ways, chosen once at construction: a bar redrawn in place on
// standard error, or separate notes when there is no status display. It keeps a reference to the
// Output, which must outlive it.
class ProgressDisplay {
 public:
  explicit ProgressDisplay(const Output& output)
      : output_(output), bar_(output.ShowsStatus()), start_(std::chrono::steady_clock::now()) {}

  void Show(std::size_t sent, std::size_t total) {
    if (output_.Quiet()) return;
    if (bar_) {
      // Time since construction, so the display is created just before the transfer starts, after
      // the question has been answered and the port opened.
      const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - start_);
      // Redrawn at the terminal's width of the moment: a window made narrower does not wrap it.
      WriteStandardError(
          "\r" + ProgressBar(sent, total, elapsed, TerminalColumns(StandardStream::kError)) +
          (sent == total ? "\n" : ""));
    } else if (CrossesStep(lastShown_, sent, total)) {
      output_.Note(ProgressLine(sent, total));
    }
    // Updated on each call that gets this far, even when no note was printed, so CrossesStep
    // compares neighbouring calls and not the last printed line.
    lastShown_ = sent;
  }
  // A note in the middle of the bar starts on a line of its own.
  void BreakLine() {
    // Before the first chunk there is no bar to break. In quiet mode Show returns before it sets
    // lastShown_, which stays 0, so no stray newline is written.
    if (bar_ && lastShown_ > 0) WriteStandardError("\n");
  }

 private:
  const Output& output_;
  bool bar_;
  std::chrono::steady_clock::time_point start_;
  std::size_t lastShown_ = 0;
};

// Checks the image, asks, opens the link, then drives the transfer tick by tick until it is
// finished. Failures leave by throwing Failure; the result is printed only for an accepted image.
void RunUpdate(Context& context, const UpdateArguments& arguments) {
  const Output& output = context.output;
  const std::vector<std::uint8_t> image = CheckedImage(arguments);
  const std::string version = ImageVersion(image);
  // Asked before the link is opened, so a refusal ends the command without touching the port.
  if (!arguments.yes &&
      !Confirm(Tr("Write firmware %1 (%2 bytes) into the adapter? Do not switch the adapter or "
                  "the computer off while it runs.",
                  version, image.size()),
               "--yes")) {
    throw Failure(kExitUsage, _("not updated"));
  }

  const AdapterLink link(context.options, output);
  // Presses are counted from here on. Being declared after the link, the catcher is removed before
  // the link is torn down, also when a Failure is thrown.
  InterruptCatcher interrupts;
  InterruptPolicy policy;
  ProgressDisplay progress(output);
  FirmwareTransfer transfer(image);
  TickSchedule schedule(std::chrono::steady_clock::now(), kTickPeriod);
  // Stays kNothing if the transfer finishes without one of the three final steps; the check after
  // the loop then treats it as not accepted.
  FirmwareTransfer::Step verdict = FirmwareTransfer::Step::kNothing;
  while (transfer.state() != FirmwareTransfer::State::kFinished) {
    const FirmwareTransfer::Step step = transfer.Tick();
    if (step == FirmwareTransfer::Step::kStarted) output.Note(_("download mode entered"));
    if (step == FirmwareTransfer::Step::kChunkSent)
      progress.Show(transfer.Progress(), transfer.Total());
    // step lasts for one pass only, so the final one is kept for the checks after the loop.
    if (step == FirmwareTransfer::Step::kNotUpdatable ||
        step == FirmwareTransfer::Step::kAccepted || step == FirmwareTransfer::Step::kRejected) {
      verdict = step;
    }
    // Take() gives all presses since the last pass, and each goes to the policy separately: two
    // presses during one pause are judged as two, not merged into one.
    for (int presses = interrupts.Take(); presses > 0; --presses) {
      // Once the transfer has finished there is nothing left to stop; a late press must not
      // replace the adapter's verdict with a message about a partial image.
      if (transfer.state() == FirmwareTransfer::State::kFinished) break;
      progress.BreakLine();
      if (policy.OnInterrupt(std::chrono::steady_clock::now()) == InterruptPolicy::Action::kStop) {
        throw Failure(kExitTransfer,
                      Tr("stopped after %1 of %2 bytes: the adapter holds a partial image; "
                         "switch it off and on and run the update again",
                         transfer.Progress(), transfer.Total()));
      }
      output.Warn(
          _("stopping now leaves the adapter with a partial image; the transfer goes on. "
            "Press Ctrl-C again within 3 seconds to stop anyway."));
    }
    // No pause after the last tick, so the verdict is reported at once. The clock is read again
    // here, after the tick and any messages have taken their time.
    if (transfer.state() != FirmwareTransfer::State::kFinished) {
      std::this_thread::sleep_for(schedule.NextDelay(std::chrono::steady_clock::now()));
    }
  }
  // Must come before the general check below, which would also match this verdict and wrongly
  // speak of a partly sent image.
  if (verdict == FirmwareTransfer::Step::kNotUpdatable) {
    throw Failure(kExitTransfer,
                  _("the adapter did not enter download mode (no CONNECT): it cannot be updated; "
                    "nothing was sent"));
  }
  // Covers both kRejected and a transfer that ended with no verdict.
  if (verdict != FirmwareTransfer::Step::kAccepted) {
    throw Failure(kExitTransfer, Tr("the adapter did not accept the image (sent %1 of %2 bytes); "
                                    "switch it off and on and run the update again",
                                    transfer.Progress(), transfer.Total()));
  }
  output.Result(Object(
      "", "",
      {Flag("accepted", true,
            Tr("firmware %1 accepted; switch the adapter off and on again to start it", version)),
       JsonOnly(Number("bytes", "", static_cast<std::int64_t>(transfer.Total()))),
       JsonOnly(Text("version", "", version))}));
}

}  // namespace

Subcommand AddUpdateCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app = parent.add_subcommand(
      "update", _("Load firmware into the adapter: the built-in image, or --image FILE"));
  // Shared by the option bindings and both lambdas below, so the parsed values outlive this
  // function.
  auto arguments = std::make_shared<UpdateArguments>();
  app->add_option("--image", arguments->imagePath,
                  _("firmware image file (29392 bytes), checked before the port is opened"))
      ->type_name("FILE");
  app->add_flag("-y,--yes", arguments->yes, _("do not ask before writing"));
  app->add_flag("--test-image", arguments->testImage,
                _("allow the test image made for tasim (never for a real adapter)"));
  AddCommonOptions(*app, options);
  return {app, [arguments](Context& context) { RunUpdate(context, *arguments); },
          [arguments] {
            // Evaluated after parsing, when imagePath is known; the built-in image involves no
            // file, hence the empty list.
            return arguments->imagePath.empty() ? std::vector<std::string>()
                                                : std::vector<std::string>{arguments->imagePath};
          }};
}

}  // namespace ta::cli
