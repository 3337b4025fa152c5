// How the firmware transfer shows its progress: a bar redrawn in place on a
// terminal, plain lines otherwise.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace ta::cli {

// "[#########...........]  45%  13200/29392 bytes  17 s left", fitted to a
// terminal `columns` wide with its last column free: the bar narrows (30
// characters at most), then the byte count goes, then the bar. The time left
// is worked out from the rate so far ("" while nothing has been sent).
std::string ProgressBar(std::size_t sent, std::size_t total, std::chrono::milliseconds elapsed,
                        std::size_t columns);

// "sent 13200 of 29392 bytes (45%)".
std::string ProgressLine(std::size_t sent, std::size_t total);

// Percent steps for plain lines: true when `sent` crosses the next multiple of
// `step` percent since `lastShown`.
bool CrossesStep(std::size_t lastShown, std::size_t sent, std::size_t total, int step = 10);

}  // namespace ta::cli
