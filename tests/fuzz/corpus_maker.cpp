// Writes the seed corpus of the fuzz targets from the simulated adapter's real
// replies: every command line the programs send is run once on a fresh
// adapter and its reply saved in the shape each target takes.
//
//   make_fuzz_corpus tests/fuzz/corpus
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "commands/charge_replies.h"
#include "sim/at_interpreter.h"
#include "sim/download.h"

namespace {

namespace fs = std::filesystem;
using ta::sim::AdapterModel;
using ta::sim::AtInterpreter;

struct Command {
  const char* name;  // file name of its seeds
  const char* line;
};

// Every command line of the handshake, the command set and the download.
const std::vector<Command> kCommands = {
    {"identify", "ATE1Q0V1I4\r"},
    {"separator", "AT/S\r"},
    {"last_call", "AT#C\r"},
    {"total_charge", "AT\\C\r"},
    {"clear_charge", "AT\\C1\r"},
    {"last_incoming", "AT\\L1\r"},
    {"last_outgoing", "AT\\L0\r"},
    {"reset", "ATZ1\r"},
    {"store", "AT$S\r"},
    {"version", "ATI3\r"},
    {"own_address", "AT#H\r"},
    {"set_own_address", "AT#Z0312345678/12\r"},
    {"data_port", "AT$N\r"},
    {"set_subaddress_check", "AT$N6=0\r"},
    {"set_global_check", "AT$N5=1\r"},
    {"set_discrimination", "AT$N2=2\r"},
    {"set_caller_id", "AT$N12=1\r"},
    {"callback", "AT$N0\r"},
    {"set_callback", "AT$n10=1\r"},
    {"set_no_traffic", "AT$N9=10\r"},
    {"set_transfer_hours", "AT$N14=2\r"},
    {"multilink", "AT$M\r"},
    {"set_bod", "AT$M3=1\r"},
    {"set_link_add_time", "AT$M4=20\r"},
    {"set_link_add_threshold", "AT$M6=90\r"},
    {"er_mode", "AT\\S0\r"},
    {"set_er_mode", "AT&D2\r"},
    {"phone_book", "AT&H\r"},
    {"set_phone_book", "AT&Z3=123/5\r"},
    {"download", "AT>D\r"},
    {"refused", "AT?\r"},
};

// Keys and units that the command set reads out of listings.
const std::vector<std::pair<std::string, std::string>> kListingKeys = {
    {"NOTHING TRANSFER TIME", "MIN"},
    {"DATA TRANSFER TIME", "H"},
    {"LINK ADD DETECT TIME", "SEC"},
    {")LINK DEL DETECT TIME", "SEC"},
    {"LINK ADD THRESHOLD", "%"},
    {"LINK DEL THRESHOLD", "%"},
    {"ER MODE", ""},
    {"3=", ""},
};

// An adapter with every record filled and one with every record empty.
AdapterModel FilledModel() {
  AdapterModel model = AdapterModel::FactoryDefaults();
  model.dataPort.noTrafficMinutes = 10;
  model.dataPort.dataTransferHours = 2;
  model.multilinkSettings.throughputBod = true;
  model.erMode = 1;
  return model;
}

AdapterModel EmptyModel() {
  AdapterModel model = AdapterModel::FactoryDefaults();
  model.calls = {};
  model.calls.lastCause = 0;
  model.ownAddress = {};
  model.phoneBook = {};
  return model;
}

std::string Reply(const AdapterModel& model, const std::string& line) {
  AtInterpreter adapter(model);
  return adapter.Feed(line);
}

// A small image with a version in its header, framed as taupdate sends it.
std::string DownloadFrame() {
  std::string image(ta::sim::kImageHeaderSize + 64, '\0');
  image.replace(ta::sim::kImageVersionOffset, 4, "2.00");
  for (std::size_t i = ta::sim::kImageHeaderSize; i < image.size(); ++i) {
    image[i] = static_cast<char>(i * 7);
  }
  const std::uint16_t sum = ta::sim::ImageBodySum(image);
  std::string frame;
  frame += static_cast<char>(image.size() & 0xFF);
  frame += static_cast<char>(image.size() >> 8);
  frame += image;
  frame += static_cast<char>(sum & 0xFF);
  frame += static_cast<char>(sum >> 8);
  return frame;
}

class CorpusWriter {
 public:
  explicit CorpusWriter(fs::path root) : root_(std::move(root)) {}

  void Write(const std::string& target, const std::string& name, const std::string& bytes) {
    const fs::path folder = root_ / target;
    fs::create_directories(folder);
    std::ofstream out(folder / ("sim-" + name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ok_ = ok_ && static_cast<bool>(out.flush());
    ++count_;
  }
  bool Ok() const { return ok_; }
  int Count() const { return count_; }

 private:
  fs::path root_;
  bool ok_ = true;
  int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_fuzz_corpus CORPUS_FOLDER\n";
    return 2;
  }
  CorpusWriter corpus(argv[1]);
  const std::string noFault("\0\0", 2);

  std::string session;
  for (const auto& [variant, model] :
       {std::pair{"", FilledModel()}, std::pair{"empty_", EmptyModel()}}) {
    for (const Command& command : kCommands) {
      const std::string reply = Reply(model, command.line);
      const std::string name = variant + std::string(command.name);
      corpus.Write("fuzz_replies", name, "/" + reply);
      if (std::string_view(command.line) == "AT$N\r" ||
          std::string_view(command.line) == "AT$M\r" ||
          std::string_view(command.line) == "AT\\S0\r" ||
          std::string_view(command.line) == "AT&H\r") {
        for (std::size_t k = 0; k < kListingKeys.size(); ++k) {
          const auto& [key, unit] = kListingKeys[k];
          if (reply.find(key) == std::string::npos) continue;
          corpus.Write("fuzz_listing", name + "_" + std::to_string(k),
                       key + "\n" + unit + "\n" + reply);
        }
      }
    }
  }
  for (const Command& command : kCommands) {
    corpus.Write("fuzz_at_interpreter", command.name, noFault + command.line);
    session += command.line;
  }
  corpus.Write("fuzz_at_interpreter", "session", noFault + session);
  corpus.Write("fuzz_at_interpreter", "download", std::string("\0\x80", 2) + DownloadFrame());

  // The download as taupdate reads it: CONNECT, then the verdict, in separate reads.
  AtInterpreter adapter(FilledModel());
  const std::string connect = adapter.Feed("AT>D\r");
  const std::string verdict = adapter.Feed(DownloadFrame());
  corpus.Write("fuzz_read_line", "download", connect + "\xFF" + verdict);

  for (const int cause : {16, 1, 127, 0, 4, 200}) {
    AdapterModel model = FilledModel();
    model.calls.lastCause = cause;
    const std::string raw = ta::CauseFromReply(Reply(model, "AT#C\r"));
    corpus.Write("fuzz_describe_cause", "cause_" + std::to_string(cause), raw);
  }

  // Adapters drawn from plain byte patterns: all zeros (short and empty texts), all
  // fives, and every byte value in turn.
  std::string ascending(512, '\0');
  for (std::size_t i = 0; i < ascending.size(); ++i) ascending[i] = static_cast<char>(i);
  corpus.Write("fuzz_round_trip", "zeros", std::string(512, '\0'));
  corpus.Write("fuzz_round_trip", "fives", std::string(512, '5'));
  corpus.Write("fuzz_round_trip", "ascending", ascending);

  std::cout << "wrote " << corpus.Count() << " seeds under " << argv[1] << '\n';
  return corpus.Ok() ? 0 : 1;
}
