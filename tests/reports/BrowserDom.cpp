/*
 * Runs a headless browser through the shell and checks the markup it dumps with regular
 * expressions. BrowserDom turns the page into a URL, quotes the paths for the command line and
 * reads back the file the browser wrote. ExpectOnlyElements then takes that text. Failures are
 * reported as gtest checks, so both belong inside a running test.
 */
#include "BrowserDom.h"

#include "support/Files.h"
#include "support/Process.h"
#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace quillery::test_support {

namespace fs = std::filesystem;

std::string ShellQuoted(const fs::path& path) {
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and opens them again: a'b becomes 'a'\''b'.
    for (const char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string FileUrl(const fs::path& page) {
    std::string url = "file://";
    for (const fs::path& part : page.relative_path())
        url += "/" + PercentEncode(part.string());
    return url;
}

std::string BrowserDom(const std::string& browser, const fs::path& page, const fs::path& scratch) {
    const fs::path dom = scratch / (page.stem().string() + ".dom");
    // The shell creates the output file before the browser starts, so there is one to read even
    // after a time-out.
    const TProgramRun run = RunProgram(
        "/bin/sh",
        {"-c", "timeout 60 " + browser + " --headless --no-sandbox --disable-gpu --user-data-dir=" +
                   ShellQuoted(scratch / "profile") + " --dump-dom " + ShellQuoted(FileUrl(page)) +
                   " > " + ShellQuoted(dom) + " 2>/dev/null"},
        {});
    EXPECT_EQ(run.ExitCode, 0) << page << ": " << run.Output;
    return ReadFile(dom);
}

void ExpectOnlyElements(const std::string& dom, const std::vector<std::string>& allowed,
                        const std::string& what) {
    ASSERT_FALSE(dom.empty()) << what;
    // Closing tags match too: </p> is checked as p.
    const std::regex tag("<(/?)([a-zA-Z0-9]+)");
    for (auto it = std::sregex_iterator(dom.begin(), dom.end(), tag); it != std::sregex_iterator();
         ++it)
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), (*it)[2].str()), allowed.end())
            << what << ": an element " << (*it)[0];
    EXPECT_FALSE(std::regex_search(dom, std::regex("<[^>]*\\son[a-z]+=")))
        << what << ": an event attribute";
}

} // namespace quillery::test_support
