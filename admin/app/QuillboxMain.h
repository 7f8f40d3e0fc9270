// Quillbox's program entry: the command line decides between the service, its registration,
// the one-shot tools and the desktop program.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quillery {

// Needs the QCoreApplication; executablePath is the program's full path for INSTALL.
int RunQuillbox(const std::vector<std::string>& arguments, const std::string& executablePath,
                std::ostream& out, std::ostream& log);

} // namespace quillery
