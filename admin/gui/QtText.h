// Texts between the core and Qt: the core holds bytes in the system's encoding (UTF-8 on
// Linux), Qt holds UTF-16; both directions go through the locale's codec.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace quillery {

QString ToQString(std::string_view text);
std::string FromQString(const QString& text);

} // namespace quillery
