// tactl's Japanese messages: cli/po/ja.po, checked and compiled by msgfmt at
// build time and made into this constant (a .mo file's bytes).
#pragma once

#include <cstdint>
#include <span>

namespace ta::cli {

extern const std::span<const std::uint8_t> kJapaneseCatalogue;

}  // namespace ta::cli
