// A compiled gettext catalogue (.mo), read by our programs themselves (tactl's
// Japanese, the Windows dialogs' English): the same code on Linux and Windows
// (where no libintl comes with the system), with the catalogue built into the
// program, and no need for a generated locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ta {

class MoCatalogue {
 public:
  // The catalogue in `bytes`: a .mo file of either byte order. Bytes that are
  // no .mo, or a table that points outside them, give an empty catalogue.
  static MoCatalogue Read(std::span<const std::uint8_t> bytes);

  // The translation of `message`; nothing when the catalogue has none (or an empty one).
  std::optional<std::string_view> Find(std::string_view message) const;
  std::size_t Size() const { return translations_.size(); }

 private:
  std::unordered_map<std::string, std::string> translations_;
};

}  // namespace ta
