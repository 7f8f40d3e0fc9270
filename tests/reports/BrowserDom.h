// Reading report pages as a browser does: the DOM headless Chromium builds from a file, and
// the check that it holds no element but the allowed ones and no event handler.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillery::test_support {

// For the shell, whatever quotes the path holds.
std::string ShellQuoted(const std::filesystem::path& path);
// The file's address, each part of its path percent-encoded.
std::string FileUrl(const std::filesystem::path& page);

// The DOM Chromium builds from the page, with its profile and output in the scratch folder;
// a page whose script blocks the browser gives an empty text in time.
std::string BrowserDom(const std::string& browser, const std::filesystem::path& page,
                       const std::filesystem::path& scratch);

// Every "<" of the DOM opens one of the allowed elements, and no tag carries an event handler.
void ExpectOnlyElements(const std::string& dom, const std::vector<std::string>& allowed,
                        const std::string& what);

} // namespace quillery::test_support
