// A program folder for the desktop's window tests: a temporary QUILLERY_HOME with the given
// "Inventory.ini", a
// described local computer in QUILLERY_MACHINE, the session started by the core as Quillbox
// starts it, and the main window built on it with its shut-down steps recorded.
#pragma once

#include "admin/gui/InventoryForm.h"
#include "admin/server/InventoryAccessServer.h"
#include "engine/platform/Machine.h"
#include "support/Environment.h"
#include "support/ProgramHome.h"
#include "support/Scratch.h"

#include <memory>
#include <string>
#include <vector>

namespace quillery::test_support {

// "[System]" keys and values as a configuration text of exactly the given size in bytes,
// padded with a key nobody reads.
std::string SystemConfig(const std::vector<std::pair<std::string, std::string>>& keys,
                         std::size_t size = 80);

class TDesktopFixture {
public:
    // An empty text leaves the folder without "Inventory.ini"; the local computer is named so.
    explicit TDesktopFixture(const std::string& config,
                             const std::string& computerName = "ADMIN-PC");
    ~TDesktopFixture();
    TDesktopFixture(const TDesktopFixture&) = delete;
    TDesktopFixture& operator=(const TDesktopFixture&) = delete;

    // The window over the started session, created as the program creates it.
    TInventoryForm& CreateForm(bool trayAvailable, bool showSwitch = false);
    TInventoryForm& Form() { return *Window; }
    // The window's receiving server, not listening until a test starts it.
    TInventoryAccessServer& Server() { return *ReportServer; }
    const TProgramHome& Home() const { return ProgramHome; }
    // The shut-down steps given from outside, in the order they ran.
    const std::vector<std::string>& OutsideSteps() const { return Steps; }
    // What the saves are to report as not written.
    std::vector<std::string> Unsaved;

    // Saves a picture of the window as <name>.png into QUILLERY_SCREENSHOTS, when set.
    static void Screenshot(QWidget& window, const std::string& name);

private:
    TProgramHome ProgramHome;
    TScratchFolder MachineFolder{"desktop-machine"};
    TScopedVariable MachineVariable;
    std::unique_ptr<Machine> LocalMachine;
    std::unique_ptr<TInventoryAccessServer> ReportServer;
    std::unique_ptr<TInventoryForm> Window;
    std::vector<std::string> Steps;
};

} // namespace quillery::test_support
