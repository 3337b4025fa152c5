/*
 * Builds the --help text from what a CLI11 app knows of itself. HelpText writes the usage line,
 * then rows for subcommands, arguments and options through AppendRow, and last the footer.
 * Descriptions go through Wrapped, which fills lines with the unbreakable parts that Pieces cuts.
 * Widths are counted in display columns, not bytes, so that Japanese text lines up.
 */
#include "cli/help_text.h"

#include <algorithm>
#include <vector>

#include "cli/display_width.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

constexpr std::size_t kWidth = 79;
// Descriptions start at this column, which leaves them 79 - 26 = 53 columns.
constexpr std::size_t kNameColumn = 26;

// Japanese punctuation that may not begin a line, and brackets that may not end one.
bool ClosesJapanese(std::string_view character) {
  for (const std::string_view closing :
       {"、", "。", "）", "」", "』", "，", "．", "：", "ー", "…"}) {
    if (character == closing) return true;
  }
  return false;
}
bool OpensJapanese(std::string_view character) {
  return character == "（" || character == "「" || character == "『";
}

// Pieces of text a line may break between: a run of characters without
// spaces where the text is written with spaces, one character where it is not
// (a Japanese character is two columns wide and stands alone, but stays with
// the punctuation that closes it and the bracket that opens it).
std::vector<std::string> Pieces(std::string_view text) {
  std::vector<std::string> pieces;
  std::string word;     // characters of a text written with spaces, so far
  std::string opening;  // brackets waiting for what they open
  const auto endWord = [&] {
    if (!word.empty()) pieces.push_back(std::move(word));
    // A moved-from string has no specified content, so it is cleared before the next word.
    word.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The length of a UTF-8 character, from its first byte. A stray continuation byte counts as
    // one, so the loop always moves on; substr below cuts a sequence that the text's end leaves
    // short.
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 1;
    const std::string_view character = text.substr(i, length);
    i += length;
    if (character == " ") {
      endWord();
      pieces.emplace_back(" ");
    } else if (DisplayWidth(character) < 2) {
      // A waiting bracket joins the narrow character after it, so "（abc" stays in one piece.
      word += opening;
      opening.clear();
      word.append(character);
    } else if (ClosesJapanese(character)) {
      // Closing punctuation sticks to the word in progress, else to the last piece: "設定。" gives
      // "設" and "定。". After a space or at the very start there is nothing to hold it, and it
      // becomes a piece of its own.
      if (!word.empty()) {
        word.append(character);
      } else if (!pieces.empty() && pieces.back() != " ") {
        pieces.back().append(character);
      } else {
        pieces.emplace_back(character);
      }
    } else if (OpensJapanese(character)) {
      // Ending the word here lets a line break before the bracket but not after it.
      endWord();
      opening.append(character);
    } else {
      endWord();
      pieces.push_back(opening + std::string(character));
      opening.clear();
    }
  }
  // Brackets that nothing followed are still part of the text and must not be lost.
  word += opening;
  endWord();
  return pieces;
}

std::string OptionName(const CLI::Option& option) {
  std::string names;
  for (const std::string& name : option.get_snames()) names += (names.empty() ? "-" : ", -") + name;
  for (const std::string& name : option.get_lnames()) {
    names += (names.empty() ? "--" : ", --") + name;
  }
  const std::string type = option.get_type_name();
  // An option whose expected maximum is 0 takes no value, so its type name is left out.
  if (option.get_expected_max() > 0 && !type.empty()) names += " " + type;
  return names;
}

// "  NAME  description" rows, the description beside the name or under it.
void AppendRow(std::string& text, const std::string& name, const std::string& description) {
  std::string row = "  " + name;
  // Two columns must stay free between name and description. With the indent of two, a name of up
  // to 22 columns shares the line (2 + 22 + 2 = 26); a longer one gets a line to itself.
  if (DisplayWidth(row) + 2 > kNameColumn) {
    text += row + "\n";
    row.clear();
  }
  row = PaddedTo(row, kNameColumn, row.empty() ? kNameColumn : 2);
  text += row + Wrapped(description, kWidth - kNameColumn, kNameColumn) + "\n";
}

// As usage shows it: its type name ("KEY=VALUE", "FILE"), which the parser's name need not be.
std::string PositionalName(const CLI::Option& positional) {
  const std::string type = positional.get_type_name();
  return type.empty() ? positional.get_name(true) : type;
}

