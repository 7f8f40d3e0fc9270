// Texts written as SQL string expressions for the SQL script export: quoted literals joined by
// " || " with CHR terms for control characters, so no control character reaches the script.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// A NUL is dropped; a control character (1 to 31) becomes "CHR(code)"; a single quote is
// doubled inside its literal; the terms are joined by " || ". An empty text gives "''".
std::string SqlQuote(std::string_view text);

} // namespace quillery
