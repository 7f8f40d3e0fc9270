/*
 * Checks the rule by which a software list keeps one entry for names that begin one another: the
 * shorter name wins and takes the place of the longer. Fixed cases state the rule, and a plain
 * walk over the vector serves as the model against which the indexed list is compared on random
 * names. The list works on a vector the caller owns, so the tests read their results from that
 * vector after inserting. A last test runs the rule on thousands of names.
 */
#include "engine/software/SoftwareList.h"

#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace quillery {
namespace {

using Names = std::vector<std::string>;

Names NamesOf(const std::vector<TSoftware>& software) {
    Names names;
    for (const TSoftware& entry : software)
        names.push_back(entry.Name);
    return names;
}

// The list writes into the local copy `start`, which is why the names are taken from there and not
// from the list.
Names InsertAll(const Names& names, std::vector<TSoftware> start = {}) {
    TSoftwareList list(start);
    for (const std::string& name : names)
        InsertSoftware(list, {name, "", "", ""});
    return NamesOf(start);
}

// The rule as it reads: the walk over the list from its first element.
void InsertByWalking(std::vector<TSoftware>& software, TSoftware entry) {
    const std::string n = LowerCase(entry.Name);
    for (TSoftware& element : software) {
        const std::string m = LowerCase(element.Name);
        // True when the new name begins with the element's: "acme viewer plus" against "acme
        // viewer". Equal names end here too, so the first one stays. An n shorter than m never
        // matches.
        if (n.compare(0, m.size(), m) == 0)
            return;
        // The new name is the shorter one and takes this place. Returning at once leaves later
        // longer names in the list, and an empty name replaces the first element by the same test.
        if (m.compare(0, n.size(), n) == 0) {
            element = std::move(entry);
            return;
        }
    }
    software.push_back(std::move(entry));
}

TEST(SoftwareInsertTest, PrefixRule) {
    const struct {
        const char* Name;
        Names Inserted;
        Names Expected;
    } cases[] = {
        {"an update after its product", {"Acme Viewer", "Acme Viewer 2.1 Update"}, {"Acme Viewer"}},
        {"an update before its product",
         {"Acme Viewer 2.1 Update", "Acme Viewer"},
         {"Acme Viewer"}},
        {"the earlier position is kept",
         {"Acme Viewer 2.1 Update", "Beta", "Acme Viewer"},
         {"Acme Viewer", "Beta"}},
        {"an exact repeat keeps the first", {"Beta", "Gamma", "beta"}, {"Beta", "Gamma"}},
        {"case is ignored", {"ACME viewer", "acme VIEWER plus"}, {"ACME viewer"}},
        {"unrelated names are appended in order",
         {"Gamma", "Alpha", "Beta"},
         {"Gamma", "Alpha", "Beta"}},
        {"a common beginning alone does not join",
         {"Acme Viewer", "Acme Editor"},
         {"Acme Viewer", "Acme Editor"}},
        // The shorter name takes the first longer one's place; a later longer one stays.
        {"only the first longer name is replaced",
         {"Acme Viewer", "Beta", "Acme Editor", "Acme"},
         {"Acme", "Beta", "Acme Editor"}},
        {"a name shorter again replaces the short one",
         {"Acme Viewer 2", "Acme Viewer", "Acme"},
         {"Acme"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertAll(c.Inserted), c.Expected) << c.Name;
}

TEST(SoftwareInsertTest, TheKeptEntryIsTheWholeRecord) {
    std::vector<TSoftware> software;
    TSoftwareList list(software);
    InsertSoftware(list, {"Acme Viewer 2.1 Update", "2.1", "", ""});
    // Replaces the whole record, so the version becomes 2.0 even though the update had 2.1;
    // nothing is merged.
    InsertSoftware(list, {"Acme Viewer", "2.0", "Acme Software Ltd", "http://acme.example"});
    InsertSoftware(list, {"acme viewer", "9.9", "Other", ""});
    ASSERT_EQ(software.size(), 1u);
    EXPECT_EQ(software[0].Version, "2.0");
    EXPECT_EQ(software[0].Developer, "Acme Software Ltd");
    EXPECT_EQ(software[0].HomePage, "http://acme.example");
}

// Names (the empty one among them) from a small alphabet, so that beginnings of one another are
// frequent: the indexed insertion must give what the walk gives, also on lists that were not
// built by the rule.
TEST(SoftwareInsertTest, AgreesWithTheWalkOnRandomNames) {
    // A fixed seed gives the same names on each run, so a failing round can be repeated.
    std::mt19937 random(20240607);
    const auto randomName = [&] {
        // Lengths run from 0 to 5. Upper and lower case of the same letters make names that are
        // equal only when case is ignored.
        std::string name(random() % 6, ' ');
        for (char& c : name)
            c = "abAB "[random() % 5];
        return name;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<TSoftware> start;
        // Every third round starts with six entries that may already begin one another, a state
        // the insertion alone would not produce.
        if (round % 3 == 0)
            for (int i = 0; i < 6; ++i)
                start.push_back({randomName(), "", "", ""});
        std::vector<TSoftware> expected = start;
        std::vector<TSoftware> indexed = start;
        // Made after the vector is filled, so the list has to take the entries already there into
        // account.
        TSoftwareList list(indexed);
        for (int i = 0; i < 40; ++i) {
            const std::string name = randomName();
            InsertByWalking(expected, {name, "", "", ""});
            InsertSoftware(list, {name, "", "", ""});
        }
        ASSERT_EQ(NamesOf(indexed), NamesOf(expected)) << "round " << round;
    }
}

TEST(SoftwareInsertTest, ManyProductsWithTheirUpdates) {
    const auto product = [](int i) {
        char name[32];
        // Four digits keep the products apart: without the padding "Product 1" would begin
        // "Product 10" and swallow it.
        std::snprintf(name, sizeof name, "Product %04d", i);
        return std::string(name);
    };
    Names inserted;
    for (int i = 0; i < 5000; ++i)
        inserted.push_back(product(i) + " Update");
    // Products arrive in falling order, yet each takes its update's place, so the result still
    // rises from 0000 to 4999.
    for (int i = 0; i < 5000; ++i)
        inserted.push_back(product(4999 - i));
    inserted.push_back("Product");
    Names expected;
    for (int i = 0; i < 5000; ++i)
        expected.push_back(product(i));
    // Leaves out the final "Product", which is tried separately below.
    Names kept = InsertAll(Names(inserted.begin(), inserted.end() - 1));
    EXPECT_EQ(kept, expected);
    // One name that begins every other one takes the first place and leaves the rest.
    kept = InsertAll(inserted);
    // "Product 0000" is replaced and the other 4999 stay, so the length does not change.
    expected[0] = "Product";
    EXPECT_EQ(kept, expected);
}

} // namespace
} // namespace quillery
