// Whether a host name can name a file of its computer (the agent's report file, the receiver's
// data file): a name that could change what the path does, or that no file system accepts,
// cannot. Both programs apply this one rule.
#pragma once

#include <string_view>

namespace quillery {

// False for an empty name, "." and "..", names with "/", "\", ":", a control character or
// any of <>"|?*, reserved device names (CON, PRN, AUX, NUL, COM0-COM9, LPT0-LPT9, also with
// an extension), and names longer than 250 bytes.
bool IsUsableHostFileName(std::string_view hostName);

} // namespace quillery
