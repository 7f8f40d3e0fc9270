// Lines as they may travel in the SMTP dialogue: the job's character set applied, line breaks
// and NUL inside a line blanked, long lines split and a leading "." doubled inside the message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// The longest line the dialogue carries, without its CR LF.
inline constexpr std::size_t MaxMailLine = 998;

// UTF-8 as it is for encoding 0; for encoding 1 through Windows-1251 to KOI8-R.
std::string MailCharsetBytes(std::string_view text, std::int32_t encoding);
// "utf-8" or "koi8-r".
std::string_view MailCharsetName(std::int32_t encoding);

// How many bytes of the text a piece of at most that many takes: all when they fit, else not
// ending inside a UTF-8 character for encoding 0.
std::size_t MailPieceLength(std::string_view text, std::size_t most, std::int32_t encoding);

// A command line: CR, LF and NUL become blanks, so nothing in it can start another command.
std::string SafeCommandLine(std::string_view line);

// A line of the message after DATA: blanked as a command, cut into pieces of at most
// MaxMailLine bytes (not inside a UTF-8 character for encoding 0), and each piece that starts
// with "." gets a second one.
std::vector<std::string> SafeMessageLines(std::string_view line, std::int32_t encoding);

} // namespace quillery
