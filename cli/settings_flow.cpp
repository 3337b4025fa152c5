/*
 * Runs the command set's reads and writes under an ExchangeLog and turns what the log recorded
 * into Failures. The log must exist before the commands it is to judge, since their outcome is
 * taken from it. WriteAndVerify writes the groups, reads them back through ReadSettings and
 * gathers refusals and differences into one Failure. Storing is a step of its own: StoreChecked
 * belongs after a WriteAndVerify that returned. CommandLinesFor sends the same writes to a
 * DryRunDevice to learn their lines.
 */
#include "cli/settings_flow.h"

#include <memory>

#include "cli/dry_run_device.h"
#include "cli/exchange_check.h"
#include "cli/setting_values.h"
#include "cli/translation.h"
#include "cli/write_report.h"
#include "commands/commands.h"
#include "commands/exchange_log.h"
#include "commands/settings_groups.h"
#include "serial/channel.h"

namespace ta::cli {

namespace {

bool InGroups(SettingGroup group, std::span<const SettingGroup> groups) {
  for (const SettingGroup g : groups) {
    if (g == group) return true;
  }
  return false;
}

std::string Shown(const std::optional<SettingValue>& value) {
  return value ? ValueText(*value) : _("(unknown)");
}

std::string NameOf(const ListedSetting& setting) {
  // A negative phoneBookEntry marks a setting of the table, and only then is `row` used.
  if (setting.phoneBookEntry >= 0) {
    return PhoneBookEntryName(static_cast<std::size_t>(setting.phoneBookEntry));
  }
  return std::string(setting.row->name);
}

}  // namespace

std::string NumberText(const std::string& number, const std::string& subaddress) {
  return subaddress.empty() ? number : number + "/" + subaddress;
}

void ReadSettings(std::span<const SettingGroup> groups, AdapterSettings& settings) {
  // The first query without a whole answer ends the reading: no time limit is spent on the rest.
  ExchangeLog log(ExchangeLog::AfterSilence::kStop);
  std::vector<SettingGroup> groupRead;  // by each exchange of the log
  for (const SettingGroup group : groups) {
    ReadSettingGroup(group, settings);
    // Only the slots new since the last group are filled with this one. If the first group made
    // two exchanges and the second one, groupRead is {first, first, second}; a group that made
    // none adds nothing.
    groupRead.resize(log.Exchanges().size(), group);
  }
  const Exchange* failing = FailingExchange(log);
  if (!failing) return;
  // A query reads many settings: it is named by the first whose line its answer
  // lacks (all of them came: the first it lists).
  const SettingGroup group = groupRead[static_cast<std::size_t>(failing - log.Exchanges().data())];
  // `failing` points into the log's own exchanges, so its distance from the first is its index,
  // and groupRead has an entry for each of them.
  const std::optional<ListedSetting> missing = FirstSettingNotListed(group, failing->reply);
  // An empty reply lists no setting, so the second call yields the group's first one as the name
  // to report.
  FailOn(*failing, _("reading the settings"),
         NameOf(missing ? *missing : FirstSettingNotListed(group, "").value()));
}

void StoreChecked() {
  ExchangeLog log;
  try {
    StoreSettings();
  } catch (const Failure& failure) {
    // Only an interruption gets a new message; any other Failure goes on as it is.
    if (failure.Code() != kExitInterrupted) throw;
    // The message takes the settings as already written, which holds only when a write came before
    // this call.
    throw Failure(kExitInterrupted,
                  _("interrupted while storing: the settings were written, but whether the "
                    "adapter stored them (AT$S) is not known; run tactl store to be sure"));
  }
  RequireAcknowledged(log, _("storing the settings"));
}

AdapterSettings ReadAllSettingsChecked() {
  AdapterSettings settings;
  ReadSettings(kSettingGroups, settings);
  return settings;
}

std::vector<Difference> CompareSettings(const AdapterSettings& wanted, const AdapterSettings& found,
                                        std::span<const SettingGroup> groups) {
  // Differences come in table order, with the phone book last, whatever the order of `groups`.
  std::vector<Difference> differences;
  for (const SettingRow& row : kSettings) {
    if (!InGroups(row.group, groups)) continue;
    const auto want = ValueOf(row, wanted);
    const auto have = ValueOf(row, found);
    // The optionals are compared, not their texts: a known value differs from an unknown one, and
    // two unknown ones count as equal.
    if (want != have) differences.push_back({std::string(row.name), Shown(want), Shown(have)});
  }
  if (InGroups(SettingGroup::kPhoneBook, groups)) {
    for (std::size_t i = 0; i < wanted.phoneBookAddresses.size(); ++i) {
      const std::string want =
          NumberText(wanted.phoneBookAddresses[i], wanted.phoneBookSubaddresses[i]);
      const std::string have =
          NumberText(found.phoneBookAddresses[i], found.phoneBookSubaddresses[i]);
      if (want != have) {
        differences.push_back({PhoneBookEntryName(i), want.empty() ? _("(empty)") : want,
                               have.empty() ? _("(empty)") : have});
      }
    }
  }
  return differences;
}

namespace {

// Writes `groups`, stopping at the first line the adapter does not answer.
// Failure 3 or 130 saying what was written and what was not; otherwise the
// refused lines, one problem each.
std::vector<std::string> WriteGroups(const AdapterSettings& target,
                                     std::span<const SettingGroup> groups,
                                     std::string& firstSubject) {
  ExchangeLog log(ExchangeLog::AfterSilence::kStop);
  try {
    for (const SettingGroup group : groups) WriteSettingGroup(group, target);
  } catch (const Failure& failure) {
    if (failure.Code() != kExitInterrupted) throw;
    throw Failure(kExitInterrupted,
                  _("interrupted while writing the settings; nothing was stored") +
                      ProgressLines(ProgressOfWrite(log.Exchanges(), groups)));
  }
  // Silence is looked for before refusals, because it ends the command with a Failure of its own;
  // refusals are only collected.
  if (const Exchange* silent = log.FirstUnanswered()) {
    const std::string subject = SubjectOfCommandLine(silent->commandLine);
    throw Failure(
        kExitNoAdapter,
        Tr("writing %1 (%2): %3; the adapter stopped answering, nothing more was sent "
           "and nothing was stored",
           subject, ShownCommandLine(silent->commandLine), OutcomeWords(silent->outcome)) +
            ProgressLines(ProgressOfWrite(log.Exchanges(), groups)),
        subject);
  }
  std::vector<std::string> problems;
  for (const Exchange& exchange : log.Exchanges()) {
    // Every exchange left here was answered, so one that is not acknowledged is a refused line. A
    // refusal does not end the writing, so several can be listed.
    if (exchange.outcome == ExchangeOutcome::kAcknowledged) continue;
    const std::string subject = SubjectOfCommandLine(exchange.commandLine);
    // The first subject is kept, as the final Failure carries one setting while its message lists
    // all problems.
    if (firstSubject.empty()) firstSubject = subject;
    problems.push_back(Tr("%1: %2 got %3", subject, ShownCommandLine(exchange.commandLine),
                          OutcomeWords(exchange.outcome)));
  }
  return problems;
}

}  // namespace

void WriteAndVerify(const AdapterSettings& target, std::span<const SettingGroup> groups,
                    const Output& output) {
  std::string firstSubject;
  std::vector<std::string> problems = WriteGroups(target, groups, firstSubject);
  output.Note(_("reading the settings back"));
  // Settings outside `groups` keep the target's values here; ReadSettings fills in the groups, and
  // CompareSettings looks at nothing else.
  AdapterSettings found = target;
  try {
    ReadSettings(groups, found);
    for (const Difference& difference : CompareSettings(target, found, groups)) {
      if (firstSubject.empty()) firstSubject = difference.setting;
      // A line that was refused can appear a second time here, when the old value is read back.
      problems.push_back(Tr("%1: wrote %2, the adapter has %3", difference.setting,
                            difference.wanted, difference.found));
    }
  } catch (const Failure& failure) {
    // ReadSettings throws before anything is compared, so `problems` can hold only refused writes
    // at this point.
    const bool refused = !problems.empty();
    switch (failure.Code()) {
      case kExitInterrupted:
        throw Failure(kExitInterrupted,
                      refused ? _("interrupted while reading the settings back; the settings were "
                                  "written, some refused, nothing was stored")
                              : _("interrupted while reading the settings back; every setting was "
                                  "written, nothing was stored"));
      case kExitNoAdapter:
        throw Failure(kExitNoAdapter,
                      refused ? Tr("%1; the settings were written, some refused, but not read "
                                   "back; nothing was stored",
                                   failure.Message())
                              : Tr("%1; every setting was written but not read back; nothing "
                                   "was stored",
                                   failure.Message()),
                      failure.Setting());
      default:
        // A refused read-back adds to the refused writes.
        if (problems.empty()) throw;
        // Not thrown at once: the message joins the refused writes, and firstSubject still names
        // the first of those.
        problems.push_back(failure.Message());
    }
  }
  if (problems.empty()) return;
  std::string message = _("settings that did not take:");
  for (const std::string& problem : problems) message += "\n  " + problem;
  // Reached with at least one problem, each on its own indented line. The setting named is the
  // first refused write or, without one, the first difference.
  throw Failure(kExitRefused, message, firstSubject);
}

std::vector<std::string> CommandLinesFor(const AdapterSettings& target,
                                         std::span<const SettingGroup> groups) {
  auto device = std::make_shared<DryRunDevice>();
  // The object needs its name: an unnamed temporary would be gone before the loop, and the writes
  // would no longer go to the dry-run device. The writes are the same WriteSettingGroup calls as
  // in WriteGroups, so the two cannot drift apart.
  const ScopedSerialBackend dryRun(device, std::make_shared<ManualClock>());
  for (const SettingGroup group : groups) WriteSettingGroup(group, target);
  return device->Lines();
}

}  // namespace ta::cli
