#include "engine/files/HostFileName.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

TEST(HostFileName, RealComputerNamesAreUsable) {
    for (const std::string& name : std::initializer_list<std::string>{
             "PC1", "ws-017", "Server_2", "host.example.org", "...", "x y", "CONSOLE", "COM10",
             "LPT", "NULL", "AUXILIARY", std::string(250, 'a')})
        EXPECT_TRUE(IsUsableHostFileName(name)) << name;
}

TEST(HostFileName, NamesThatChangeThePathOrNoFileSystemTakesAreNot) {
    for (const std::string& name : std::initializer_list<std::string>{"",
                                                                      ".",
                                                                      "..",
                                                                      "../evil",
                                                                      "a/b",
                                                                      "/etc/x",
                                                                      "a\\b",
                                                                      "C:",
                                                                      "ftp://x",
                                                                      "a\tb",
                                                                      std::string("a\0b", 3),
                                                                      "a\x7f",
                                                                      "new\nline",
                                                                      "a<b",
                                                                      "a>b",
                                                                      "a\"b",
                                                                      "a|b",
                                                                      "a?b",
                                                                      "a*b",
                                                                      "CON",
                                                                      "con",
                                                                      "Con.txt",
                                                                      "NUL ",
                                                                      "prn",
                                                                      "AUX.host",
                                                                      "COM1",
                                                                      "lpt9",
                                                                      "COM0",
                                                                      std::string(251, 'a')})
        EXPECT_FALSE(IsUsableHostFileName(name)) << name;
}

} // namespace
} // namespace quillery
