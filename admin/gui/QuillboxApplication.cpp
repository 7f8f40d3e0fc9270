/*
 * Routes event delivery in both application objects through RunReportingErrors, so that an
 * exception from a handler reaches the error reporter. The constructors register their reporter
 * for the whole process, and the destructors take it back.
 */
#include "admin/gui/QuillboxApplication.h"

#include "admin/gui/DebugForm.h"
#include "admin/gui/UnhandledErrors.h"
#include "admin/gui/WindowTranslation.h"

namespace quillery {

namespace {

// Delivers the event; what its handler lets out is reported and the event counts as not
// handled.
template <typename TDeliver> bool DeliverReportingErrors(TDeliver deliver) {
    // Stays false when the handler throws, because the assignment is then never reached.
    bool handled = false;
    RunReportingErrors([&] { handled = deliver(); });
    return handled;
}

} // namespace

TQuillboxApplication::TQuillboxApplication(int& argc, char** argv, Machine& machine)
    : QApplication(argc, argv),
      Window(std::make_unique<TQtErrorReportWindow>([](QWidget& form) { Process(form); })),
      Reporter(std::make_unique<TErrorReporter>(machine, TraceList(), *Window)) {
    // Registered last, when the reporter and the window it writes to both exist.
    SetUnhandledErrorReporter(Reporter.get());
}

TQuillboxApplication::~TQuillboxApplication() {
    // The destructor's body runs before the members are destroyed, so no report can reach a
    // reporter that is already gone.
    SetUnhandledErrorReporter(nullptr);
}

bool TQuillboxApplication::notify(QObject* receiver, QEvent* event) {
    return DeliverReportingErrors([&] { return QApplication::notify(receiver, event); });
}

TQuillboxCoreApplication::TQuillboxCoreApplication(int& argc, char** argv, Machine& machine,
                                                   std::ostream& log)
    : QCoreApplication(argc, argv), Window(log), Reporter(machine, TraceList(), Window) {
    // The reporter is a member here, so its address is valid only as long as this object.
    SetUnhandledErrorReporter(&Reporter);
}

TQuillboxCoreApplication::~TQuillboxCoreApplication() {
    SetUnhandledErrorReporter(nullptr);
}

bool TQuillboxCoreApplication::notify(QObject* receiver, QEvent* event) {
    return DeliverReportingErrors([&] { return QCoreApplication::notify(receiver, event); });
}

} // namespace quillery
