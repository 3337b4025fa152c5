// The exchange every operation uses: one command line, written piece by piece,
// then the acknowledgement wait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ta {

// Writes each piece with its own PortWrite, in order (an empty piece writes nothing), then waits
// for "OK\r\n" (3 seconds at most) and returns everything received, acknowledged or not.
// Sends nothing and returns "" at once while an ExchangeLog stops at silence
// (ExchangeLog::Stopped). An exception from the idle hook passes through; the
// line is then recorded as kInterrupted if the device took all of it.
std::string SendCommandLine(const std::vector<std::string>& pieces);

// A number as a command line carries it: plain signed decimal.
std::string Decimal(std::int64_t value);

}  // namespace ta
