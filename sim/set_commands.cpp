#include "sim/set_commands.h"

#include <charconv>

namespace ta::sim {

namespace {

constexpr std::size_t kNumberLimit = 32;
constexpr std::size_t kSubaddressLimit = 19;

struct NumberedItem {
  char letter;
  int item;
  int min;
  int max;
  int step;
  void (*apply)(AdapterModel&, int);
};

// clang-format off
constexpr NumberedItem kItems[] = {
  {'N', 1, 0, 1, 1, [](AdapterModel& m, int v) { m.dataPort.pppMode = v != 0; }},
  {'N', 2, 0, 3, 1, [](AdapterModel& m, int v) { m.dataPort.discrimination = v; }},
  {'N', 4, 0, 1, 1, [](AdapterModel& m, int v) { m.dataPort.receiveSpeedCheck = v != 0; }},
  {'N', 5, 0, 1, 1, [](AdapterModel& m, int v) { m.dataPort.globalCheck = v != 0; }},
  {'N', 6, 0, 1, 1, [](AdapterModel& m, int v) { m.dataPort.subaddressCheck = v != 0; }},
  {'N', 9, 0, 60, 1, [](AdapterModel& m, int v) { m.dataPort.noTrafficMinutes = v; }},
  {'n', 10, 0, 1, 1, [](AdapterModel& m, int v) { m.dataPort.callback = v != 0; }},
  {'N', 11, 0, 1, 1, [](AdapterModel& m, int v) { m.dataPort.multilink = v != 0; }},
  {'N', 12, 0, 2, 1, [](AdapterModel& m, int v) { m.dataPort.callerIdNotify = v; }},
  {'N', 14, 0, 24, 1, [](AdapterModel& m, int v) { m.dataPort.dataTransferHours = v; }},
  {'M', 1, 0, 1, 1, [](AdapterModel& m, int v) { m.dataPort.multilink = v != 0; }},
  {'M', 3, 0, 1, 1, [](AdapterModel& m, int v) { m.multilinkSettings.throughputBod = v != 0; }},
  {'M', 4, 10, 60, 10, [](AdapterModel& m, int v) { m.multilinkSettings.linkAddDetectSeconds = v; }},
  {'M', 5, 10, 60, 10, [](AdapterModel& m, int v) { m.multilinkSettings.linkDelDetectSeconds = v; }},
  {'M', 6, 60, 90, 1, [](AdapterModel& m, int v) { m.multilinkSettings.linkAddThreshold = v; }},
  {'M', 7, 10, 40, 1, [](AdapterModel& m, int v) { m.multilinkSettings.linkDelThreshold = v; }},
};
// clang-format on

bool StorableText(std::string_view text, std::size_t limit) {
  if (text.size() > limit) return false;
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E || c == '=') return false;
  }
  return true;
}

}  // namespace

std::optional<int> ParseDecimal(std::string_view text) {
  if (text.starts_with('+')) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool SetNumberedItem(AdapterModel& model, char letter, int item, std::string_view value) {
  const std::optional<int> number = ParseDecimal(value);
  if (!number) return false;
  for (const NumberedItem& entry : kItems) {
    if (entry.letter != letter || entry.item != item) continue;
    if (*number < entry.min || *number > entry.max || (*number - entry.min) % entry.step != 0) {
      return false;
    }
    entry.apply(model, *number);
    return true;
  }
  return false;
}

std::optional<Address> ParseAddress(std::string_view text, char separator) {
  Address address;
  const std::size_t split = text.find(separator);
  address.number = std::string(text.substr(0, split));
  if (split != std::string_view::npos) address.subaddress = std::string(text.substr(split + 1));
  if (!StorableText(address.number, kNumberLimit) ||
      !StorableText(address.subaddress, kSubaddressLimit)) {
    return std::nullopt;
  }
  return address;
}

}  // namespace ta::sim
