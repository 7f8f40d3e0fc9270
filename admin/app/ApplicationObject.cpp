#include "admin/app/ApplicationObject.h"

#include "admin/gui/ImageIcons.h"
#include "admin/gui/QuillboxApplication.h"

namespace quillery {

std::unique_ptr<QCoreApplication> CreateApplication(int& argc, char** argv, bool withWindows,
                                                    Machine& machine, std::ostream& log) {
    if (!withWindows)
        return std::make_unique<TQuillboxCoreApplication>(argc, argv, machine, log);
    auto application = std::make_unique<TQuillboxApplication>(argc, argv, machine);
    // The window hides into the tray; only Exit ends the program.
    application->setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ProgramIcon());
    return application;
}

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace quillery
