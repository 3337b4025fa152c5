/*
 * Answers two questions about the raw words of the command line by comparing text, without knowing
 * which options exist. Both look only at the words before the first "--", since those after it are
 * not options.
 */
#include "cli/command_line.h"

#include "cli/printable_text.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

// The arguments that may be options: those before a "--".
std::vector<std::string> OptionWords(const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    words.push_back(argument);
  }
  return words;
}

}  // namespace

bool AsksForJson(const std::vector<std::string>& arguments) {
  for (const std::string& word : OptionWords(arguments)) {
    if (word == "--json") return true;
  }
  return false;
}

std::string EmptyOptionValueProblem(const std::vector<std::string>& arguments) {
  for (const std::string& word : OptionWords(arguments)) {
    // The first "=" must also be the last character: "--port=" is caught, "--port=a=" has a value
    // and passes. More than three characters means that at least one stands between the dashes and
    // the "=".
    if (word.size() > 3 && word.starts_with("--") && word.ends_with('=') &&
        word.find('=') == word.size() - 1) {
      return Tr("%1 has no value after the =; see tactl --help", OutsideExcerpt(word));
    }
  }
  return {};
}

}  // namespace ta::cli