std::string CommandPath(const CLI::App& app) {
  std::string path = app.get_name();
  for (const CLI::App* parent = app.get_parent(); parent; parent = parent->get_parent()) {
    // The topmost app is written as "tactl" whatever name it holds. A command "b" under "a"
    // becomes "a b", then "tactl a b".
    path = (parent->get_parent() ? parent->get_name() : std::string("tactl")) + " " + path;
  }
  return app.get_parent() ? path : "tactl";
}

}  // namespace

// Fills each line as far as it goes. `width` does not include `indent`, which is why AppendRow
// takes the name column off before it calls this.
std::string Wrapped(std::string_view text, std::size_t width, std::size_t indent) {
  std::string out;
  std::string line;
  std::size_t lineWidth = 0;
  for (const std::string& piece : Pieces(text)) {
    const std::size_t pieceWidth = DisplayWidth(piece);
    if (piece == " ") {
      // A space is dropped at the start of a line and where the line is already full.
      if (lineWidth > 0 && lineWidth < width) {
        line += piece;
        ++lineWidth;
      }
      continue;
    }
    // At width 10, "hello world" needs 5 + 1 + 5 = 11 columns and breaks before "world". A piece
    // wider than the line is never cut: on an empty line it is taken as it is.
    if (lineWidth > 0 && lineWidth + pieceWidth > width) {
      while (line.ends_with(' ')) line.pop_back();
      out += line + "\n" + std::string(indent, ' ');
      line.clear();
      lineWidth = 0;
    }
    line += piece;
    lineWidth += pieceWidth;
  }
  while (line.ends_with(' ')) line.pop_back();
  return out + line;
}

std::string HelpText(const CLI::App& app) {
  // Without a filter CLI11 gives only the subcommands that were parsed; the filter that accepts
  // everything gives all that were added.
  const auto subcommands = app.get_subcommands([](const CLI::App*) { return true; });
  const auto positionals =
      app.get_options([](const CLI::Option* option) { return !option->nonpositional(); });
  const auto options =
      app.get_options([](const CLI::Option* option) { return option->nonpositional(); });

  // The root reads "tactl [OPTIONS] SUBCOMMAND ...", its options coming before the subcommand. A
  // subcommand has its options at the end, after the positionals.
  const bool root = app.get_parent() == nullptr;
  std::string usage = _("Usage:") + " " + CommandPath(app);
  if (root) usage += " " + _("[OPTIONS]");
  for (const CLI::Option* positional : positionals) {
    const std::string name = PositionalName(*positional);
    const bool optional = !positional->get_required();
    const bool many = positional->get_expected_max() > 1;
    // An optional argument that may repeat shows as "[FILE...]", a required single one as "FILE".
    usage +=
        " " + std::string(optional ? "[" : "") + name + (many ? "..." : "") + (optional ? "]" : "");
  }
  if (!subcommands.empty()) usage += " " + _("SUBCOMMAND");
  if (!options.empty()) usage += " " + (root ? std::string("...") : _("[OPTIONS]"));

  std::string text = Wrapped(usage, kWidth, 2) + "\n";
  if (!app.get_description().empty()) text += "\n" + Wrapped(app.get_description(), kWidth) + "\n";
  if (!subcommands.empty()) {
    text += "\n" + _("Subcommands:") + "\n";
    for (const CLI::App* subcommand : subcommands) {
      AppendRow(text, subcommand->get_name(), subcommand->get_description());
    }
  }
  if (!positionals.empty()) {
    text += "\n" + _("Arguments:") + "\n";
    for (const CLI::Option* positional : positionals) {
      AppendRow(text, PositionalName(*positional), positional->get_description());
    }
  }
  if (!options.empty()) {
    text += "\n" + _("Options:") + "\n";
    for (const CLI::Option* option : options) {
      AppendRow(text, OptionName(*option), option->get_description());
    }
  }
  const std::string footer = app.get_footer();
  // The footer is not wrapped, so its own line breaks stay; one is added only if it ends without.
  if (!footer.empty()) text += "\n" + footer + (footer.ends_with('\n') ? "" : "\n");
  return text;
}

void UseHelpText(CLI::App& app) {
  app.formatter_fn(
      [](const CLI::App* shown, std::string, CLI::AppFormatMode) { return HelpText(*shown); });
}

}  // namespace ta::cli
