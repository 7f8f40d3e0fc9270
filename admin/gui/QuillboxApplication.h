// The application objects of Quillbox: the desktop's and the service's. Each catches what no
// event handler caught and hands its message to the error report: the desktop shows the
// report window, the service writes the report line to its log (the journal).
#pragma once

#include "admin/core/ErrorReport.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>
#include <ostream>

namespace quillery {

class TQtErrorReportWindow;

class TQuillboxApplication : public QApplication {
public:
    // Reports name the machine's system and the process-wide trail.
    TQuillboxApplication(int& argc, char** argv, Machine& machine);
    ~TQuillboxApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::unique_ptr<TQtErrorReportWindow> Window;
    std::unique_ptr<TErrorReporter> Reporter;
};

class TQuillboxCoreApplication : public QCoreApplication {
public:
    TQuillboxCoreApplication(int& argc, char** argv, Machine& machine, std::ostream& log);
    ~TQuillboxCoreApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    TStreamErrorReportWindow Window;
    TErrorReporter Reporter;
};

} // namespace quillery
