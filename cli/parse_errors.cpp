/*
 * Turns a parser exception into one translated sentence that ends by pointing to the right --help.
 * ParseFailure first finds the deepest subcommand that was parsed, since names, leftover words and
 * the help path all depend on it. It then tries the cases from the most specific to the most
 * general, and the first that fits returns. The parser's own text is used only where no case fits,
 * or to pull a name out of it.
 */
#include "cli/parse_errors.h"

#include <algorithm>

#include "cli/printable_text.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

constexpr std::size_t kLikelyTypo = 2;

// Counts the single-letter insertions, deletions and replacements that turn `a` into `b`, keeping
// one row of the usual table. "prots" to "ports" gives 2, as a swap of neighbours counts as two
// replacements.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old cell is saved before it is overwritten, because the next column needs it as its
      // diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The subcommand the command line got to: the deepest one parsed.
const CLI::App& DeepestParsed(const CLI::App& root) {
  const CLI::App* app = &root;
  for (bool deeper = true; deeper;) {
    deeper = false;
    // The filter that accepts everything asks for all defined subcommands; the search then
    // descends one level for each parsed one and stops where none is.
    for (const CLI::App* sub : app->get_subcommands([](const CLI::App*) { return true; })) {
      if (sub->parsed()) {
        app = sub;
        deeper = true;
        break;
      }
    }
  }
  return *app;
}

std::string CommandPath(const CLI::App& app) {
  std::string path;
  // Walks up from the innermost command, putting each name in front. The root has no parent and is
  // left out, as "tactl" is added at the end: "tactl ports".
  for (const CLI::App* at = &app; at && at->get_parent(); at = at->get_parent()) {
    path = " " + at->get_name() + path;
  }
  return "tactl" + path;
}

std::vector<std::string> SubcommandNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    names.push_back(sub->get_name());
  }
  return names;
}

// An option or positional by the name the parser gives it, shown as help shows it.
std::string ShownName(const CLI::App& app, const std::string& name) {
  for (const CLI::Option* option : app.get_options()) {
    if (!option->nonpositional() && option->get_name(true) == name) {
      return option->get_type_name().empty() ? name : option->get_type_name();
    }
  }
  return name;
}

std::string Quoted(std::string_view text) {
  return "'" + OutsideExcerpt(text) + "'";
}

}  // namespace

std::string NearestName(std::string_view typed, const std::vector<std::string>& known) {
  std::string nearest;
  // Starting at 3 lets distances 0 to 2 through and leaves the result empty for anything further.
  // On a tie the earlier name in `known` stays.
  std::size_t best = kLikelyTypo + 1;
  for (const std::string& name : known) {
    const std::size_t distance = EditDistance(typed, name);
    if (distance < best) {
      best = distance;
      nearest = name;
    }
  }
  return nearest;
}

Failure ParseFailure(const CLI::ParseError& error, const CLI::App& root) {
  const CLI::App& app = DeepestParsed(root);
  const std::string path = CommandPath(app);

  const std::vector<std::string> left = app.remaining();
  const std::vector<std::string> subcommands = SubcommandNames(app);
  const auto failure = [&](const std::string& problem) {
    return Failure(kExitUsage, Tr("%1; see %2 --help", problem, path));
  };

  // A word where a subcommand belongs, that names none.
  if (!subcommands.empty()) {
    // Done before the kind of exception is looked at, so a mistyped subcommand is named as such
    // whichever error the parser raised. Words with a dash are left to the cases below.
    for (const std::string& word : left) {
      if (word.starts_with("-")) continue;
      const std::string nearest = NearestName(word, subcommands);
      return failure(nearest.empty() ? Tr("%1 is not a %2 subcommand", Quoted(word), path)
                                     : Tr("%1 is not a %2 subcommand (did you mean %3?)",
                                          Quoted(word), path, Quoted(nearest)));
    }
  }
  const std::string what = error.what();
  // The check for leftovers also guards `front()`, which must not be called on an empty vector.
  if (dynamic_cast<const CLI::ExtrasError*>(&error) && !left.empty()) {
    const std::string& first = left.front();
    return failure(first.starts_with("-") ? Tr("%1 is not an option of %2", Quoted(first), path)
                                          : Tr("unexpected argument %1", Quoted(first)));
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error)) {
    if (!subcommands.empty()) {
      std::string names;
      for (const std::string& name : subcommands) names += (names.empty() ? "" : ", ") + name;
      return failure(Tr("%1 needs a subcommand: %2", path, names));
    }
    const std::string suffix = " is required";
    // The name is cut out of the parser's English text: "N is required" leaves "N". A text with
    // another ending falls through to the last return.
    if (what.ends_with(suffix)) {
      return failure(
          Tr("%1 is missing", ShownName(app, what.substr(0, what.size() - suffix.size()))));
    }
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    // Keeps what stands before the first colon, or the whole text when there is none.
    return failure(Tr("%1 needs a value", what.substr(0, what.find(':'))));
  }
  // A check of our own (--speed, N) says what is wrong in our words already.
  return failure(Outside(what));
}

}  // namespace ta::cli
