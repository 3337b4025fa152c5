#include "base/mo_catalogue.h"

namespace ta {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::size_t kHeaderSize = 20;

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The byte order of the file from its magic number; false when it is no .mo.
  bool Start() {
    if (bytes_.size() < kHeaderSize) return false;
    if (Word(0) == kMagic) return true;
    swapped_ = true;
    return Word(0) == kMagic;
  }

  std::uint32_t Word(std::size_t at) const {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::size_t shift = swapped_ ? 24 - 8 * i : 8 * i;
      word |= static_cast<std::uint32_t>(bytes_[at + i]) << shift;
    }
    return word;
  }

  // The string described by the table entry at `entry` (length, offset), or nothing.
  std::optional<std::string_view> StringAt(std::size_t entry) const {
    if (entry + 8 > bytes_.size()) return std::nullopt;
    const std::size_t length = Word(entry);
    const std::size_t offset = Word(entry + 4);
    if (offset > bytes_.size() || length >= bytes_.size() - offset) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + offset, length);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  bool swapped_ = false;
};

// The first of the NUL-separated forms (a plural entry holds several).
std::string_view FirstForm(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

}  // namespace

MoCatalogue MoCatalogue::Read(std::span<const std::uint8_t> bytes) {
  MoCatalogue catalogue;
  Reader reader(bytes);
  if (!reader.Start()) return catalogue;
  const std::size_t count = reader.Word(8);
  const std::size_t originals = reader.Word(12);
  const std::size_t translations = reader.Word(16);
  for (std::size_t i = 0; i < count; ++i) {
    const auto original = reader.StringAt(originals + 8 * i);
    const auto translation = reader.StringAt(translations + 8 * i);
    if (!original || !translation) return MoCatalogue();
    // The header has the empty message; it translates nothing.
    if (original->empty() || translation->empty()) continue;
    catalogue.translations_.emplace(FirstForm(*original), FirstForm(*translation));
  }
  return catalogue;
}

std::optional<std::string_view> MoCatalogue::Find(std::string_view message) const {
  const auto found = translations_.find(std::string(message));
  if (found == translations_.end()) return std::nullopt;
  return found->second;
}

}  // namespace ta
