// tactl info: the adapter's identity and its call records.
#include "cli/connection.h"
#include "cli/exchange_check.h"
#include "cli/settings_flow.h"
#include "cli/subcommands.h"
#include "commands/cause_texts.h"
#include "commands/charge_replies.h"
#include "commands/commands.h"
#include "commands/exchange_log.h"
#include "serial/handshake.h"

namespace ta::cli {

namespace {

nlohmann::ordered_json NumberJson(const std::string& address, const std::string& subaddress) {
  return {{"address", address}, {"subaddress", subaddress}};
}

// The cause's number and its text in both languages, or null when the adapter
// reported no cause.
nlohmann::ordered_json CauseNumberJson(const std::string& cause) {
  return cause.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(CauseNumber(cause));
}
nlohmann::ordered_json CauseTextJson(const std::string& cause) {
  if (cause.empty()) return nullptr;
  const long number = CauseNumber(cause);
  return {{"en", CauseTextOfCause(number, TextLanguage::kEnglish)},
          {"ja", CauseTextOfCause(number, TextLanguage::kJapanese)}};
}

// Makes the five queries over one link, then builds the JSON document and the text from the same
// variables, so both forms report the same reading.
void RunInfo(Context& context) {
  const AdapterLink link(context.options, context.output);
  std::string version, lastCharge, cause, called, calledSub, calling, callingSub, dialled,
      dialledSub;
  std::string totalCharge;
  {
    // One log spans all five queries and is checked once at the end. The variables are declared
    // outside the block because the output below needs them, and they are used only once
    // RequireAcknowledged has returned.
    ExchangeLog log(ExchangeLog::AfterSilence::kStop);
    QueryFirmwareVersion(version);
    QueryLastCall(lastCharge, cause);
    totalCharge = QueryTotalCharge();
    QueryLastIncoming(called, calledSub, calling, callingSub);
    QueryLastOutgoing(dialled, dialledSub);
    RequireAcknowledged(log, "reading the adapter's information");
  }
  // Made a string because the JSON library would store a bare char as a number.
  const std::string separator(1, g_subaddressSeparator);

  // The ordered document keeps the keys in the order written here. A missing cause becomes null in
  // its three entries, while other values the adapter left empty stay "", unlike the "-" of the
  // text.
  nlohmann::ordered_json document = {
      {"device", link.Port().device},
      {"port", link.Port().name},
      {"speed", link.Speed()},
      {"separator", separator},
      {"firmware", version},
      {"last-charge", lastCharge},
      {"total-charge", totalCharge},
      {"cause", cause.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(cause)},
      {"cause-number", CauseNumberJson(cause)},
      {"cause-text", CauseTextJson(cause)},
      {"last-incoming",
       {{"called", NumberJson(called, calledSub)}, {"calling", NumberJson(calling, callingSub)}}},
      {"last-outgoing", NumberJson(dialled, dialledSub)},
  };
  // Stands in for empty values in the text only; the unit after it stays, so an empty last charge
  // reads "- yen".
  auto orNone = [](const std::string& text) { return text.empty() ? std::string("-") : text; };
  std::string text;
  text += "device:           " + link.Port().device;
  // The port's name is added only when it differs from the device: "/dev/ttyUSB0 (COM3)" for a
  // mapped name, but a device given by its path appears once.
  text += link.Port().name == link.Port().device ? "\n" : " (" + link.Port().name + ")\n";
  text += "speed:            " + std::to_string(link.Speed()) + " bit/s\n";
  text += "separator:        " + separator + "\n";
  text += "firmware:         " + orNone(version) + "\n";
  text += "last charge:      " + orNone(lastCharge) + " yen\n";
  text += "total charge:     " + orNone(totalCharge) + " yen\n";
  // The cause is tested first, so DescribedCause is never called with an empty one.
  text +=
      "last cause:       " + (cause.empty() ? "-" : DescribedCause(cause, TextLanguage::kEnglish)) +
      "\n";
  text += "last called:      " + orNone(NumberText(called, calledSub)) + "\n";
  text += "last calling:     " + orNone(NumberText(calling, callingSub)) + "\n";
  text += "last outgoing:    " + orNone(NumberText(dialled, dialledSub)) + "\n";
  context.output.Result(text, document);
}

}  // namespace

Subcommand AddInfoCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app = parent.add_subcommand(
      "info",
      "Device, speed, separator, firmware, charges, last cause and the last numbers called");
  AddCommonOptions(*app, options);
  // RunInfo is handed over directly, without a lambda, because this command has no arguments of
  // its own to carry.
  return {app, RunInfo};
}

}  // namespace ta::cli
