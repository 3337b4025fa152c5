/*
 * Turns an AdapterModel into JSON and back. The settings table and ForEachText each drive both
 * directions, so what they list is written and read under the same key. Loading starts from the
 * factory values and overwrites those the file holds; the first bad value throws BadValue, which
 * ModelFromJson turns into an error text, and the half-filled model is dropped. Saving writes a
 * second file and renames it over the first.
 */
#include "sim/state_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "sim/download.h"
#include "sim/set_commands.h"
#include "sim/settings_table.h"

namespace ta::sim {

using nlohmann::json;

namespace {

// Also spelled out in the description of kChargeRule, which has to change with it.
constexpr std::size_t kChargeDigits = 10;

// A value of the file that the adapter cannot hold.
struct BadValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "/dataPort/noTrafficMinutes" as users read it: "dataPort.noTrafficMinutes".
std::string KeyName(std::string_view pointer) {
  // Lookup passes an empty pointer when the root itself is not an object.
  if (pointer.empty()) return "the state";
  std::string name(pointer.substr(1));
  for (char& c : name) {
    if (c == '/') c = '.';
  }
  return name;
}

// Builds the whole message from key, rule and value, such as: calls.lastCharge must be at most 10
// decimal digits, not "12a".
[[noreturn]] void Reject(std::string_view pointer, const std::string& rule, const json& value) {
  throw BadValue(KeyName(pointer) + " must be " + rule + ", not " + value.dump());
}

// The value at `pointer`, or nullptr when it is missing. Every group on the way must be an object.
const json* Lookup(const json& root, std::string_view pointer) {
  // Walks one name at a time to tell a missing member from a group of the wrong type. For
  // "/calls/lastCharge" the first round takes characters 1 to 5, the second 7 to 16, and start =
  // 18 then ends the loop. If calls is 5, the error names calls, not lastCharge. A member holding
  // null counts as present, so the readers refuse it. The result points into root and lives no
  // longer than it.
  const json* at = &root;
  std::size_t start = 1;
  while (start <= pointer.size()) {
    if (!at->is_object()) Reject(pointer.substr(0, start - 1), "an object", *at);
    // Without a further slash find gives npos, which min cuts back to the end of the pointer.
    const std::size_t end = std::min(pointer.find('/', start), pointer.size());
    const auto member = at->find(std::string(pointer.substr(start, end - start)));
    if (member == at->end()) return nullptr;
    at = &*member;
    start = end + 1;
  }
  return at;
}

// A text member of the model and what it may hold.
struct TextRule {
  std::size_t most;
  bool (*allowed)(char);  // each character
  const char* description;
};
constexpr TextRule kVersionRule{kImageVersionSize, [](char c) { return c >= 0x20 && c <= 0x7E; },
                                "at most 16 printable ASCII characters"};
constexpr TextRule kChargeRule{kChargeDigits, [](char c) { return c >= '0' && c <= '9'; },
                               "at most 10 decimal digits"};

bool Follows(const std::string& text, const TextRule& rule) {
  // Only the upper length is checked, so an empty text passes.
  if (text.size() > rule.most) return false;
  for (const char c : text) {
    if (!rule.allowed(c)) return false;
  }
  return true;
}

json AddressToJson(const Address& a) {
  return {{"number", a.number}, {"subaddress", a.subaddress}};
}

std::string TextAt(const json& object, const char* member, std::string_view pointer) {
  const auto found = object.find(member);
  // A missing part reads as empty, so an address may be given by its number alone.
  if (found == object.end()) return {};
  if (!found->is_string()) Reject(std::string(pointer) + "/" + member, "a text", *found);
  return found->get<std::string>();
}

Address AddressFromJson(const json& j, std::string_view pointer) {
  if (!j.is_object()) Reject(pointer, "an object with a number and a subaddress", j);
  Address address{TextAt(j, "number", pointer), TextAt(j, "subaddress", pointer)};
  if (!StorableAddress(address)) {
    Reject(pointer,
           "an address of at most 32 printable characters without \"=\" (19 for the "
           "subaddress)",
           j);
  }
  return address;
}

// Every text the state file holds beside the settings table, for writing and reading alike.
template <typename Model, typename Visit>
void ForEachText(Model& m, Visit&& visit) {
  // Three arguments choose the visitor's overload for plain texts, two the one for addresses.
  // Model is const when writing and mutable when reading, which is why it is a template parameter.
  visit("/firmwareVersion", m.firmwareVersion, kVersionRule);
  visit("/calls/lastCharge", m.calls.lastCharge, kChargeRule);
  visit("/calls/totalCharge", m.calls.totalCharge, kChargeRule);
  visit("/calls/lastCalled", m.calls.lastCalled);
  visit("/calls/lastCalling", m.calls.lastCalling);
  visit("/calls/lastDialled", m.calls.lastDialled);
  visit("/ownAddress", m.ownAddress);
}

struct TextWriter {
  json& root;
  void operator()(const char* pointer, const std::string& text, const TextRule&) const {
    // Indexing by json_pointer creates the groups on the way, so "calls" need not exist
    // beforehand.
    root[json::json_pointer(pointer)] = text;
  }
  void operator()(const char* pointer, const Address& address) const {
    root[json::json_pointer(pointer)] = AddressToJson(address);
  }
};

struct TextReader {
  const json& root;
  void operator()(const char* pointer, std::string& text, const TextRule& rule) const {
    const json* value = Lookup(root, pointer);
    if (!value) return;
    // The type is tested first because get would throw the library's own exception on a number,
    // and the message would then lack the key and the rule.
    if (!value->is_string() || !Follows(value->get<std::string>(), rule)) {
      Reject(pointer, rule.description, *value);
    }
    text = value->get<std::string>();
  }
  void operator()(const char* pointer, Address& address) const {
    if (const json* value = Lookup(root, pointer)) address = AddressFromJson(*value, pointer);
  }
};

void ReadSetting(const json& root, const Setting& setting, AdapterModel& model) {
  const json* value = Lookup(root, setting.stateKey);
  if (!value) return;
  // A flag has to be true or false in the file; 1 or 0 is refused, although the model is set with
  // those numbers.
  if (setting.field.flag) {
    if (!value->is_boolean()) Reject(setting.stateKey, "true or false", *value);
    setting.field.set(model, value->get<bool>() ? 1 : 0);
    return;
  }
  // The parser keeps large positive numbers unsigned, and reading them as signed would wrap:
  // 18446744073709551615 would become -1 and might pass as a value in range.
  const bool tooLarge = value->is_number_unsigned() &&
                        value->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max();
  // The order matters: ApplySetting comes last, so it sees only whole numbers that fit. A value
  // such as 2.0 is a fraction to the parser and is refused.
  if (!value->is_number_integer() || tooLarge ||
      !ApplySetting(setting, model, value->get<std::int64_t>())) {
    Reject(setting.stateKey, setting.range.Describe(), *value);
  }
}

void ReadSeparator(const json& root, AdapterModel& model) {
  const json* value = Lookup(root, "/separator");
  if (!value) return;
  // The size is in bytes, so a character outside ASCII, two bytes or more in UTF-8, is refused
  // here.
  if (!value->is_string() || value->get<std::string>().size() != 1 ||
      !PrintableSeparator(value->get<std::string>()[0])) {
    Reject("/separator", "one printable character", *value);
  }
  model.separator = value->get<std::string>()[0];
}

void ReadPhoneBook(const json& root, AdapterModel& model) {
  const json* book = Lookup(root, "/phoneBook");
  if (!book) return;
  // A shorter list is accepted: three entries fill slots 0 to 2 and the others keep their factory
  // values. The 10 in the message has to follow the size of the array.
  if (!book->is_array() || book->size() > model.phoneBook.size()) {
    Reject("/phoneBook", "a list of at most 10 entries", *book);
  }
  for (std::size_t i = 0; i < book->size(); ++i) {
    // The index goes into the pointer, so an error names the entry, as in phoneBook.3.number.
    model.phoneBook[i] = AddressFromJson(book->at(i), "/phoneBook/" + std::to_string(i));
  }
}

// The whole file's text; `error` says why there is none.
std::optional<std::string> ReadRegularFile(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code code;
  // Looked at before it is opened, so that a FIFO cannot hold us.
  const fs::file_status status = fs::status(path, code);
  if (code) {
    error = "cannot open " + path + ": " + code.message();
    return std::nullopt;
  }
  if (fs::is_directory(status)) {
    error = path + " is a directory, not a state file";
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    error = path + " is not a regular file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return text;
}

json ModelToJson(const AdapterModel& m) {
  json j = json::object();
  for (const Setting& setting : Settings()) {
    // Settings without a key are not stored; ModelFromJson skips the same ones.
    if (setting.stateKey.empty()) continue;
    const int value = setting.field.get(m);
    // Flags become true or false, the only form ReadSetting takes for them.
    j[json::json_pointer(std::string(setting.stateKey))] =
        setting.field.flag ? json(value != 0) : json(value);
  }
  ForEachText(m, TextWriter{j});
  j["separator"] = std::string(1, m.separator);
  json& phoneBook = j["phoneBook"] = json::array();
  // Writes each slot, empty or not, since an entry's position in the list is its slot.
  for (const Address& entry : m.phoneBook) phoneBook.push_back(AddressToJson(entry));
  return j;
}

// Missing members keep the factory value. Nothing, with `error` naming the key,
// when a value has the wrong type or lies outside what the adapter can hold.
std::optional<AdapterModel> ModelFromJson(const json& j, std::string* error) {
  AdapterModel m = AdapterModel::FactoryDefaults();
  try {
    if (!j.is_object()) throw BadValue("the state must be a JSON object, not " + j.dump());
    for (const Setting& setting : Settings()) {
      if (!setting.stateKey.empty()) ReadSetting(j, setting, m);
    }
    ForEachText(m, TextReader{j});
    ReadSeparator(j, m);
    ReadPhoneBook(j, m);
  } catch (const BadValue& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  return m;
}

}  // namespace

bool SaveState(const std::string& path, const AdapterModel& model) {
  // In the same folder as the target, because a rename cannot cross file systems.
  const std::string temporary = path + ".tmp";
  {
    // The block closes the stream before the rename, which Windows refuses for a file still open.
    std::ofstream out(temporary, std::ios::trunc);
    out << ModelToJson(model).dump(2) << '\n';
    // A failed open or write shows here, while the old state is still in place.
    if (!out.flush()) return false;
  }
  // Over the old file on every platform (std::rename refuses that on Windows).
  std::error_code code;
  std::filesystem::rename(temporary, path, code);
  return !code;
}

std::optional<AdapterModel> LoadState(const std::string& path, std::string* error) {
  std::string why;
  std::optional<AdapterModel> model;
  if (const auto text = ReadRegularFile(path, why)) {
    try {
      model = ModelFromJson(json::parse(*text), &why);
      // ReadRegularFile puts the path into its own messages; those about the content get it here.
      if (!model) why = path + ": " + why;
    } catch (const json::exception& e) {
      why = path + ": " + e.what();
    }
  }
  // The caller's error text is touched only on failure.
  if (!model && error) *error = why;
  return model;
}

}  // namespace ta::sim
