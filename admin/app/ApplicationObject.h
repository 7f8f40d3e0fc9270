// The one place the program's Qt application object is made: a widget application for the
// desktop and the tools that show windows, a core application for the service and the
// command-line switches. Both report what no event handler caught: the desktop in the error
// report window, the others as one line on the log.
#pragma once

#include "engine/platform/Machine.h"

#include <QCoreApplication>

#include <memory>
#include <ostream>

namespace quillery {

// argc and argv must outlive the application; so must the machine and the log.
std::unique_ptr<QCoreApplication> CreateApplication(int& argc, char** argv, bool withWindows,
                                                    Machine& machine, std::ostream& log);

// Whether windows can be shown at all: a display named, or a platform chosen for Qt.
bool HasDisplay();

} // namespace quillery
