// The text file and the tab-separated files over many computers, as the export menu writes
// them: 2,000 realistic computers (80 devices, 300 programs) by default, each with a history
// group, property values, a user and a journal record. Prints per run the time of making and
// writing the text file and of the tab files, the bytes written, and how far the process's peak
// resident size grew while exporting, beside the peak of the whole process.
//
// Usage: TextExportBench [computers] [runs]
#include "RealisticInventory.h"
#include "database/departments/Departments.h"
#include "database/properties/Journals.h"
#include "database/records/InventoryDatas.h"
#include "engine/files/MyFile.h"
#include "reports/text/TabFileWriter.h"
#include "reports/text/TextFileWriter.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace quillery;

// Kilobytes on Linux, and a high-water mark: memory freed before the call still counts, and the
// value never goes down.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

std::unique_ptr<TICPEditor> Editor(std::int32_t id, const char* caption) {
    auto editor = std::make_unique<TICPEditor>();
    editor->ID = id;
    editor->Caption = caption;
    return editor;
}

// The editorID has to be the ID of an editor in the list that belongs to these values, as that
// number is the only link between a value and its caption.
void AddValue(TICPValues& values, std::int32_t editorID, std::string value) {
    auto entry = std::make_unique<TICPValue>();
    entry->EditorID = editorID;
    entry->Value = std::move(value);
    values.Add(std::move(entry));
}

// Holds its own stores instead of the program's shared ones and hands them to the writers through
// Source(). main keeps the object alive until the last export is done.
struct TBenchInventory {
    TDepartments Departments;
    TICPEditors ComputerEditors, UserEditors;
    TJournals Journals;
    TInventoryDatas Records;

    // Builds the editors and the journal first, then one record per computer whose values refer to
    // them by ID: 11 and 12 for the computer, 21 for the user, 32 inside journal 31. An ID changed
    // here must be changed in the AddValue calls below too.
    explicit TBenchInventory(std::size_t computers) {
        ComputerEditors.Add(Editor(11, "Room"));
        ComputerEditors.Add(Editor(12, "Notes"));
        UserEditors.Add(Editor(21, "Phone"));
        auto journal = std::make_unique<TICPEditors>();
        journal->ID = 31;
        journal->Name = "Repair";
        journal->Add(Editor(32, "Cost"));
        Journals.Add(std::move(journal));
        auto department = std::make_unique<TDepartment>();
        department->Name = "Accounts";
        for (std::size_t c = 0; c < computers; ++c) {
            const std::string host = "ws-" + std::to_string(100000 + c);
            // Only even numbers join the department, so with 2,000 computers 1,000 belong to
            // Accounts and the others to no department.
            if (c % 2 == 0)
                department->Hosts.Add(host);
            auto record = std::make_unique<TInventoryData>();
            record->AssignInventory(std::make_unique<TInventory>(RealisticInventory(host)));
            record->UpdateTime = 45000.5 + static_cast<double>(c % 100);
            AddValue(record->ComputerValues, 11, "Room " + std::to_string(c % 50));
            // The line break in the value gives the writers a note of two lines, which a format of
            // one row per line has to deal with.
            AddValue(record->ComputerValues, 12, "bought 2021\r\nwarranty 3 years");
            auto user = std::make_unique<TICPValues>();
            user->Name = "Clerk Three";
            // The remainder keeps the number at four digits, 1000 to 9999; computer 9000 starts
            // again at 555-1000.
            AddValue(*user, 21, "555-" + std::to_string(1000 + c % 9000));
            record->UserValues.Add(std::move(user));
            auto repair = std::make_unique<TICPValues>();
            repair->Name = "Fan replaced";
            // Ties the record to the journal with ID 31, whose only editor, 32, takes the value
            // below.
            repair->JournalID = 31;
            AddValue(*repair, 32, "40");
            record->JournalRecords.Add(std::move(repair));
            auto group = std::make_unique<TInvEvents>();
            // One less than the record's own time, so the change comes before the update: computer
            // 0 has 44999.5 against 45000.5. It is read here while record still owns the data,
            // before the move into Records.
            group->Time = record->UpdateTime - 1;
            group->AddNew(InvEventAdded, InvSourceSoftware, "", "Application 7", "");
            group->AddNew(InvEventChanged, InvSourceIP, "10.0.12.16", "10.0.12.17", "");
            record->History.Add(std::move(group));
            Records.Add(std::move(record));
        }
        // Added only after the loop, because the move empties the pointer through which the hosts
        // are collected.
        Departments.Add(std::move(department));
    }

    TSqlRowSource Source() {
        return {Records, Departments, DeviceClassTable(), ComputerEditors, UserEditors, Journals};
    }
};

} // namespace

int main(int argc, char** argv) {
    const std::size_t computers = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "quillery-text-export-bench";
    // Creates the export folder and its subfolder in one call, and accepts folders that already
    // exist.
    std::filesystem::create_directories(folder / "Journals");
    TBenchInventory inventory(computers);
    const TSqlRowSource source = inventory.Source();
    std::printf("%zu computers in memory: peak %.1f MiB\n", computers,
                static_cast<double>(PeakKilobytes()) / 1024.0);

    for (int run = 0; run < runs; ++run) {
        long before = PeakKilobytes();
        auto start = std::chrono::steady_clock::now();
        // Declared outside the block because the text itself is destroyed at the block's end. That
        // frees its memory before the tab files are made, while the high-water mark still includes
        // it.
        std::size_t textBytes = 0;
        {
            const std::string text = InventoryTextFileText(source);
            textBytes = text.size();
            if (SaveFileSafely((folder / "Export.txt").string(), text) != TSaveResult::Saved)
                return 1;
        }
        // The time covers making, saving and freeing the text.
        const auto textTime = std::chrono::steady_clock::now() - start;
        const long textGrowth = PeakKilobytes() - before;

        // The new starting point already contains the text file's peak, so the tab files show
        // growth only where they need more than that; 0 does not mean that they used no memory.
        before = PeakKilobytes();
        start = std::chrono::steady_clock::now();
        std::size_t tabBytes = 0;
        // Each text is freed before the next is made, so the peak follows the largest file more
        // than the sum, while tabBytes adds up all of them.
        for (const TTabFile& file : TabFiles(source.Journals)) {
            const std::string text = TabFileText(source, file);
            tabBytes += text.size();
            // Journal files go into the subfolder made at the start, the others directly into the
            // folder.
            const std::filesystem::path path =
                (file.Kind == TTabFileKind::Journal ? folder / "Journals" : folder) /
                (file.Name + ".txt");
            if (SaveFileSafely(path.string(), text) != TSaveResult::Saved)
                return 1;
        }
        const auto tabTime = std::chrono::steady_clock::now() - start;
        const long tabGrowth = PeakKilobytes() - before;

        std::printf("text file %.3f s, %.1f MiB, peak grew by %.1f MiB; tab files %.3f s, "
                    "%.1f MiB, peak grew by %.1f MiB (peak %.1f MiB)\n",
                    Seconds(textTime), static_cast<double>(textBytes) / 1048576.0,
                    static_cast<double>(textGrowth) / 1024.0, Seconds(tabTime),
                    static_cast<double>(tabBytes) / 1048576.0,
                    static_cast<double>(tabGrowth) / 1024.0,
                    static_cast<double>(PeakKilobytes()) / 1024.0);
    }
    // Removed only after the last run, so later runs save over the files of the first.
    std::filesystem::remove_all(folder);
    return 0;
}
