// Quillbox's program entry: the command line decides between the service, its registration,
// the one-shot tools and the desktop program.
#pragma once

#include <ostream>

namespace quillery {

// Reads the switches, then makes the application object the mode needs; argc and argv are
// main's.
int RunQuillbox(int& argc, char** argv, std::ostream& out, std::ostream& log);

} // namespace quillery
