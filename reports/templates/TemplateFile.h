// Reading template files of the "Templates" folder in their two ways, and the encoding token
// every template carries.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillery {

// The template's path on this platform: a relative name ("Templates\Report.htm") lies in the
// program's folder.
std::string TemplatePath(std::string_view templateName);

// Byte for byte; none when the file cannot be read.
std::optional<std::string> ReadTemplateBytes(std::string_view templateName);
// As lines joined again, each line (the last one too) ending with CR LF, whatever line ends
// (CR LF, LF or CR) the file has; none when the file cannot be read.
std::optional<std::string> ReadTemplateLines(std::string_view templateName);
// The text as lines, each ending with CR LF.
std::string NormaliseLineEnds(std::string_view text);

// Every "%ENCODING%" replaced by the message "Encoding" (the character set of the language).
std::string ReplaceEncoding(std::string_view text);

// Read byte for byte with the encoding replaced; on failure "Unable to open template file" is
// shown with the name as given, and none returned.
std::optional<std::string> LoadTemplate(std::string_view templateName);

} // namespace quillery
