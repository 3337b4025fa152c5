#include "sim/state_file.h"

#include <cstdio>
#include <fstream>

namespace ta::sim {

using nlohmann::json;

namespace {

json AddressToJson(const Address& a) {
  return {{"number", a.number}, {"subaddress", a.subaddress}};
}

Address AddressFromJson(const json& j) {
  return {j.value("number", std::string()), j.value("subaddress", std::string())};
}

template <typename T>
void Read(const json& j, const char* key, T& into) {
  if (j.contains(key)) into = j.at(key).get<T>();
}

void Read(const json& j, const char* key, Address& into) {
  if (j.contains(key)) into = AddressFromJson(j.at(key));
}

}  // namespace

json ModelToJson(const AdapterModel& m) {
  const DataPortSettings& d = m.dataPort;
  const MultilinkSettings& l = m.multilinkSettings;
  json phoneBook = json::array();
  for (const Address& entry : m.phoneBook) phoneBook.push_back(AddressToJson(entry));
  return {
      {"firmwareVersion", m.firmwareVersion},
      {"separator", std::string(1, m.separator)},
      {"speed", m.speed},
      {"echo", m.echo},
      {"quiet", m.quiet},
      {"verbose", m.verbose},
      {"erMode", m.erMode},
      {"dataPort",
       {{"pppMode", d.pppMode},
        {"discrimination", d.discrimination},
        {"receiveSpeedCheck", d.receiveSpeedCheck},
        {"globalCheck", d.globalCheck},
        {"subaddressCheck", d.subaddressCheck},
        {"noTrafficMinutes", d.noTrafficMinutes},
        {"callback", d.callback},
        {"multilink", d.multilink},
        {"callerIdNotify", d.callerIdNotify},
        {"dataTransferHours", d.dataTransferHours}}},
      {"multilink",
       {{"throughputBod", l.throughputBod},
        {"linkAddDetectSeconds", l.linkAddDetectSeconds},
        {"linkDelDetectSeconds", l.linkDelDetectSeconds},
        {"linkAddThreshold", l.linkAddThreshold},
        {"linkDelThreshold", l.linkDelThreshold}}},
      {"calls",
       {{"lastCharge", m.calls.lastCharge},
        {"totalCharge", m.calls.totalCharge},
        {"lastCause", m.calls.lastCause},
        {"lastCalled", AddressToJson(m.calls.lastCalled)},
        {"lastCalling", AddressToJson(m.calls.lastCalling)},
        {"lastDialled", AddressToJson(m.calls.lastDialled)}}},
      {"ownAddress", AddressToJson(m.ownAddress)},
      {"phoneBook", phoneBook},
  };
}

AdapterModel ModelFromJson(const json& j) {
  AdapterModel m = AdapterModel::FactoryDefaults();
  Read(j, "firmwareVersion", m.firmwareVersion);
  std::string separator;
  Read(j, "separator", separator);
  if (separator.size() == 1) m.separator = separator[0];
  Read(j, "speed", m.speed);
  Read(j, "echo", m.echo);
  Read(j, "quiet", m.quiet);
  Read(j, "verbose", m.verbose);
  Read(j, "erMode", m.erMode);
  if (j.contains("dataPort")) {
    const json& d = j.at("dataPort");
    DataPortSettings& s = m.dataPort;
    Read(d, "pppMode", s.pppMode);
    Read(d, "discrimination", s.discrimination);
    Read(d, "receiveSpeedCheck", s.receiveSpeedCheck);
    Read(d, "globalCheck", s.globalCheck);
    Read(d, "subaddressCheck", s.subaddressCheck);
    Read(d, "noTrafficMinutes", s.noTrafficMinutes);
    Read(d, "callback", s.callback);
    Read(d, "multilink", s.multilink);
    Read(d, "callerIdNotify", s.callerIdNotify);
    Read(d, "dataTransferHours", s.dataTransferHours);
  }
  if (j.contains("multilink")) {
    const json& l = j.at("multilink");
    MultilinkSettings& s = m.multilinkSettings;
    Read(l, "throughputBod", s.throughputBod);
    Read(l, "linkAddDetectSeconds", s.linkAddDetectSeconds);
    Read(l, "linkDelDetectSeconds", s.linkDelDetectSeconds);
    Read(l, "linkAddThreshold", s.linkAddThreshold);
    Read(l, "linkDelThreshold", s.linkDelThreshold);
  }
  if (j.contains("calls")) {
    const json& c = j.at("calls");
    Read(c, "lastCharge", m.calls.lastCharge);
    Read(c, "totalCharge", m.calls.totalCharge);
    Read(c, "lastCause", m.calls.lastCause);
    Read(c, "lastCalled", m.calls.lastCalled);
    Read(c, "lastCalling", m.calls.lastCalling);
    Read(c, "lastDialled", m.calls.lastDialled);
  }
  Read(j, "ownAddress", m.ownAddress);
  if (j.contains("phoneBook")) {
    const json& book = j.at("phoneBook");
    for (std::size_t i = 0; i < m.phoneBook.size() && i < book.size(); ++i) {
      m.phoneBook[i] = AddressFromJson(book.at(i));
    }
  }
  return m;
}

bool SaveState(const std::string& path, const AdapterModel& model) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << ModelToJson(model).dump(2) << '\n';
    if (!out.flush()) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

std::optional<AdapterModel> LoadState(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  try {
    return ModelFromJson(json::parse(in));
  } catch (const json::exception& e) {
    if (error) *error = path + ": " + e.what();
    return std::nullopt;
  }
}

}  // namespace ta::sim
