// taupdate's transfer against tasim pacing its bytes at 230400 bit/s: the wall
// time from the download command to the verdict, and the CPU share of that span.
// The transfer is driven by the same ticker and idle hook as the progress window.
#include <sys/resource.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "bench/benches.h"
#include "desktop/qt/program_host.h"
#include "firmware/firmware_transfer.h"
#include "serial/serial.h"
#include "tests/support/tasim_process.h"
#include "update_app/steady_ticker.h"

namespace ta::bench {

namespace {

using Steady = std::chrono::steady_clock;
using Step = FirmwareTransfer::Step;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool IsOutcome(Step step) {
  return step == Step::kAccepted || step == Step::kRejected || step == Step::kNotUpdatable;
}

}  // namespace

int RunUpdate(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  test::TasimProcess tasim({"--pace", "--speed", "230400"});
  if (!tasim.Ready()) {
    std::fprintf(stderr, "tasim did not start: %s\n", tasim.Output().c_str());
    return 1;
  }
  if (ConnectDevice(tasim.Link()) != kConnected) {
    std::fprintf(stderr, "no adapter on %s\n", tasim.Link().c_str());
    return 1;
  }

  FirmwareTransfer transfer;
  Steady::time_point wallStart;
  Steady::time_point wallEnd;
  double cpuStart = 0;
  double cpuEnd = 0;
  Step outcome = Step::kNothing;
  int ticks = 0;
  QtProgramHost host;  // as in the program, timer events are handled while the link waits
  SteadyTicker ticker(host, std::chrono::milliseconds(100), [&] {
    if (IsOutcome(outcome)) return;
    ++ticks;
    if (transfer.state() == FirmwareTransfer::State::kStart) {
      wallStart = Steady::now();
      cpuStart = CpuSeconds();
    }
    const Step step = transfer.Tick();
    if (!IsOutcome(step)) return;
    wallEnd = Steady::now();
    cpuEnd = CpuSeconds();
    outcome = step;
    QCoreApplication::quit();
  });
  ticker.Start();
  application.exec();
  PortClose();

  if (outcome != Step::kAccepted) {
    std::fprintf(stderr, "the simulator did not accept the image\n");
    return 1;
  }
  const double wall = std::chrono::duration<double>(wallEnd - wallStart).count();
  std::printf("update_wall_s %.3f\n", wall);
  std::printf("update_cpu_fraction %.5f\n", (cpuEnd - cpuStart) / wall);
  std::printf("update_ticks %d\n", ticks);
  return 0;
}

}  // namespace ta::bench
