#include "cli/output.h"

#include <iostream>

namespace ta::cli {

void Output::Note(const std::string& text) const {
  if (!quiet_) std::cerr << text << '\n';
}

void Output::Warn(const std::string& text) const {
  std::cerr << "tactl: warning: " << text << '\n';
}

void Output::Result(const std::string& text, const nlohmann::ordered_json& document) const {
  if (json_) {
    std::cout << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
  } else if (!text.empty()) {
    std::cout << text << (text.ends_with('\n') ? "" : "\n");
  }
  std::cout.flush();
}

void Output::Error(const Failure& failure) const {
  if (json_) {
    nlohmann::ordered_json error = {{"error", failure.what()},
                                    {"exit", static_cast<int>(failure.Code())}};
    if (!failure.Setting().empty()) error["setting"] = failure.Setting();
    std::cerr << error.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
  } else {
    std::cerr << "tactl: " << failure.what() << '\n';
  }
}

}  // namespace ta::cli
