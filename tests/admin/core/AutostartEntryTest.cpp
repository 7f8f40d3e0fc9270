/*
 * Checks the desktop entry that starts the program at login: the quoting of its Exec line, its
 * full text, and the file that SetAutorun creates and removes. The first two tests work on strings
 * alone. Those on AutostartFile point HOME and XDG_CONFIG_HOME at a scratch folder, so that the
 * user's own autostart folder stays out of play, and compare the file found there with what
 * AutostartEntryText returns.
 */
#include "admin/core/AutostartEntry.h"

#include "support/Environment.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillery {
namespace {

using test_support::TScopedVariable;
using test_support::TScratchFolder;

TEST(AutostartEntry, ExecArgumentsAreQuotedAsDesktopEntriesWant) {
    struct TCase {
        const char *Argument, *Written;
    };
    // Two layers of escaping meet here: a quoted argument wants a backslash before ", $, ` and \,
    // and the entry's string value doubles each backslash again. So a\b becomes a\\b and then
    // a\\\\b. A percent sign is doubled because it starts a field code, but does not call for
    // quotes by itself. An empty argument needs the quotes, or it would vanish from the command.
    for (const TCase& c : {
             TCase{"/usr/bin/Quillbox", "/usr/bin/Quillbox"},
             TCase{"/opt/My Programs/Quillbox", R"("/opt/My Programs/Quillbox")"},
             TCase{R"(/opt/say "hi"/Quillbox)", R"("/opt/say \\"hi\\"/Quillbox")"},
             TCase{"/opt/$HOME/Quillbox", R"("/opt/\\$HOME/Quillbox")"},
             TCase{"/opt/`id`/Quillbox", R"("/opt/\\`id\\`/Quillbox")"},
             TCase{R"(/opt/a\b/Quillbox)", R"("/opt/a\\\\b/Quillbox")"},
             TCase{"/opt/100%/Quillbox", "/opt/100%%/Quillbox"},
             TCase{"/opt/%f here/Quillbox", R"("/opt/%%f here/Quillbox")"},
             TCase{"/opt/it's/Quillbox", R"("/opt/it's/Quillbox")"},
             TCase{"/opt/a;b&c|d/Quillbox", R"("/opt/a;b&c|d/Quillbox")"},
             TCase{"/opt/(x)*?#~<>/Q", R"("/opt/(x)*?#~<>/Q")"},
             TCase{"/opt/line\nbreak", R"("/opt/line\nbreak")"},
             TCase{"/opt/tab\there", R"("/opt/tab\there")"},
             TCase{"", R"("")"},
         })
        EXPECT_EQ(QuoteExecArgument(c.Argument), c.Written) << c.Argument;
}

TEST(AutostartEntry, CarriesTheProgramFolderThroughEnv) {
    // The blank in the folder makes the whole assignment for env one quoted word; without a folder
    // the program is started directly.
    EXPECT_EQ(AutostartEntryText("/opt/quillery/Quillbox", std::string("/srv/inventory files")),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Quillery\n"
              "Comment=Hardware and software inventory of the office network\n"
              "Icon=quillery-quillbox\n"
              "Exec=env \"QUILLERY_HOME=/srv/inventory files\" /opt/quillery/Quillbox\n"
              "Terminal=false\n");
    EXPECT_NE(AutostartEntryText("/opt/Q", std::nullopt).find("\nExec=/opt/Q\n"),
              std::string::npos);
}

class AutostartFile : public testing::Test {
protected:
    // Has to stay the first member: members are initialised in declaration order, and Home builds
    // its path from it.
    TScratchFolder Scratch;
    TScopedVariable Home{"HOME", (Scratch / "home").string()};
    TScopedVariable ProgramHome{"QUILLERY_HOME", std::nullopt};
};

TEST_F(AutostartFile, IsWrittenIntoTheConfiguredFolderAndRemoved) {
    const TScopedVariable config("XDG_CONFIG_HOME", (Scratch / "config").string());
    // Takes the place of the fixture's unset value; the $ shows that the folder is escaped in the
    // written file too.
    const TScopedVariable programHome("QUILLERY_HOME", "/srv/$inventory");
    const std::filesystem::path entry = Scratch / "config/autostart/quillery-quillbox.desktop";
    EXPECT_EQ(AutostartFolder(), (Scratch / "config/autostart").string());

    ASSERT_TRUE(SetAutorun(true, "/opt/quillery/Quillbox"));
    EXPECT_EQ(Scratch.Read(entry),
              AutostartEntryText("/opt/quillery/Quillbox", std::string("/srv/$inventory")));
    EXPECT_NE(Scratch.Read(entry).find(R"(Exec=env "QUILLERY_HOME=/srv/\\$inventory" /opt/)"),
              std::string::npos);
    // Written again over the old one, with nothing left beside it.
    ASSERT_TRUE(SetAutorun(true, "/opt/other/Quillbox"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(entry.parent_path()), {}), 1);

    ASSERT_TRUE(SetAutorun(false, "/opt/other/Quillbox"));
    EXPECT_FALSE(std::filesystem::exists(entry));
    // Switching off what is already off succeeds.
    EXPECT_TRUE(SetAutorun(false, "/opt/other/Quillbox"));
}

TEST_F(AutostartFile, GoesBelowTheHomeFolderWithoutAnAbsoluteConfigFolder) {
    // An unset, empty or relative XDG_CONFIG_HOME is to be ignored, which leaves .config below
    // HOME.
    for (const std::optional<std::string>& config :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative")}) {
        const TScopedVariable variable("XDG_CONFIG_HOME", config);
        EXPECT_EQ(AutostartFolder(), (Scratch / "home/.config/autostart").string());
        ASSERT_TRUE(SetAutorun(true, "/opt/quillery/Quillbox"));
        EXPECT_EQ(Scratch.Read("home/.config/autostart/quillery-quillbox.desktop"),
                  AutostartEntryText("/opt/quillery/Quillbox", std::nullopt));
        ASSERT_TRUE(SetAutorun(false, "/opt/quillery/Quillbox"));
    }
}

TEST_F(AutostartFile, AFolderThatCannotBeMadeIsAFailure) {
    // A regular file named config blocks the creation of config/autostart. Switching off still
    // succeeds, as there is no entry to remove.
    Scratch.Write("config", "a file where the folder should be");
    const TScopedVariable config("XDG_CONFIG_HOME", (Scratch / "config").string());
    EXPECT_FALSE(SetAutorun(true, "/opt/quillery/Quillbox"));
    EXPECT_TRUE(SetAutorun(false, "/opt/quillery/Quillbox"));
}

} // namespace
} // namespace quillery
