/*
 * Opens documents and addresses through a replaceable opener and starts programs from a separate
 * thread. The opening paths meet in OpenOrSayWhyNot, which asks DecideOpen first and returns
 * either an empty text or the reason for the failure; the callers choose whether to show it.
 * StartExecuteThread uses its own thread only for the pause and for starting a program. Opening a
 * file and showing error boxes are queued back to the main thread.
 */
#include "admin/gui/OpenDocument.h"

#include "admin/core/DocumentTexts.h"
#include "admin/gui/QtText.h"
#include "admin/gui/UnhandledErrors.h"
#include "util/UserInteraction.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <random>
#include <system_error>

namespace quillery {

namespace {

class TDesktopOpener : public TDocumentOpener {
public:
    bool Open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

// Returns a reference to the pointer so that SetDocumentOpener can write through it. Opener()
// reads it at each use, so a change takes effect with the next document.
TDocumentOpener*& InstalledOpener() {
    static TDocumentOpener* opener = nullptr;
    return opener;
}

TDocumentOpener& Opener() {
    static TDesktopOpener desktop;
    TDocumentOpener* installed = InstalledOpener();
    return installed ? *installed : desktop;
}

QUrl UrlOf(const TOpenDecision& decision) {
    if (decision.Action == TOpenAction::Address)
        return QUrl(ToQString(decision.Target), QUrl::TolerantMode);
    return QUrl::fromLocalFile(ToQString(decision.Target));
}

// Why a document did not open, in the system's words where it has them.
std::string Reason(TOpenAction action) {
    switch (action) {
    case TOpenAction::Missing:
        return std::make_error_code(std::errc::no_such_file_or_directory).message();
    case TOpenAction::Refused:
        return "This is a program, a desktop entry or an address of another kind; it is not "
               "opened from inventory data.";
    case TOpenAction::Address:
    case TOpenAction::File:
        break;
    }
    return "No program is registered to open this document.";
}

void ShowOpenError(const std::string& reason, const std::string& path) {
    UserInteraction().ShowErrorBox(reason + "\r\n\"" + path + "\"");
}

// On the main thread, unless the program is closing by then.
void ShowErrorLater(const std::string& text, TClosingQuery closing) {
    QMetaObject::invokeMethod(
        qApp,
        [text, closing = std::move(closing)] {
            if (!closing || !closing())
                UserInteraction().ShowErrorBox(text);
        },
        Qt::QueuedConnection);
}

// Opens the text; empty when the desktop accepted it, else why not.
std::string OpenOrSayWhyNot(const std::string& text, TDocumentSource source) {
    const TOpenDecision decision = DecideOpen(text, source);
    const bool opens =
        decision.Action == TOpenAction::Address || decision.Action == TOpenAction::File;
    if (opens && Opener().Open(UrlOf(decision)))
        return {};
    // A missing or refused target comes here without the opener being asked. An address or file
    // comes here only when the opener returned false, and then gets the text about no registered
    // program.
    return Reason(decision.Action);
}

int RandomPause() {
    // Each thread has its own generator, so execute threads running at the same time need no lock.
    // Both ends of the range can occur.
    thread_local std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(50, 149)(generator);
}

// The execute thread's work, after its pause.
void Execute(const QString& program, const QStringList& arguments, const std::string& file,
             const TClosingQuery& closing) {
    QThread::msleep(static_cast<unsigned long>(RandomPause()));
    if (arguments.isEmpty()) {
        // The desktop's opener belongs to the main thread.
        QMetaObject::invokeMethod(
            qApp,
            [file, closing] {
                const std::string failure =
                    OpenOrSayWhyNot(ExpandEnvironment(file), TDocumentSource::Program);
                if (!failure.empty() && (!closing || !closing()))
                    ShowOpenError(failure, file);
            },
            Qt::QueuedConnection);
        // The queued call holds copies of the file and the query, so this thread may end before
        // the main thread gets to it.
        return;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A program at "/opt/tool/run" starts in "/opt/tool"; a bare name resolves against the current
    // folder.
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    // A detached program outlives the local QProcess object. Only a failure to start is seen here,
    // not how the program ends.
    if (!process.startDetached())
        ShowErrorLater(FromQString(process.errorString()) + "\r\n\"" + file + "\"", closing);
}

} // namespace

void SetDocumentOpener(TDocumentOpener* opener) {
    InstalledOpener() = opener;
}

bool OpenDocument(const std::string& path, bool showErrors, TDocumentSource source) {
    const std::string failure = OpenOrSayWhyNot(ExpandEnvironment(path), source);
    // The box names the path as the caller wrote it, before variables were expanded.
    if (!failure.empty() && showErrors)
        ShowOpenError(failure, path);
    return failure.empty();
}

bool OpenProgramText(const std::string& text, bool showErrors) {
    const std::string failure = OpenOrSayWhyNot(text, TDocumentSource::Program);
    if (!failure.empty() && showErrors)
        ShowOpenError(failure, text);
    return failure.empty();
}

void StartExecuteThread(const std::string& file, const std::string& parameters,
                        TClosingQuery closing) {
    const QString program = ToQString(ExpandEnvironment(file));
    // Variables are expanded before the split, so a value with a space in it becomes two arguments
    // unless quotes stand around it. For example, -a "b c" gives the two arguments -a and b c.
    // Blank parameters give an empty list, which makes Execute open the file instead of starting
    // it.
    const QStringList arguments = QProcess::splitCommand(ToQString(ExpandEnvironment(parameters)));
    // The captures are copies, because the caller's strings may be gone when the thread runs.
    QThread* thread = QThread::create([program, arguments, file, closing] {
        // An exception that left the thread's function would end the program, so the work runs
        // inside the reporting wrapper.
        RunThreadReportingErrors([&] { Execute(program, arguments, file, closing); });
    });
    // Nobody keeps the pointer, so the thread object has to free itself; the connection is made
    // before start() so that a quick finish is not missed.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace quillery
