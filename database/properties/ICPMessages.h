// The message text the property definitions take without a window: new editors and journals
// are captioned with the message "Name".
#pragma once

#include <string>

namespace quillery {

// The current text of the message "Name".
std::string NameMessage();

} // namespace quillery
