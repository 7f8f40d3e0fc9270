/*
 * Checks departments, their host lists and the way they are stored as text. Host names are
 * compared ignoring case throughout: when a list is filled, when a department is looked up by
 * host, and when a stored list is read back. The storage tests go through TMyIniFile in memory, so
 * no file is involved. Helpers build a department from literals and turn its hosts into a vector
 * for comparison.
 */
#include "database/departments/Departments.h"
#include "database/departments/DepartmentStorage.h"
#include "database/store/MyIniFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quillery {
namespace {

// Hosts are added in the given order, so the order a test sees afterwards comes from the list
// itself.
std::unique_ptr<TDepartment> Department(const std::string& name,
                                        std::initializer_list<const char*> hosts,
                                        bool expanded = true) {
    auto department = std::make_unique<TDepartment>();
    department->Name = name;
    for (const char* host : hosts)
        department->Hosts.Add(host);
    department->Expanded = expanded;
    return department;
}

std::vector<std::string> Hosts(const TDepartment& department) {
    return {department.Hosts.begin(), department.Hosts.end()};
}

TEST(Department, HostsSortedAndUniqueIgnoringCase) {
    const auto department = Department("Sales", {"PC2", "pc1", "PC1"});
    // "PC1" repeats "pc1" and is dropped, the first spelling staying. A sort by character code
    // would put "PC2" first, as capitals come before small letters.
    EXPECT_EQ(Hosts(*department), (std::vector<std::string>{"pc1", "PC2"}));
    EXPECT_TRUE(department->Hosts.Contains("Pc2"));
}

TEST(Department, CopiesAreIndependent) {
    const auto original = Department("Sales", {"PC1"}, false);
    const auto copy = original->NewCopy();
    // Changing the copy must not reach the original; below, the same is checked for a whole list
    // copied with Assign.
    copy->Hosts.Add("PC9");
    EXPECT_EQ(copy->Name, "Sales");
    EXPECT_FALSE(copy->Expanded);
    EXPECT_EQ(Hosts(*original), (std::vector<std::string>{"PC1"}));

    TDepartments list;
    list.Add(Department("A", {"X"}));
    TDepartments other;
    other.Assign(list);
    other.Get(0).Hosts.Add("Y");
    EXPECT_EQ(Hosts(list.Get(0)), (std::vector<std::string>{"X"}));
}

TEST(Departments, FirstDepartmentListingTheHostWins) {
    TDepartments list;
    // The returned references are used after the second Add, so adding must not move departments
    // already in the list.
    TDepartment& first = list.Add(Department("Office", {"ALPHA", "BETA"}));
    TDepartment& second = list.Add(Department("Lab", {"beta", "GAMMA"}));

    // SqlId is the department's position counted from 1, with 0 for a host no department lists.
    // "Beta" is in both departments and gets 1, from the first.
    struct TCase {
        const char* Host;
        TDepartment* Department;
        int SqlId;
    };
    for (const TCase& c :
         {TCase{"alpha", &first, 1}, TCase{"Beta", &first, 1}, TCase{"GAMMA", &second, 2},
          TCase{"DELTA", nullptr, 0}, TCase{"", nullptr, 0}}) {
        EXPECT_EQ(list.FindByHostName(c.Host), c.Department) << c.Host;
        EXPECT_EQ(list.GetSQL_ID(c.Host), c.SqlId) << c.Host;
    }
    // IndexOf counts from 0, so the department with SQL id 2 has index 1.
    EXPECT_EQ(list.IndexOf(&second), 1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST(DepartmentStorage, SectionsRoundTrip) {
    TDepartments list;
    list.Add(Department("Office", {"PC2", "pc1"}));
    list.Add(Department("Empty", {}, false));
    TMyIniFile store;
    SaveDepartments(store, list);
    // Each nesting level is indented by one blank. Hosts are written in sorted order, so "pc1" is
    // Item0 although it was added second, and an empty department still gets its Hosts section
    // with Count=0.
    EXPECT_EQ(store.GetText(), "[Department0]\r\n"
                               " Name=Office\r\n"
                               " Expanded=1\r\n"
                               " [Hosts]\r\n"
                               "  Count=2\r\n"
                               "  Item0=pc1\r\n"
                               "  Item1=PC2\r\n"
                               "[Department1]\r\n"
                               " Name=Empty\r\n"
                               " Expanded=0\r\n"
                               " [Hosts]\r\n"
                               "  Count=0\r\n");

    TDepartments loaded;
    // Loading must replace what the list held; were "stale" kept, the count below would be 3.
    loaded.Add(Department("stale", {}));
    TMyIniFile reread;
    reread.SetText(store.GetText());
    LoadDepartments(reread, loaded);
    ASSERT_EQ(loaded.Count(), 2u);
    EXPECT_EQ(loaded.Get(0).Name, "Office");
    EXPECT_EQ(Hosts(loaded.Get(0)), (std::vector<std::string>{"pc1", "PC2"}));
    EXPECT_FALSE(loaded.Get(1).Expanded);
    EXPECT_TRUE(Hosts(loaded.Get(1)).empty());
}

TEST(DepartmentStorage, LoadingStopsAtTheFirstGapAndFillsDefaults) {
    TMyIniFile store;
    // There is no Department1, so reading ends after Department0 and Department2 is never reached.
    // The missing Name loads as empty text and the missing Expanded as true. Of the three stored
    // hosts two remain, because "PC1" repeats "pc1", and they come out sorted.
    store.SetText("[Department0]\r\n"
                  " [Hosts]\r\n  Count=3\r\n  Item0=PC2\r\n  Item1=pc1\r\n  Item2=PC1\r\n"
                  "[Department2]\r\n Name=Unreached\r\n");
    TDepartments loaded;
    LoadDepartments(store, loaded);
    ASSERT_EQ(loaded.Count(), 1u);
    EXPECT_EQ(loaded.Get(0).Name, "");
    EXPECT_TRUE(loaded.Get(0).Expanded);
    EXPECT_EQ(Hosts(loaded.Get(0)), (std::vector<std::string>{"pc1", "PC2"}));
}

} // namespace
} // namespace quillery
