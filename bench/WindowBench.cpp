// The main window over many records: the time from the start of the session to the first paint
// of the filled computer tree, a full Refresh in each list order, selecting computers, and the
// resident memory once every record is loaded. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise; prints its figures.
//
//   WindowBench [--records N]   (2000)
#include "RealisticInventory.h"
#include "admin/app/AdminSession.h"
#include "admin/gui/InventoryForm.h"
#include "admin/server/InventoryAccessServer.h"
#include "database/records/InventoryDatas.h"
#include "database/records/ReportProcessing.h"
#include "engine/MachineSelection.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace fs = std::filesystem;
using namespace quillery;

namespace {

// VmRSS of this process in kilobytes; 0 where the system does not tell.
long ResidentKilobytes() {
    // Reads the file word by word: a key is taken, and unless it is "VmRSS:" the rest of its line
    // is dropped. A file that cannot be opened fails the first read, so the result is 0.
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        // Without this skip the values and units of other lines would be read as keys.
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

// Waits for the next paint of the widget.
class TPaintWatch : public QObject {
public:
    // The watch only observes the widget and does not own it.
    explicit TPaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    bool Painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted = true;
        // False passes the event on, so the widget still paints itself; true would swallow the
        // paint.
        return false;
    }
};

double Milliseconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    int records = 2000;
    // Stops one short of the end, because the option needs a value after it; a trailing
    // "--records" is ignored, and of several the last one counts.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--records")
            records = std::atoi(argv[i + 1]);
    // Has to happen before QApplication is constructed, since that is when Qt picks its platform
    // plugin.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The random suffix gives each run its own folder, which the cleanup at the end can delete
    // whole.
    const fs::path home = fs::temp_directory_path() /
                          ("quillery-window-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(home / "Inventory");
    fs::create_directories(home / "machine");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // CreateMachine runs.
    std::ofstream(home / "machine" / "machine.ini")
        << "[Identity]\nComputerName=ADMIN-PC\nUserName=admin\n";
    qputenv("QUILLERY_HOME", QByteArray::fromStdString(home.string()));
    qputenv("QUILLERY_MACHINE", QByteArray::fromStdString((home / "machine").string()));

    QApplication application(argc, argv);
    std::string error;
    std::unique_ptr<Machine> machine = CreateMachine(error);
    if (!machine) {
        std::fprintf(stderr, "machine: %s\n", error.c_str());
        return 1;
    }
    // The records' data files, as the receiving server leaves them.
    if (!StartAdminSession(*machine))
        return 1;
    // These records are made in a session of their own, outside the measured time.
    for (int i = 0; i < records; ++i)
        ProcessInventory(
            std::make_unique<TInventory>(RealisticInventory("ws-" + std::to_string(i))));
    ReleaseAdminSession();

    // Started before the session, so the first-paint figure includes the session's start, the
    // form's construction and FormCreate.
    QElapsedTimer start;
    start.start();
    if (!StartAdminSession(*machine))
        return 1;
    TInventoryFormSetup setup;
    setup.ShowSwitch = true;
    setup.LocalMachine = machine.get();
    auto server = std::make_unique<TInventoryAccessServer>();
    // The form gets a plain pointer; the server stays owned here and must outlive the form.
    setup.Server = server.get();
    auto form = std::make_unique<TInventoryForm>(std::move(setup));
    QTreeWidget& tree = form->ComputerTree();
    // An item view paints on its viewport, so a filter on the tree itself would miss these paints.
    TPaintWatch watch(*tree.viewport());
    form->FormCreate();
    while (tree.topLevelItemCount() == 0 || !watch.Painted) {
        // A paint seen while the tree is still empty does not count; the flag is cleared and a
        // later paint is awaited.
        if (tree.topLevelItemCount() == 0)
            watch.Painted = false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    const double firstPaint = Milliseconds(start);
    std::printf("records: %d, tree nodes: %d\n", records, tree.topLevelItemCount());
    std::printf("first paint of the filled tree after the session's start: %.0f ms\n", firstPaint);

    const auto timed = [](auto&& what) {
        QElapsedTimer timer;
        timer.start();
        what();
        return Milliseconds(timer);
    };
    const auto selectSome = [&tree] {
        // Steps of 37 spread the selection over the list: 2000 nodes give 0, 37, 74 up to 1813,
        // and with 1000 nodes the index wraps from 999 to 36. The remainder needs a tree that is
        // not empty, which the wait above ensures.
        for (int i = 0; i < 50; ++i)
            tree.setCurrentItem(tree.topLevelItem((i * 37) % tree.topLevelItemCount()));
    };
    std::printf("Refresh by name (every record dropped, this computer collected): %.0f ms\n",
                timed([&] { form->DoRefresh(false); }));
    // Relies on the Refresh before it having dropped the records. The next measurement selects the
    // same 50 nodes again, now loaded, so the order of the two calls matters.
    std::printf("selecting a computer, records not loaded yet: %.2f ms each\n",
                timed(selectSome) / 50);
    std::printf("selecting a computer, records loaded: %.2f ms each\n", timed(selectSome) / 50);
    // The switch of the list order is triggered outside the timed call, so the figure covers
    // DoRefresh alone.
    form->findChild<QAction*>("actSortByTime")->trigger();
    std::printf("Refresh by time (every record loaded): %.0f ms\n",
                timed([&] { form->DoRefresh(false); }));
    std::printf("Resort by time, records in memory: %.0f ms\n", timed([&] { form->Resort(); }));
    std::printf("resident memory with every record loaded: %ld MB\n", ResidentKilobytes() / 1024);

    // The form goes first because it was given pointers to the server and the machine; the session
    // is released after both.
    form.reset();
    server.reset();
    ReleaseAdminSession();
    // With an error code the removal does not throw, so a leftover folder does not fail the run.
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return 0;
}
