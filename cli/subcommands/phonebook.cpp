// tactl phonebook list | set N NUMBER[/SUB] | clear N.
#include <memory>
#include <optional>

#include "cli/connection.h"
#include "cli/interrupt_policy.h"
#include "cli/printable_text.h"
#include "cli/setting_values.h"
#include "cli/settings_fields.h"
#include "cli/settings_flow.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

// Given to both the read and the write, which keeps set and clear from touching other settings.
constexpr SettingGroup kBook[] = {SettingGroup::kPhoneBook};

// The three pointers are filled at registration and asked after parsing which subcommand was
// typed; the parent app owns them.
struct PhoneBookArguments {
  CLI::App* list = nullptr;
  CLI::App* set = nullptr;
  CLI::App* clear = nullptr;
  int entry = 0;
  std::string number;
};

// "0312345678/12" into its number and subaddress, checked by the table.
std::pair<std::string, std::string> CheckedEntry(const std::string& typed) {
  // Only the first slash splits: "0312345678/12" gives "0312345678" and "12", while "1/2/3" leaves
  // "2/3" to be checked as the subaddress. Without a slash, substr up to npos takes the whole
  // text.
  const auto slash = typed.find('/');
  std::pair<std::string, std::string> entry{
      typed.substr(0, slash), slash == std::string::npos ? "" : typed.substr(slash + 1)};
  // "/12" ends here. An empty number is what clear writes, so set must not let one through.
  if (entry.first.empty()) {
    throw Failure(kExitUsage,
                  Tr("\"%1\": a phone book entry needs a number", OutsideExcerpt(typed)));
  }
  // Pairs each table row with a pointer to its half of the entry, so one loop body checks both and
  // names the half that failed.
  for (const auto& [row, text] : {std::pair{&kPhoneBookNumber, &entry.first},
                                  std::pair{&kPhoneBookSubaddress, &entry.second}}) {
    if (const std::string problem = DigitsProblem(*row, *text); !problem.empty()) {
      throw Failure(
          kExitUsage,
          Tr("%1 \"%2\" %3", row->name == kPhoneBookNumber.name ? _("number") : _("subaddress"),
             OutsideExcerpt(*text), problem));
    }
  }
  return entry;
}

void RunPhoneBook(Context& context, const PhoneBookArguments& arguments) {
  std::pair<std::string, std::string> entry;
  // Checked before the link is made, so a mistyped number fails without the port being opened. For
  // clear the pair stays two empty strings, and those are what gets written below.
  if (arguments.set->parsed()) entry = CheckedEntry(arguments.number);

  std::optional<InterruptibleWrites> interruptible;
  // Only set and clear write, so list goes without it. Declared ahead of the link, it is also
  // destroyed after it.
  if (!arguments.list->parsed()) interruptible.emplace();
  const AdapterLink link(context.options, context.output);
  AdapterSettings settings;
  // The whole book is read even to change one entry: the write below takes the full group, and the
  // other nine entries must hold what the adapter has.
  ReadSettings(kBook, settings);
  if (arguments.list->parsed()) {
    context.output.Result(Object("", "", {PhoneBookField(settings)}));
    return;
  }
  // The option's validator let through a single digit only, so the index is 0 to 9.
  const auto index = static_cast<std::size_t>(arguments.entry);
  settings.phoneBookAddresses[index] = entry.first;
  settings.phoneBookSubaddresses[index] = entry.second;
  WriteAndVerify(settings, kBook, context.output);
  const std::string shown = NumberText(entry.first, entry.second);
  context.output.Result(Object(
      "", "",
      {JsonOnly(Number("entry", "", arguments.entry)), JsonOnly(Text("number", "", entry.first)),
       JsonOnly(Text("subaddress", "", entry.second)),
       Line(Tr("phone book entry %1: %2", index, shown.empty() ? _("(empty)") : shown))}));
}

}  // namespace

Subcommand AddPhoneBookCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app =
      parent.add_subcommand("phonebook", _("The ten phone book entries: list, set, clear"));
  auto arguments = std::make_shared<PhoneBookArguments>();
  // Exactly one of list, set and clear must be given; RunPhoneBook relies on this when it treats
  // "not list" as a write.
  app->require_subcommand(1);
  AddCommonOptions(*app, options);

  arguments->list = app->add_subcommand("list", _("List the ten entries"));
  arguments->set = app->add_subcommand(
      "set", _("Set entry N to NUMBER, or NUMBER/SUBADDRESS, and read it back"));
  arguments->clear = app->add_subcommand("clear", _("Empty entry N and read it back"));
  const CLI::Validator entryNumber(
      [](std::string& typed) {
        // Tests the text, not the number, so "05" and "+5" are refused as well as "10".
        return typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9'
                   ? std::string()
                   : Tr("%1 is no entry of the phone book; entries are 0 to 9",
                        "\"" + OutsideExcerpt(typed) + "\"");
      },
      "");
  for (CLI::App* sub : {arguments->set, arguments->clear}) {
    sub->add_option("N", arguments->entry, _("the entry, 0 to 9"))
        ->required()
        ->check(entryNumber)
        ->type_name("N");
  }
  arguments->set
      ->add_option("NUMBER", arguments->number,
                   _("digits (at most 32), then optionally / and the subaddress (at most 19)"))
      ->required()
      ->type_name("NUMBER[/SUB]");
  // Added to the parent and to each subcommand, all bound to the same GlobalOptions, so the
  // options may stand before or after the word list, set or clear.
  for (CLI::App* sub : {arguments->list, arguments->set, arguments->clear}) {
    AddCommonOptions(*sub, options);
  }
  return {app, [arguments](Context& context) { RunPhoneBook(context, *arguments); }};
}

}  // namespace ta::cli
