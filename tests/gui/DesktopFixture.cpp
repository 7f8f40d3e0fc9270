/*
 * Runs the admin program's session and main window on a simulated machine described by files in a
 * temporary folder. The constructor writes the machine file and the configuration before it
 * creates the machine and starts the session, which read them. CreateForm gives the window
 * callbacks that note their step in Steps, so a test can check the order, and some of them then
 * save or release for real.
 */
#include "DesktopFixture.h"

#include "admin/app/AdminSession.h"
#include "admin/core/AppState.h"
#include "engine/MachineSelection.h"

#include <QDir>
#include <QtTest>

namespace quillery::test_support {

std::string SystemConfig(const std::vector<std::pair<std::string, std::string>>& keys,
                         std::size_t size) {
    std::string text = "[System]\r\n";
    for (const auto& [key, value] : keys)
        text += " " + key + "=" + value + "\r\n";
    const std::string padding = " P=\r\n";
    if (size < text.size() + padding.size())
        qFatal("a configuration of %zu bytes cannot hold its keys", size);
    return text + " P=" + std::string(size - text.size() - padding.size(), 'x') + "\r\n";
}

TDesktopFixture::TDesktopFixture(const std::string& config)
    : MachineVariable("QUILLERY_MACHINE", MachineFolder.Path().string()) {
    MachineFolder.Write("machine.ini", "[Identity]\nComputerName=ADMIN-PC\nUserName=admin\n");
    if (!config.empty())
        ProgramHome.WriteConfig(config);
    AppState() = TAppState();
    std::string error;
    LocalMachine = CreateMachine(error);
    if (!LocalMachine)
        qFatal("machine: %s", error.c_str());
    if (!StartAdminSession(*LocalMachine))
        qFatal("the session did not start");
}

TDesktopFixture::~TDesktopFixture() {
    // The window goes first, as it uses the session's records. With AppClosing set, the session
    // counts as already released by the exit and is not released twice.
    Window.reset();
    if (!AppState().AppClosing)
        ReleaseAdminSession();
    AppState() = TAppState();
}

TInventoryForm& TDesktopFixture::CreateForm(bool trayAvailable, bool showSwitch) {
    TInventoryFormSetup setup;
    setup.TrayAvailable = trayAvailable;
    setup.ShowSwitch = showSwitch;
    setup.SaveRecords = [this] {
        Steps.push_back("records");
        SaveAdminRecords();
    };
    setup.SaveConfig = [this] {
        Steps.push_back("config");
        SaveAdminConfig();
    };
    setup.UnsavedFiles = [this] { return Unsaved; };
    setup.ReleaseHotKey = [this] { Steps.push_back("hot key"); };
    setup.ReleaseLists = [this] {
        Steps.push_back("lists");
        ReleaseAdminSession();
    };
    setup.CloseHelp = [this] { Steps.push_back("help"); };
    Window = std::make_unique<TInventoryForm>(std::move(setup));
    if (!Window->FormCreate())
        qFatal("the window was not created");
    return *Window;
}

void TDesktopFixture::Screenshot(QWidget& window, const std::string& name) {
    const QString folder = qEnvironmentVariable("QUILLERY_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(window.grab().save(QDir(folder).filePath(QString::fromStdString(name) + ".png")));
}

} // namespace quillery::test_support
