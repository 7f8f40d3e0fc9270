/*
 * Checks how BuildComputerTree arranges computers and departments as a list of nodes and which
 * node it selects. MakeDepartments turns plain entries into TDepartments, and the fixture's Build
 * fills the input, tying host comparison to a THostNames on a simulated machine and the address
 * records to a counting callback. The tests then compare node texts, the selected text, the beep
 * flag and whether the records were asked for.
 */
#include "admin/core/ComputerTreeBuilder.h"

#include "admin/core/HostNames.h"
#include "engine/platform/io/Socket.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quillery {
namespace {

struct TDepartmentEntry {
    std::string Name;
    std::vector<std::string> Hosts;
    bool Expanded = true;
};

// Keeps the entries in their order and lets a host appear in two of them, which the grouping test
// relies on.
TDepartments MakeDepartments(const std::vector<TDepartmentEntry>& entries) {
    TDepartments departments;
    for (const TDepartmentEntry& entry : entries) {
        auto department = std::make_unique<TDepartment>();
        department->Name = entry.Name;
        department->Expanded = entry.Expanded;
        for (const std::string& host : entry.Hosts)
            department->Hosts.Add(host);
        departments.Add(std::move(department));
    }
    return departments;
}

class ComputerTree : public ::testing::Test {
protected:
    void SetUp() override {
        Machine.LocalHost = {true, "AdminPC", 0};
        Machine.Names->AddHost("AdminPC", {ParseDottedAddress("192.168.1.5")});
        Names.Init(Machine);
    }

    TComputerTreeLayout Build(std::vector<std::string> names, const TDepartments& departments,
                              TTreeFindTarget find, std::string local = "AdminPC",
                              std::vector<TRecordAddresses> records = {}) {
        TComputerTreeInput input;
        input.Names = std::move(names);
        input.Find = std::move(find);
        input.LocalHostName = std::move(local);
        input.SameHost = [this](std::string_view a, std::string_view b) {
            return Names.Compare(a, b);
        };
        // Counts the calls, so a test can tell whether the records were needed at all.
        input.Records = [this, records] {
            ++RecordsAsked;
            return records;
        };
        return BuildComputerTree(input, departments);
    }

    static std::string SelectedText(const TComputerTreeLayout& layout) {
        // A negative index means no selection and reads as an empty text.
        return layout.Selected < 0 ? "" : layout.NodeTexts().at(std::size_t(layout.Selected));
    }

    TSimulatedMachine Machine;
    THostNames Names;
    int RecordsAsked = 0;
};

TEST_F(ComputerTree, GroupsComputersByDepartmentInListOrder) {
    const TDepartments departments = MakeDepartments(
        {{"Sales", {"pc3", "PC1"}, false}, {"Empty", {}}, {"Again", {"pc1", "pc4"}}});
    // Computer nodes take the order and spelling of this list: pc1 is shown, not the PC1 of Sales.
    // Computers without a department come first, and Again counts 1 because pc1 already went to
    // Sales.
    const TComputerTreeLayout layout =
        Build({"pc4", "pc3", "AdminPC", "pc1", "pc2"}, departments, {});
    // A host listed twice belongs to the first department; an empty department has a node.
    EXPECT_EQ(layout.NodeTexts(),
              (std::vector<std::string>{"AdminPC", "pc2", "Sales (2)", "pc3", "pc1", "Empty (0)",
                                        "Again (1)", "pc4"}));
    ASSERT_EQ(layout.Departments.size(), 3u);
    EXPECT_FALSE(layout.Departments[0].Expanded);
    EXPECT_TRUE(layout.Departments[1].Expanded);
    EXPECT_EQ(layout.Departments[2].Department, 2);
}

TEST_F(ComputerTree, SelectsByHostNameThenAddressElseBeepsAndTakesThisComputer) {
    const TDepartments departments = MakeDepartments({{"Sales", {"pc2"}}});
    const std::vector<TRecordAddresses> records = {
        {"pc1", "10.0.0.1"}, {"pc2", " 10.0.0.7 ; 10.0.0.2;10.0.0.2 "}, {"pc3", "10.0.0.2"}};
    struct TCase {
        const char* Find;
        const char* Local;
        const char* Selected;
        bool Beep;
        bool AsksRecords;
    };
    // Host names and node texts are tried before the records, so AsksRecords is false where one of
    // them matches. An empty target takes this computer without a beep, an unknown one takes it
    // with a beep, and without a local name nothing is selected.
    for (const TCase& c : {
             TCase{"", "AdminPC", "AdminPC", false, false},
             TCase{"", "", "", false, false},
             TCase{"PC2", "AdminPC", "pc2", false, false},
             TCase{"localhost", "AdminPC", "AdminPC", false, false},
             TCase{"192.168.1.5", "AdminPC", "AdminPC", false, false},
             TCase{"sales (1)", "AdminPC", "Sales (1)", false, false},
             // The first record in list order with the address wins, blanks ignored.
             TCase{"10.0.0.2", "AdminPC", "pc2", false, true},
             TCase{"10.0.0.1", "AdminPC", "pc1", false, true},
             TCase{"nobody", "AdminPC", "AdminPC", true, true},
             TCase{"nobody", "", "", true, true},
         }) {
        SCOPED_TRACE(std::string(c.Find) + " / " + c.Local);
        // The counter outlives a pass of the loop and would otherwise carry over.
        RecordsAsked = 0;
        const TComputerTreeLayout layout =
            Build({"AdminPC", "pc1", "pc2", "pc3"}, departments, {c.Find}, c.Local, records);
        EXPECT_EQ(SelectedText(layout), c.Selected);
        EXPECT_EQ(layout.Beep, c.Beep);
        EXPECT_EQ(RecordsAsked > 0, c.AsksRecords);
    }
}

TEST_F(ComputerTree, KeepsASelectedDepartmentWithoutBeeping) {
    const TDepartments departments = MakeDepartments({{"A", {"pc1"}}, {"B", {}}});
    struct TCase {
        int Department;
        const char* Selected;
    };
    // Index 2 lies past the two departments and falls back to this computer, still without a beep.
    for (const TCase& c : {TCase{0, "A (1)"}, TCase{1, "B (0)"}, TCase{2, "AdminPC"}}) {
        const TComputerTreeLayout layout =
            Build({"AdminPC", "pc1"}, departments, {"", c.Department});
        EXPECT_EQ(SelectedText(layout), c.Selected);
        EXPECT_FALSE(layout.Beep);
    }
}

TEST_F(ComputerTree, AnAddressOfARecordWithoutNodeSelectsNothing) {
    // The record of gone matches the address, but gone is not among the names and there is no
    // local name to fall back on.
    const TComputerTreeLayout layout =
        Build({"pc1"}, TDepartments(), {"10.0.0.9"}, "", {{"gone", "10.0.0.9"}});
    EXPECT_EQ(layout.Selected, -1);
    EXPECT_TRUE(layout.Beep);
}

} // namespace
} // namespace quillery
