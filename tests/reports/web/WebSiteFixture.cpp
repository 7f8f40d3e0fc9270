/*
 * Gives each test its own copy of the delivered templates and program lists that start empty.
 * SetUp has to run before computers or departments are added, because it clears both lists. The
 * Add methods then fill the lists an export reads, and Site, Page and ListLinks read back what it
 * wrote to the site folder.
 */
#include "WebSiteFixture.h"

#include "support/Files.h"
#include "support/Fixtures.h"

#include <memory>
#include <regex>

namespace quillery::test_support {

namespace fs = std::filesystem;

void WebSiteTest::SetUp() {
    // Tests change and remove templates, so they work on a copy and the source tree stays as it
    // is.
    fs::copy(SourcePath("Templates"), Home.Path() / "Templates", fs::copy_options::recursive);
    InventoryDatas().Clear();
    Departments().Clear();
}

void WebSiteTest::TearDown() {
    InventoryDatas().Clear();
    Departments().Clear();
}

TInventoryData& WebSiteTest::AddComputer(const std::string& host, const std::string& user) {
    auto record = std::make_unique<TInventoryData>();
    record->Inventory->HostName = host;
    record->Inventory->UserName = user;
    record->Inventory->Software.push_back({"Office Suite " + host, "", "", ""});
    return InventoryDatas().Add(std::move(record));
}

void WebSiteTest::AddDepartment(const std::string& name, std::initializer_list<std::string> hosts) {
    auto department = std::make_unique<TDepartment>();
    department->Name = name;
    for (const std::string& host : hosts)
        department->Hosts.Add(host);
    Departments().Add(std::move(department));
}

std::map<std::string, std::string> WebSiteTest::Site() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(SiteFolder.Path()))
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

std::string WebSiteTest::Page(const std::string& name) const {
    return ReadFile(SiteFolder.Path() / name);
}

std::vector<std::string> WebSiteTest::ListLinks() const {
    const std::string text = Page("Computers.htm");
    std::vector<std::string> links;
    const std::regex href("href=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), href);
         it != std::sregex_iterator(); ++it) {
        const std::string encoded = (*it)[1].str();
        std::string decoded;
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            // Decodes in one pass, so an escaped percent sign is not decoded again: "50%2525.htm"
            // gives "50%25.htm". The step of 2 and the loop's own increment together pass the
            // three characters of an escape.
            if (encoded[i] == '%' && i + 2 < encoded.size()) {
                decoded += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                decoded += encoded[i];
            }
        }
        links.push_back(decoded);
    }
    return links;
}

} // namespace quillery::test_support
