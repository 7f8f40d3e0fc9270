// Zevezez collecting this very host: the report must carry what the system itself says.
#include "support/Files.h"
#include "support/Process.h"
#include "support/Scratch.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The value of " Key=" in the named section of a report.
std::string Value(const std::string& report, const std::string& section, const std::string& key) {
    // The CR LF is part of the search, so the bracketed name must end its line.
    const std::size_t start = report.find("[" + section + "]\r\n");
    if (start == std::string::npos)
        return "<no section>";
    // Only top-level headers start right after a line break. Subsection headers are indented, so
    // they do not end the section.
    const std::size_t end = report.find("\r\n[", start + 1);
    const std::string body = report.substr(start, end == std::string::npos ? end : end - start);
    // A single blank before the key keeps out entries of subsections, which are indented by two.
    // The header's own CR LF lets the first entry match too.
    const std::size_t at = body.find("\r\n " + key + "=");
    if (at == std::string::npos)
        return "<no key>";
    // The 4 covers CR, LF, the blank and the equals sign: for "Name" the value starts 8 characters
    // after the match.
    const std::size_t from = at + key.size() + 4;
    // The last entry has no CR LF left in body; the count is then huge and substr stops at the
    // end.
    return body.substr(from, body.find("\r\n", from) - from);
}

// Takes the part of the full-name field before the first comma, so "Clerk,Room 12" gives "Clerk",
// and falls back to the login name when that is empty.
std::string ExpectedUserName() {
    const passwd* entry = ::getpwuid(::geteuid());
    std::string fullName = entry->pw_gecos ? entry->pw_gecos : "";
    fullName = fullName.substr(0, fullName.find(','));
    return fullName.empty() ? entry->pw_name : fullName;
}

std::string OsReleaseName() {
    std::ifstream in("/etc/os-release");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("PRETTY_NAME=", 0) != 0)
            continue;
        std::string value = line.substr(12);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return "";
}

} // namespace

TEST(HostCollection, TheReportDescribesThisHost) {
    const quillery::test_support::TScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    // The variable is set to empty so that the run describes the real host, whatever the
    // surrounding environment contains.
    const auto run = quillery::test_support::RunProgram(ZEVEZEZ_PATH, {"-f:" + folder.string()},
                                                        {{"QUILLERY_MACHINE", ""}});
    ASSERT_EQ(run.ExitCode, 0);

    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string report =
        quillery::test_support::ReadFile(folder / (std::string(host) + ".ini"));
    ASSERT_FALSE(report.empty()) << run.Output;

    EXPECT_EQ(Value(report, "General", "UserName"), ExpectedUserName());
    EXPECT_EQ(Value(report, "General", "HostName"), host);
    const std::string addresses = Value(report, "General", "IPAddresses");
    EXPECT_FALSE(addresses.empty());
    EXPECT_EQ(addresses.find("Error"), std::string::npos) << addresses;
    if (!OsReleaseName().empty()) {
        EXPECT_EQ(Value(report, "General", "WindowsName"), OsReleaseName());
    }

    const std::string name = Value(report, "Processor", "Name");
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find("  "), std::string::npos) << name;
    EXPECT_GT(std::stoi(Value(report, "Processor", "Speed")), 0);
    // The report keeps only the low byte of the count: 288 threads would appear as 32.
    EXPECT_EQ(std::stoul(Value(report, "Processor", "Count")),
              std::thread::hardware_concurrency() & 0xFF);
}
