// The one place the program's Qt application object is made: a widget application for the
// desktop and the tools that show windows, a core application for the service and the
// command-line switches.
#pragma once

#include <QCoreApplication>

#include <memory>

namespace quillery {

// argc and argv must outlive the application.
std::unique_ptr<QCoreApplication> CreateApplication(int& argc, char** argv, bool withWindows);

// Whether windows can be shown at all: a display named, or a platform chosen for Qt.
bool HasDisplay();

} // namespace quillery
