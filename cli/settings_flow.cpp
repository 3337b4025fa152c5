#include "cli/settings_flow.h"

#include <memory>

#include "cli/dry_run_device.h"
#include "cli/exchange_check.h"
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
  return value ? ValueText(*value) : std::string("(unknown)");
}

}  // namespace

std::string NumberText(const std::string& number, const std::string& subaddress) {
  return subaddress.empty() ? number : number + "/" + subaddress;
}

void ReadSettings(std::span<const SettingGroup> groups, AdapterSettings& settings) {
  ExchangeLog log;
  for (const SettingGroup group : groups) ReadSettingGroup(group, settings);
  RequireAcknowledged(log, "reading the settings");
}

void StoreChecked() {
  ExchangeLog log;
  StoreSettings();
  RequireAcknowledged(log, "storing the settings");
}

AdapterSettings ReadAllSettingsChecked() {
  AdapterSettings settings;
  ReadSettings(kSettingGroups, settings);
  return settings;
}

std::vector<Difference> CompareSettings(const AdapterSettings& wanted, const AdapterSettings& found,
                                        std::span<const SettingGroup> groups) {
  std::vector<Difference> differences;
  for (const SettingSpec& spec : kSettings) {
    if (!InGroups(spec.group, groups)) continue;
    const auto want = ValueOf(spec, wanted);
    const auto have = ValueOf(spec, found);
    if (want != have) differences.push_back({std::string(spec.name), Shown(want), Shown(have)});
  }
  if (InGroups(SettingGroup::kPhoneBook, groups)) {
    for (std::size_t i = 0; i < wanted.phoneBookAddresses.size(); ++i) {
      const std::string want =
          NumberText(wanted.phoneBookAddresses[i], wanted.phoneBookSubaddresses[i]);
      const std::string have =
          NumberText(found.phoneBookAddresses[i], found.phoneBookSubaddresses[i]);
      if (want != have) {
        differences.push_back({"phone book entry " + std::to_string(i),
                               want.empty() ? "(empty)" : want, have.empty() ? "(empty)" : have});
      }
    }
  }
  return differences;
}

void WriteAndVerify(const AdapterSettings& target, std::span<const SettingGroup> groups,
                    const Output& output) {
  std::vector<std::string> problems;
  std::string firstSubject;
  for (const SettingGroup group : groups) {
    ExchangeLog log;
    WriteSettingGroup(group, target);
    for (const Exchange& exchange : log.Exchanges()) {
      if (exchange.outcome == ExchangeOutcome::kAcknowledged) continue;
      const std::string subject = SubjectOfCommandLine(exchange.commandLine);
      if (IsSilence(exchange.outcome)) {
        throw Failure(kExitNoAdapter,
                      "writing " + subject + " (" + ShownCommandLine(exchange.commandLine) +
                          "): " + OutcomeText(exchange.outcome) +
                          "; the adapter stopped answering, the settings after it were not "
                          "written and nothing was stored",
                      subject);
      }
      if (firstSubject.empty()) firstSubject = subject;
      problems.push_back(subject + ": " + ShownCommandLine(exchange.commandLine) + " got " +
                         OutcomeText(exchange.outcome));
    }
  }
  output.Note("reading the settings back");
  AdapterSettings found = target;
  try {
    ReadSettings(groups, found);
    for (const Difference& difference : CompareSettings(target, found, groups)) {
      if (firstSubject.empty()) firstSubject = difference.setting;
      problems.push_back(difference.setting + ": wrote " + difference.wanted +
                         ", the adapter has " + difference.found);
    }
  } catch (const Failure& failure) {
    // A refused read-back adds to the refused writes; silence outweighs them.
    if (problems.empty() || failure.Code() != kExitRefused) throw;
    problems.push_back(failure.Message());
  }
  if (problems.empty()) return;
  std::string message = "settings that did not take:";
  for (const std::string& problem : problems) message += "\n  " + problem;
  throw Failure(kExitRefused, message, firstSubject);
}

std::vector<std::string> CommandLinesFor(const AdapterSettings& target,
                                         std::span<const SettingGroup> groups) {
  auto device = std::make_shared<DryRunDevice>();
  SetSerialBackend(device, std::make_shared<ManualClock>());
  for (const SettingGroup group : groups) WriteSettingGroup(group, target);
  UseSystemSerialBackend();
  return device->Lines();
}

}  // namespace ta::cli
