#include "admin/app/DesktopRun.h"

#include "admin/app/AdminSession.h"
#include "admin/app/FolderLock.h"
#include "admin/app/InstanceChannel.h"
#include "admin/app/JournalInteraction.h"
#include "admin/app/NotificationMail.h"
#include "admin/core/AppState.h"
#include "admin/core/AutostartEntry.h"
#include "admin/core/StartConfig.h"
#include "admin/gui/GlobalHotKey.h"
#include "admin/gui/HelpTopic.h"
#include "admin/gui/InventoryForm.h"
#include "admin/gui/PleaseWaitForm.h"
#include "admin/gui/QtInteraction.h"
#include "admin/gui/QtText.h"
#include "admin/server/InventoryAccessServer.h"
#include "database/records/InventoryDatas.h"
#include "engine/files/ProgramPaths.h"
#include "engine/platform/io/Paths.h"
#include "engine/platform/io/StopSignals.h"
#include "options/InventoryOptions.h"
#include "reports/templates/InventoryError.h"
#include "reports/web/WebSiteUpdater.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <QApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QSystemTrayIcon>

#include <string>
#include <vector>

namespace quillery {

namespace {

void LogLine(std::ostream& log, const std::string& text) {
    log << "Quillbox: " << JournalLine(text) << '\n';
    log.flush();
}

// A failure that stops the start: on the log, and in a box, as nobody may be reading the log.
void ShowStartError(std::ostream& log, const std::string& text) {
    LogLine(log, text);
    UserInteraction().ShowErrorBox(text);
}

} // namespace

bool CheckOnlyOneCopy(std::ostream& log, int& exitCode) {
    exitCode = 0;
    if (!AllowsOnlyOneCopy(ProgramFilePath("Inventory.ini")))
        return false;
    switch (AskRunningCopy("restore")) {
    case THandOver::NoCopy:
    case THandOver::Refused:
        return false;
    case THandOver::Accepted:
        return true;
    case THandOver::NoAnswer:
        break;
    }
    LogLine(log, "The running copy of Quillery for this program folder does not answer; this "
                 "copy does not start beside it.");
    exitCode = 1;
    return true;
}

int RunDesktop(const TLaunchSwitches& switches, Machine& machine, std::ostream& log) {
    Trace("DR.RDRunDesktop");
    // What the core tells or asks the user comes in the window's message boxes.
    TQtInteraction boxes;
    const TUserInteractionScope installed(boxes);
    // A report or export that fails takes the please-wait window down before it tells why.
    SetBeforeInventoryError([] { ShowPleaseWait(false); });

    // One writer per program folder: a running service or desktop copy keeps this one out.
    TFolderLock lock(ProgramFolder());
    if (const Result<void> taken = lock.Acquire(); !taken) {
        ShowStartError(log, taken.Error().Text);
        return 1;
    }
    RemoveLeftoverFiles();
    const Result<int> stopSignals = OpenStopSignalDescriptor();
    if (!stopSignals) {
        LogLine(log, "Unable to watch for stop requests.");
        return 1;
    }
    InitAdminApplication();

    TInventoryAccessServer server;
    const auto logLine = [&log](const std::string& text) { LogLine(log, text); };
    server.SetStartFailureHandler(logLine);
    server.SetLogHandler(logLine);
    // With the option on, every processed report keeps the web site current.
    TWebSiteAutoUpdater webSite(logLine);
    const TWebSiteUpdaterScope webSiteInstalled(webSite);

    // What a save could not write, told once at Exit and on the log in any case.
    std::vector<std::string> unsaved;
    TInventoryFormSetup setup;
    setup.TrayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
    setup.ShowSwitch = switches.Show;
    setup.InitHostNames = [&machine] { InitAdminHostNames(machine); };
    setup.InitUnit = [] { return InitAdminUnit(); };
    setup.StartServer = [&] {
        UpdateInventoryAccess(server);
        if (server.IsListening())
            LogLine(log, "Receiving reports on port " + std::to_string(server.Port()) + ".");
    };
    setup.LocalMachine = &machine;
    setup.Server = &server;
    setup.SaveRecords = [&] {
        server.Stop();
        unsaved.clear();
        if (!SaveAdminRecords())
            unsaved = InventoryDatas().UnsavedFileNames();
    };
    setup.SaveConfig = [&] { SaveAdminConfig(&unsaved); };
    setup.UnsavedFiles = [&] {
        for (const std::string& file : unsaved)
            LogLine(log, "Unable to save '" + file + "'.");
        return unsaved;
    };
    setup.ReleaseLists = [] { ReleaseAdminSession(); };
    setup.CloseHelp = [] { CloseHelp(); };
    TGlobalHotKey hotKey;
    bool hotKeyRegistered = false;
    setup.InitHotKey = [&] {
        hotKey.InitHotKey(InventoryOptions().Config.HotKey, hotKeyRegistered);
    };
    setup.ReleaseHotKey = [&] { hotKey.DeleteHotKey(hotKeyRegistered); };
    setup.GeneralInit = [] {
        SetAutorun(InventoryOptions().System.LaunchOnStartup,
                   FromQString(QCoreApplication::applicationFilePath()));
    };
    TInventoryForm form(std::move(setup));
    // A notification that fails is told on the log and in a balloon or the status bar.
    const std::unique_ptr<TMailSender> mail =
        MakeMailSender([&log, shown = QPointer<TInventoryForm>(&form)](const std::string& text) {
            LogLine(log, text);
            if (shown)
                ShowMailErrorOnDesktop(*shown, text);
        });
    const TMailSenderInstallation mailInstalled(*mail);
    QObject::connect(&hotKey, &TGlobalHotKey::ShowRequested, &form, [&form] {
        if (!IsAppInactive())
            form.ShowAppMainForm();
    });
    QObject::connect(&form, &TInventoryForm::closedForGood, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    TInstanceChannel channel([&form] { return form.RestoreRequest(); },
                             [&form] { return form.CloseRequest(); });
    if (QString error; !channel.Listen(error))
        LogLine(log, "A second copy cannot reach this one: " + FromQString(error));

    // The session's end and the service manager's or the terminal's stop save without asking.
    const int stopDescriptor = stopSignals.Value();
    QSocketNotifier stopRequests(stopDescriptor, QSocketNotifier::Read);
    QObject::connect(&stopRequests, &QSocketNotifier::activated, &form, [&] {
        DrainStopSignals(stopDescriptor);
        form.EndOfSession();
    });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager&) { form.EndOfSession(); });

    if (const Result<void> created = form.FormCreate(); !created) {
        ShowStartError(log, created.Error().Text);
        return 1;
    }
    LogLine(log, "Quillery started.");
    QApplication::exec();
    const bool allSaved = unsaved.empty();
    LogLine(log, allSaved ? "Quillery ended; records and configuration saved."
                          : "Quillery ended; not everything could be saved.");
    return allSaved ? 0 : 1;
}

} // namespace quillery
