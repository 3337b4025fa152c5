// tactl info: the adapter's identity and its call records.
#include "cli/connection.h"
#include "cli/exchange_check.h"
#include "cli/printable_text.h"
#include "cli/settings_flow.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"
#include "commands/cause_texts.h"
#include "commands/charge_replies.h"
#include "commands/commands.h"
#include "commands/exchange_log.h"
#include "serial/handshake.h"

namespace ta::cli {

namespace {

// The most digits a charge may have and still be read as a whole number.
constexpr std::size_t kLongestCharge = 18;

// A charge as the adapter prints it: a number of yen, or null with the text as
// it came when it is none.
Field ChargeField(const std::string& key, const std::string& label, const std::string& digits) {
  const bool isNumber = !digits.empty() && digits.size() <= kLongestCharge &&
                        digits.find_first_not_of("0123456789") == std::string::npos;
  if (isNumber) return Number(key, label, std::stoll(digits), _("yen"));
  Field field = Null(key, label);
  if (!digits.empty()) field.shown = digits;
  return field;
}

// An address and its subaddress, "0312345678/12" in text.
Field AddressField(const std::string& key, const std::string& label, const std::string& address,
                   const std::string& subaddress) {
  const std::string shown = NumberText(address, subaddress);
  return Shown(
      Object(key, label, {Text("address", "", address), Text("subaddress", "", subaddress)}),
      shown.empty() ? "-" : shown);
}

// The cause's number, its texts in both languages and the text the adapter
// reported; null when it reported none.
Field CauseField(const std::string& cause) {
  const std::string label = _("cause:");
  if (cause.empty()) return Null("cause", label);
  const long number = CauseNumber(cause);
  return Shown(
      Object(
          "cause", label,
          {Number("number", "", number),
           Object("text", "",
                  {Text("en", "", std::string(CauseTextOfCause(number, TextLanguage::kEnglish))),
                   Text("ja", "", std::string(CauseTextOfCause(number, TextLanguage::kJapanese)))}),
           Text("reported", "", cause)}),
      DescribedCause(cause, ShownTextLanguage(CauseTextOfCause(number, TextLanguage::kJapanese))));
}

void RunInfo(Context& context) {
  const AdapterLink link(context.options, context.output);
  std::string version, lastCharge, cause, called, calledSub, calling, callingSub, dialled,
      dialledSub;
  std::string totalCharge;
  {
    ExchangeLog log(ExchangeLog::AfterSilence::kStop);
    QueryFirmwareVersion(version);
    QueryLastCall(lastCharge, cause);
    totalCharge = QueryTotalCharge();
    QueryLastIncoming(called, calledSub, calling, callingSub);
    QueryLastOutgoing(dialled, dialledSub);
    RequireAcknowledged(log, _("reading the adapter's information"));
  }
  const PortChoice& port = link.Port();
  const std::optional<std::string> comName = PortComName(port);
  context.output.Result(Object(
      "", "",
      {Shown(Text("device", _("device:"), port.device),
             port.name == port.device ? Outside(port.device)
                                      : Outside(port.device) + " (" + Outside(port.name) + ")"),
       JsonOnly(comName ? Text("port", "", *comName) : Null("port", "")),
       Number("speed", _("speed:"), link.Speed(), "bit/s"),
       Text("separator", _("separator:"), std::string(1, g_subaddressSeparator)),
       Text("firmware", _("firmware:"), version),
       ChargeField("last-charge", _("last call:"), lastCharge),
       ChargeField("total-charge", _("total:"), totalCharge), CauseField(cause),
       Object("last-incoming", _("last incoming call:"),
              {AddressField("called", _("called:"), called, calledSub),
               AddressField("caller", _("caller:"), calling, callingSub)}),
       AddressField("last-outgoing", _("last outgoing call:"), dialled, dialledSub)}));
}

}  // namespace

Subcommand AddInfoCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app = parent.add_subcommand(
      "info",
      _("Device, speed, separator, firmware, charges, cause of disconnection, last numbers"));
  AddCommonOptions(*app, options);
  return {app, RunInfo};
}

}  // namespace ta::cli
