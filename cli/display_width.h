// How many terminal columns text takes: Japanese (East Asian wide) characters
// take two, so that columns and a progress line fit in either language.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ta::cli {

// The columns `text` (UTF-8, printable) takes: two for a wide character, one
// for any other character; a byte that is not UTF-8 counts as one.
std::size_t DisplayWidth(std::string_view text);

// `text` cut at whole characters to at most `columns` columns.
std::string FitToColumns(std::string_view text, std::size_t columns);

// `text` followed by spaces up to `columns` columns; at least `gap` spaces.
std::string PaddedTo(std::string_view text, std::size_t columns, std::size_t gap = 2);

}  // namespace ta::cli
