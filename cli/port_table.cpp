/*
 * Builds one result that serves both as aligned text and as JSON. A first pass over the ports
 * measures the columns, and a second makes a row object for each port with its text line attached.
 * The text uses translated states and a dash for a missing name, while the fields carry fixed
 * words and a null.
 */
#include "cli/port_table.h"

#include <algorithm>

#include "cli/display_width.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

std::string StateText(PortState state) {
  switch (state) {
    case PortState::kFree:
      return _("free");
    case PortState::kInUse:
      return _("in use");
    case PortState::kNoPermission:
      return _("no permission");
  }
  return {};
}

// Not translated, unlike StateText, so the field's value is the same in every language; note
// "in-use" here against "in use" there.
const char* StateWord(PortState state) {
  switch (state) {
    case PortState::kFree:
      return "free";
    case PortState::kInUse:
      return "in-use";
    case PortState::kNoPermission:
      return "no-permission";
  }
  return "";
}

std::string ShownPortName(const SerialPortInfo& port) {
  return port.portName.empty() ? "-" : port.portName;
}

}  // namespace

Field PortTable(const std::vector<SerialPortInfo>& ports) {
  // Each column as wide as its widest entry and two spaces.
  std::size_t nameColumn = 0;
  std::size_t stateColumn = 0;
  for (const SerialPortInfo& port : ports) {
    // Measured by display width, not bytes, since a translated state can take several bytes a
    // character. With "COM12" as the widest name the column is 5 + 2 = 7.
    nameColumn = std::max(nameColumn, DisplayWidth(ShownPortName(port)) + 2);
    stateColumn = std::max(stateColumn, DisplayWidth(StateText(port.state)) + 2);
  }
  std::vector<Field> rows;
  for (const SerialPortInfo& port : ports) {
    // The description comes last and so needs no padding.
    const std::string shown = PaddedTo(ShownPortName(port), nameColumn) +
                              PaddedTo(StateText(port.state), stateColumn) + port.description;
    Field name = port.portName.empty() ? Null("port", "") : Text("port", "", port.portName);
    rows.push_back(Shown(Object("", port.device,
                                {Text("device", "", port.device), std::move(name),
                                 Text("description", "", port.description),
                                 Flag("in-use", port.state == PortState::kInUse),
                                 Text("state", "", StateWord(port.state))}),
                         shown));
  }
  std::vector<Field> fields = {List("ports", "", std::move(rows))};
  // The list field is there even when empty; the line is added for the reader. The test is on
  // `ports`, as `rows` has been moved from.
  if (ports.empty()) fields.push_back(Line(_("no serial devices found")));
  return Object("", "", std::move(fields));
}

}  // namespace ta::cli
