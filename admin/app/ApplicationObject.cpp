#include "admin/app/ApplicationObject.h"

#include <QApplication>

namespace quillery {

std::unique_ptr<QCoreApplication> CreateApplication(int& argc, char** argv, bool withWindows) {
    if (!withWindows)
        return std::make_unique<QCoreApplication>(argc, argv);
    auto application = std::make_unique<QApplication>(argc, argv);
    // The window hides into the tray; only Exit ends the program.
    application->setQuitOnLastWindowClosed(false);
    return application;
}

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace quillery
