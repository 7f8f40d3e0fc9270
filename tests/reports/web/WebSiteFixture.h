// A program folder with the delivered templates, computers in the program's own list and an
// empty site folder, for the web site's tests.
#pragma once

#include "database/departments/Departments.h"
#include "database/records/InventoryDatas.h"
#include "support/ProgramHome.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

namespace quillery::test_support {

class WebSiteTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A computer of the program's list with a user and software.
    TInventoryData& AddComputer(const std::string& host, const std::string& user = "ann");
    void AddDepartment(const std::string& name, std::initializer_list<std::string> hosts);

    // Every file of the site folder with its text, by name.
    std::map<std::string, std::string> Site() const;
    std::string Page(const std::string& name) const;
    // The file names the list page's links name, percent-decoded, in their order.
    std::vector<std::string> ListLinks() const;

    TProgramHome Home{"Inventory"};
    TScratchFolder SiteFolder{"site"};
    std::string Folder() const { return SiteFolder.Path().string(); }
};

} // namespace quillery::test_support
