// A pseudo-terminal pair for tests and benches: the program's side opens
// SlavePath() like a serial port; the test plays the adapter on the master.
#pragma once

#include <string>

namespace ta::test {

class PtyPair {
 public:
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool ok() const { return master_ >= 0; }
  const std::string& SlavePath() const { return slavePath_; }
  int master() const { return master_; }
  // Writes to the program's side.
  void Send(const std::string& bytes) const;
  // Everything the program's side has sent so far (waits up to `ms` for the first byte).
  std::string Receive(int ms = 0) const;
  // The peer goes away, as a pulled USB adapter does.
  void HangUp();

 private:
  int master_ = -1;
  int slaveKeeper_ = -1;  // keeps the slave alive while the program closes and reopens it
  std::string slavePath_;
};

}  // namespace ta::test
