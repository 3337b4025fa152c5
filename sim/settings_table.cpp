/*
 * Holds the constant table that ties each setting to its model member, range, command and listing
 * line, with the functions that search and apply it. A set command goes from its text to a row
 * through SettingSetBy, then through ApplySetting, which checks the range before it writes to the
 * model. The values themselves live in the AdapterModel passed in, so the table can be shared by
 * several models. Row order matters, because listings print their lines in that order.
 */
#include "sim/settings_table.h"

#include <algorithm>

namespace ta::sim {

namespace {

// First steps of a FieldAt path: FieldAt<kData, &D::pppMode>() reads and writes
// `model.dataPort.pppMode`.
constexpr auto kData = &AdapterModel::dataPort;
constexpr auto kLinks = &AdapterModel::multilinkSettings;
constexpr auto kCalls = &AdapterModel::calls;
using D = DataPortSettings;
using L = MultilinkSettings;

// For on/off members: 2 is refused rather than taken as true.
constexpr Range kFlag{0, 1};

// Word lists are indexed by the setting's value, so their order and length must match the row's
// range: {0, 3} needs these four words.
constexpr std::string_view kDiscriminationWords[] = {"OFF(0)", "ON(1)", "CALL BACK ONLY(2)",
                                                     "NORMAL ONLY(3)"};
constexpr std::string_view kCallerIdWords[] = {"FORBID", "PERMIT", "SUBSCRIPTION"};
constexpr std::string_view kErModeWords[] = {"FOLLOW ER", "ON HOLD", "IN CALL ONLY"};

// These three helpers fix the listing a row belongs to, so that a row names only its label and
// form. `words` is needed for kWords alone.
constexpr ListingItem Data(std::string_view label, TextForm form, std::string_view text = {},
                           std::span<const std::string_view> words = {}) {
  return {ListingId::kDataPort, label, form, text, words};
}
// Takes no word list, so a multilink line cannot use kWords without another parameter here.
constexpr ListingItem Links(std::string_view label, TextForm form, std::string_view text = {}) {
  return {ListingId::kMultilink, label, form, text};
}
constexpr ListingItem System(std::string_view label, TextForm form, std::string_view text = {},
                             std::span<const std::string_view> words = {}) {
  return {ListingId::kSystem, label, form, text, words};
}
// A line that no command changes and nothing stores.
constexpr Setting Listed(ListingItem item) {
  // With no field, ApplySetting refuses the row; with no command, SettingSetBy never finds it.
  // Only its listing line is left, and that prints `text`.
  return {"", {}, {}, "", item};
}

using enum TextForm;

// clang-format off
constexpr Setting kSettings[] = {
  // state-file key                   member                                     range           set by    listed as
  {"/dataPort/pppMode",               FieldAt<kData, &D::pppMode>(),             kFlag,          "$N1=",   Data("(1)PPP MODE", kOnOff)},
  {"/dataPort/discrimination",        FieldAt<kData, &D::discrimination>(),      {0, 3},         "$N2=",   Data("(2)DATA DISCRIMINATION", kWords, {}, kDiscriminationWords)},
  Listed(Data("(3)DATA PORT HLC", kFixed, "NOT USED")),
  {"/dataPort/receiveSpeedCheck",     FieldAt<kData, &D::receiveSpeedCheck>(),   kFlag,          "$N4=",   Data("(4)RECEIVE SPEED CHECK", kOnOff)},
  {"/dataPort/globalCheck",           FieldAt<kData, &D::globalCheck>(),         kFlag,          "$N5=",   Data("(5)DATA GLOBAL CHECK", kOnOff)},
  {"/dataPort/subaddressCheck",       FieldAt<kData, &D::subaddressCheck>(),     kFlag,          "$N6=",   Data("(6)DATA SUBADDRESS CHECK", kOnOff)},
  {"/dataPort/noTrafficMinutes",      FieldAt<kData, &D::noTrafficMinutes>(),    {0, 60},        "$N9=",   Data("(9)NOTHING TRANSFER TIME", kNumber, " MIN")},
  {"/dataPort/callback",              FieldAt<kData, &D::callback>(),            kFlag,          "$n10=",  Data("(10)CALL BACK MODE", kOnOff)},
  {"/dataPort/multilink",             FieldAt<kData, &D::multilink>(),           kFlag,          "$N11=",  Data("(11)MULTI LINK MODE", kOnOff)},
  {"/dataPort/callerIdNotify",        FieldAt<kData, &D::callerIdNotify>(),      {0, 2},         "$N12=",  Data("(12)DATA ID NOTIFY", kWords, {}, kCallerIdWords)},
  {"/dataPort/dataTransferHours",     FieldAt<kData, &D::dataTransferHours>(),   {0, 24},        "$N14=",  Data("(14)DATA TRANSFER TIME", kNumber, " H")},
  // The multilink mode again, as item (1) of the multilink listing.
  {"",                                FieldAt<kData, &D::multilink>(),           kFlag,          "$M1=",   Links("(1)MULTI LINK MODE", kCoded)},
  {"/multilink/throughputBod",        FieldAt<kLinks, &L::throughputBod>(),      kFlag,          "$M3=",   Links("(3)THROUGHPUT BOD", kCoded)},
  {"/multilink/linkAddDetectSeconds", FieldAt<kLinks, &L::linkAddDetectSeconds>(), {10, 60, 10}, "$M4=",   Links("(4)LINK ADD DETECT TIME", kNumber, " SEC")},
  {"/multilink/linkDelDetectSeconds", FieldAt<kLinks, &L::linkDelDetectSeconds>(), {10, 60, 10}, "$M5=",   Links("(5)LINK DEL DETECT TIME", kNumber, " SEC")},
  {"/multilink/linkAddThreshold",     FieldAt<kLinks, &L::linkAddThreshold>(),   {60, 90},       "$M6=",   Links("(6)LINK ADD THRESHOLD", kNumber, "%")},
  {"/multilink/linkDelThreshold",     FieldAt<kLinks, &L::linkDelThreshold>(),   {10, 40},       "$M7=",   Links("(7)LINK DEL THRESHOLD", kNumber, "%")},
  Listed(System("DATA SPEED", kFixed, "64000BPS")),
  {"/speed",                          FieldAt<&AdapterModel::speed>(),           {0, 230400, 1, kAnswerSpeeds}, "", System("DTE SPEED", kLineSpeed)},
  {"/echo",                           FieldAt<&AdapterModel::echo>(),            kFlag,          "E",      System("ECHO STATUS", kOnOff)},
  {"/erMode",                         FieldAt<&AdapterModel::erMode>(),          {0, 2},         "&D",     System("ER MODE", kWords, {}, kErModeWords)},
  Listed(System("CD MODE", kFixed, "FOLLOW CARRIER")),
  Listed(System("DR MODE", kFixed, "ALWAYS ON")),
  Listed(System("ER STATUS", kFixed, "ON")),
  Listed(System("DR STATUS", kFixed, "ON")),
  Listed(System("CD STATUS", kFixed, "OFF")),
  Listed(System("RS STATUS", kFixed, "ON")),
  Listed(System("CS STATUS", kFixed, "ON")),
  {"/quiet",                          FieldAt<&AdapterModel::quiet>(),           kFlag,          "Q",      {}},
  {"/verbose",                        FieldAt<&AdapterModel::verbose>(),         kFlag,          "V",      {}},
  // Not a setting but a record: stored, never set by a command, listed by the cause query.
  {"/calls/lastCause",                FieldAt<kCalls, &CallRecords::lastCause>(), {0, 127},      "",       {}},
};
// clang-format on

}  // namespace

// A non-empty `only` list decides alone, and `min`, `max` and `step` are then ignored: the speed
// row spans 0 to 230400, yet 14400 is refused because it is not in kAnswerSpeeds.
bool Range::Holds(std::int64_t value) const {
  if (!only.empty()) return std::find(only.begin(), only.end(), value) != only.end();
  // Steps count from `min`, not from 0, and `step` must not be 0. For {10, 60, 10}, 30 passes
  // since 20 % 10 is 0, while 35 leaves 5 and fails.
  return value >= min && value <= max && (value - min) % step == 0;
}

// Follows the same choice as Holds, list before bounds, so the text names the values that Holds
// accepts. Change the two together.
std::string Range::Describe() const {
  std::string text;
  if (!only.empty()) {
    text = "one of";
    for (const std::int32_t value : only) {
      // The first entry is recognised by its value, not its position, so the list must not repeat
      // it, or a comma would be lost.
      text += (value == only.front() ? " " : ", ") + std::to_string(value);
    }
    return text;
  }
  text = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  if (step != 1) text += " in steps of " + std::to_string(step);
  return text;
}

// The table has static storage, so this span and the pointers from SettingSetBy stay valid for the
// whole run.
std::span<const Setting> Settings() {
  return kSettings;
}

const Setting* SettingSetBy(std::string_view command) {
  for (const Setting& setting : kSettings) {
    // Rows without a command hold "", so an empty `command` would otherwise match the first fixed
    // line. The comparison is exact: the text must include the "=" where the row has one, and must
    // not include the value.
    if (!setting.command.empty() && setting.command == command) return &setting;
  }
  return nullptr;
}

// Two rows may share a member: the multilink mode is set through "$N11=" or "$M1=", and both
// listings then show the change.
bool ApplySetting(const Setting& setting, AdapterModel& model, std::int64_t value) {
  // The range is checked on the 64-bit value, before the cast to int. Cast first, 4294967297 would
  // typically become 1 and pass as a flag.
  if (!setting.field.Present() || !setting.range.Holds(value)) return false;
  setting.field.set(model, static_cast<int>(value));
  return true;
}

}  // namespace ta::sim
