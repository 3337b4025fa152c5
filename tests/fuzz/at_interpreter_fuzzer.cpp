// Input: a fault choice, a feeding choice, then bytes from the computer. The
// simulated adapter must answer any bytes, download frames included, with
// output bounded by what it was fed, the same whether the bytes come at once or
// in pieces, shaped as its fault says, and keep its settings within range.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sim/at_interpreter.h"

namespace {

// Stops the run at a broken invariant, naming it.
void Fail(const char* what, int line) {
  std::fprintf(stderr, "invariant broken at line %d: %s\n", line, what);
  std::abort();
}
#define Require(holds) ((holds) ? void() : Fail(#holds, __LINE__))

// The longest reply one byte can bring: a listing for every two bytes of a
// command line (the phone book, at most ten entries of 32 + 19 characters,
// is the longest listing).
constexpr std::size_t kOutputPerByte = 1024;

ta::sim::Faults FaultsFor(std::uint8_t choice) {
  ta::sim::Faults faults;
  switch (choice % 8) {
    case 1:
      faults.silent = true;
      break;
    case 2:
      faults.error = true;
      break;
    case 3:
      faults.noIdent = true;
      break;
    case 4:
      faults.garbage = true;
      break;
    case 5:
      faults.zeroBytes = true;
      break;
    case 6:
      faults.noConnect = true;
      break;
    case 7:
      faults.badVerdict = true;
      break;
    default:
      break;
  }
  return faults;
}

void RequireSaneModel(const ta::sim::AdapterModel& model) {
  Require(model.separator > ' ' && model.separator <= '~');
  Require(model.erMode >= 0 && model.erMode <= 2);
  Require(model.dataPort.discrimination >= 0 && model.dataPort.discrimination <= 3);
  Require(model.dataPort.callerIdNotify >= 0 && model.dataPort.callerIdNotify <= 2);
  for (const ta::sim::Address& entry : model.phoneBook) {
    Require(entry.number.size() <= 32 && entry.subaddress.size() <= 19);
  }
  Require(model.ownAddress.number.size() <= 32 && model.ownAddress.subaddress.size() <= 19);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const ta::sim::Faults faults = FaultsFor(data[0]);
  const std::size_t piece = (data[1] & 0x0F) + 1;
  std::string input = (data[1] & 0x80) ? "AT>D\r" : "";  // straight into the download frame
  input.append(reinterpret_cast<const char*>(data) + 2, size - 2);

  ta::sim::AtInterpreter whole(ta::sim::AdapterModel::FactoryDefaults(), faults);
  const std::string out = whole.Feed(input);

  ta::sim::AtInterpreter pieces(ta::sim::AdapterModel::FactoryDefaults(), faults);
  std::string outInPieces;
  for (std::size_t at = 0; at < input.size(); at += piece) {
    outInPieces += pieces.Feed(std::string_view(input).substr(at, piece));
  }
  Require(out == outInPieces);
  Require(whole.Model() == pieces.Model());
  Require(whole.InDownload() == pieces.InDownload());
  Require(whole.LastImage() == pieces.LastImage());

  Require(out.size() <= input.size() * kOutputPerByte);
  if (faults.silent) Require(out.empty());
  for (const char byte : out) {
    if (faults.zeroBytes) Require(byte == '\0');
    if (faults.garbage) Require(static_cast<unsigned char>(byte) >= 0x80);
  }
  RequireSaneModel(whole.Model());
  RequireSaneModel(whole.Stored());
  Require(whole.LastImage().size() <= 0xFFFF);
  return 0;
}
