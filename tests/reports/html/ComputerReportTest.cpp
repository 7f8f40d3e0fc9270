/*
 * Tests how a computer's record becomes a report, step by step: ComputerReportFields and
 * ComputerReportSoftware draw the values from the record, RenderComputerReport puts them into
 * template text, and GenerateComputerReport goes the whole way from a template file. The first
 * test renders hand-made fields; the others use the record of a TComputerFixture. Options, history
 * settings and the form opener are shared by the whole program, so a test that changes one puts it
 * back before it ends.
 */
#include "reports/html/ComputerReport.h"

#include "ComputerRecord.h"
#include "database/departments/Departments.h"
#include "database/history/HistorySettings.h"
#include "engine/files/ProgramPaths.h"
#include "options/InventoryOptions.h"
#include "reports/odf/ComputerForm.h"
#include "support/Environment.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/ProgramHome.h"
#include "support/Scratch.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

using test_support::TComputerFixture;
using test_support::TComputerTexts;

TEST(ComputerReport, FillsFieldsBlocksAndTheSoftwareItemOnce) {
    // Name, kind, text, HTML, and the identifier of a device class. A value without HTML is quoted
    // when it is put in, so the brackets of the host name come out as entities. The property
    // brings its own HTML, which goes in as it is, since quoting it again would escape its
    // ampersand twice.
    const std::vector<TComputerField> fields = {
        {"HOST_NAME", TFieldKind::BuiltIn, "pc<1>", {}, {}},
        {"USER", TFieldKind::BuiltIn, "", {}, {}},
        {"Serial Number", TFieldKind::Property, "S&N", "S&amp;N", {}},
        {"PROCESSOR", TFieldKind::DeviceClass, "", {}, "Processor"},
    };
    // The second name looks like a token, to show that names go in after the tokens around them
    // are filled: it must come out as it stands, not as the host name.
    const std::vector<std::string> software = {"Ed", "%HOST_NAME%"};
    // A block goes when its field is empty and its markers are spelled for the field's kind:
    // "_BEGIN" for built-in fields and device classes, " BEGIN" for properties. So PROCESSOR,
    // though empty, keeps the "x" between its blank-separated markers and loses just the token.
    const struct {
        const char* What;
        const char* Template;
        const char* Expected;
    } cases[] = {
        {"built-in value quoted; empty token outside any block removed", "%HOST_NAME%|%USER%",
         "pc&lt;1&gt;|"},
        {"empty field's block goes", "a<!--USER_BEGIN-->Users: %USER%<!--USER_END-->b", "ab"},
        {"property value as HTML; its blank-separated markers stay",
         "<!--Serial Number BEGIN-->%Serial Number%<!--Serial Number END-->",
         "<!--Serial Number BEGIN-->S&amp;N<!--Serial Number END-->"},
        {"built-in block markers use an underscore",
         "<!--PROCESSOR BEGIN-->x<!--PROCESSOR END-->%PROCESSOR%",
         "<!--PROCESSOR BEGIN-->x<!--PROCESSOR END-->"},
        {"software item once per name, joined by CR LF, names never filled again",
         "<ul><!--SOFTWARE_ITEM_BEGIN--><li>%SOFTWARE_ITEM% on %HOST_NAME%</li>"
         "<!--SOFTWARE_ITEM_END--></ul>",
         "<ul><li>Ed on pc&lt;1&gt;</li>\r\n<li>%HOST_NAME% on pc&lt;1&gt;</li></ul>"},
        {"software markers in reverse order leave the text",
         "<!--SOFTWARE_ITEM_END-->%SOFTWARE_ITEM%<!--SOFTWARE_ITEM_BEGIN-->",
         "<!--SOFTWARE_ITEM_END-->%SOFTWARE_ITEM%<!--SOFTWARE_ITEM_BEGIN-->"},
        {"a region inside an empty field's block goes with it",
         "<!--USER_BEGIN--><!--SOFTWARE_ITEM_BEGIN-->%SOFTWARE_ITEM%<!--SOFTWARE_ITEM_END-->"
         "<!--USER_END-->%USER%",
         ""},
        {"a template holding the placeholder's text keeps it",
         "<!--SOFTWARE_ITEMS--><!--SOFTWARE_ITEM_BEGIN-->[%SOFTWARE_ITEM%]"
         "<!--SOFTWARE_ITEM_END-->",
         "<!--SOFTWARE_ITEMS-->[Ed]\r\n[%HOST_NAME%]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenderComputerReport(c.Template, fields, software), c.Expected) << c.What;
    // Without software the region goes whole, even text in it that uses no token.
    EXPECT_EQ(
        RenderComputerReport("<!--SOFTWARE_ITEM_BEGIN-->x<!--SOFTWARE_ITEM_END-->|", fields, {}),
        "|");
}

// Writes a field as "Name=Text", with " | " and the HTML when it has some. Empty built-in and
// device class fields are left out, but an empty property still gets its line, as "Guarantee
// Till=" below.
std::string Listed(const std::vector<TComputerField>& fields) {
    std::string text;
    for (const TComputerField& field : fields)
        if (!field.Text.empty() || field.Kind == TFieldKind::Property)
            text += field.Name + "=" + field.Text + (field.Html.empty() ? "" : " | " + field.Html) +
                    "\n";
    return text;
}

TEST(ComputerReport, FieldsInTheirOrderWithPropertiesByTypeAndShownClassesOnly) {
    const test_support::TProgramHome home;
    TComputerTexts texts;
    texts.Files = "Manuals\\pc-7.pdf\r\n\r\nx\"><script>alert(1)</script>\r\nhttps://example.org/a";
    texts.Picture = "p.png\" onerror=\"alert(1)";
    TComputerFixture computer(texts);
    const std::string folder = ProgramFolderPath("");
    const std::vector<TComputerField> fields = ComputerReportFields(computer.Record(), "TODAY");
    // MEMORY and MONITOR are missing from the list for different reasons: Memory has a device but
    // is kept out of computer reports, while Monitor has no device. The time and the display
    // settings are asked from the record, so their format is not fixed here.
    EXPECT_EQ(Listed(fields),
              "DATE=TODAY\n"
              "USER=ann\r\nbob\n"
              "DEPARTMENT=Office\n"
              "HOST_NAME=pc-7\n"
              "USER_NAME=ann\n"
              "COLLECTION_TIME=" +
                  computer.Record().GetUpdatingTimeToDisplay() +
                  "\n"
                  "Acquisition Date=01/15/24 | 01/15/24\n"
                  "Guarantee Till=\n"
                  "Serial Number=SN 42 | SN 42\n"
                  "Cost=1299.50 | 1299.50\n"
                  "Additional Information=file://" +
                  folder + "Manuals/pc-7.pdf\r\nfile://" + folder +
                  "x\"><script>alert(1)</script>\r\nhttps://example.org/a | <a href=\"file://" +
                  folder + "Manuals/pc-7.pdf\">Manuals\\pc-7.pdf</a><br><a href=\"file://" +
                  folder +
                  "x&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">x&quot;&gt;&lt;script&gt;"
                  "alert(1)&lt;/script&gt;</a><br><a href=\"https://example.org/a\">"
                  "https://example.org/a</a>\n"
                  "Photo=file://" +
                  folder + "p.png\" onerror=\"alert(1) | <img src=\"file://" + folder +
                  "p.png&quot; onerror=&quot;alert(1)\" alt=\"p.png&quot; "
                  "onerror=&quot;alert(1)\" border=\"0\">\n"
                  "WINDOWS_NAME=Debian GNU/Linux 12\n"
                  "WINDOWS_SP=6.1.0\n"
                  "IP_ADDRESSES=192.0.2.7\n"
                  "MAC_ADDRESSES=00-11-22-33-44-55\n"
                  "TOTAL_SPACE=64.00 Gb\n"
                  "FREE_SPACE=20.00 Gb\n"
                  "DISPLAY_SETTINGS=" +
                  computer.Record().GetDisplaySettingsAsStr() +
                  "\n"
                  "PROCESSOR=Intel(R) Core(TM) i5\n"
                  "DISKDRIVE=Disk A\r\nDisk B\n"
                  "SOFTWARE=Text Editor\r\nGame\n");
    // Every class has its field, in table order, whether it shows or not.
    std::vector<std::string> classes;
    for (const TComputerField& field : fields)
        if (field.Kind == TFieldKind::DeviceClass)
            classes.push_back(field.Name);
    ASSERT_EQ(classes.size(), DeviceClassTable().Count());
    // A field's name is its class identifier in upper case; Memory is here though its text is
    // empty.
    EXPECT_EQ(classes[1], "MEMORY");
    EXPECT_EQ(classes[16], "1394");

    // An empty File or Picture value has no link.
    TComputerTexts empty;
    empty.Files = "";
    // A lone blank counts as no picture, the same as an empty value.
    empty.Picture = " ";
    TComputerFixture bare(empty);
    const std::string listed = Listed(ComputerReportFields(bare.Record(), "TODAY"));
    EXPECT_NE(listed.find("\nAdditional Information=\nPhoto=\n"), std::string::npos) << listed;

    // Without any value the properties are empty fields all the same, so their tokens go.
    bare.Record().ComputerValues = TICPValues();
    // The editors are still there, and the property fields are made from them, not from the
    // record's values.
    const std::string none = Listed(ComputerReportFields(bare.Record(), "TODAY"));
    EXPECT_NE(none.find("\nAcquisition Date=\nGuarantee Till=\nSerial Number=\nCost=\n"
                        "Additional Information=\nPhoto=\nWINDOWS_NAME="),
              std::string::npos)
        << none;
}

TEST(ComputerReport, SoftwareOnlyUndesirableWithTheOption) {
    TComputerFixture computer;
    THistorySettings& settings = HistorySettings();
    const TNameList saved = settings.BadSoftware;
    settings.BadSoftware.Clear();
    // Written in lower case to show that the match with the installed "Game" ignores case.
    settings.BadSoftware.Add("game");
    EXPECT_EQ(ComputerReportSoftware(computer.Record()),
              (std::vector<std::string>{"Text Editor", "Game"}));
    InventoryOptions().UndesirableSWOnly = true;
    EXPECT_EQ(ComputerReportSoftware(computer.Record()), (std::vector<std::string>{"Game"}));
    const std::string html = RenderComputerReport(
        "%SOFTWARE%|<!--SOFTWARE_ITEM_BEGIN-->%SOFTWARE_ITEM%<!--SOFTWARE_ITEM_END-->",
        ComputerReportFields(computer.Record(), "TODAY"),
        ComputerReportSoftware(computer.Record()));
    EXPECT_EQ(html, "Game|Game");
    // Reached even after a failed check, because the checks above are EXPECT and not ASSERT, which
    // would return first.
    InventoryOptions().UndesirableSWOnly = false;
    settings.BadSoftware = saved;
}

// A fixture template with every field of the report, its blocks and the software item, made
// into a report compared with a golden file.
TEST(ComputerReport, GoldenReportFromAFixtureTemplate) {
    const test_support::TProgramHome home({"Templates"});
    // Blocks of properties have blank-separated markers, the others underscores. Memory, Monitor
    // and the cleared department have empty fields, so their blocks are the ones to go.
    test_support::WriteFile(
        home.Path() / "Templates" / "Fixture.htm",
        "<head>%ENCODING%</head>\n"
        "<h1>%HOST_NAME%</h1>\n"
        "<!--USER_BEGIN--><p>Users: %USER%</p><!--USER_END-->\n"
        "<!--DEPARTMENT_BEGIN--><p>Department: %DEPARTMENT%</p><!--DEPARTMENT_END-->\n"
        "<p>%USER_NAME% / %COLLECTION_TIME%</p>\n"
        "<!--Serial Number BEGIN--><p>Serial: %Serial Number%</p><!--Serial Number END-->\n"
        "<p>Files: %Additional Information%</p>\n"
        "<!--Photo BEGIN--><p>%Photo%</p><!--Photo END-->\n"
        "<p>%WINDOWS_NAME% %WINDOWS_SP%, %IP_ADDRESSES%, %MAC_ADDRESSES%</p>\n"
        "<p>%TOTAL_SPACE% / %FREE_SPACE% / %DISPLAY_SETTINGS%</p>\n"
        "<!--PROCESSOR_BEGIN--><p>CPU: %PROCESSOR%</p><!--PROCESSOR_END-->\n"
        "<!--MEMORY_BEGIN--><p>RAM: %MEMORY%</p><!--MEMORY_END-->\n"
        "<!--MONITOR_BEGIN--><p>Screen: %MONITOR%</p><!--MONITOR_END-->\n"
        "<!--DISKDRIVE_BEGIN--><p>Disks: %DISKDRIVE%</p><!--DISKDRIVE_END-->\n"
        "<p>%SOFTWARE%</p>\n"
        "<ol>\n<!--SOFTWARE_ITEM_BEGIN--><li>%SOFTWARE_ITEM%</li><!--SOFTWARE_ITEM_END-->\n</"
        "ol>\n");
    TComputerTexts texts;
    texts.HostName = "pc<7>";
    texts.Software = "Tom & Jerry %HOST_NAME%";
    TComputerFixture computer(texts);
    // The department goes: its block with it.
    Departments().Clear();
    const std::optional<std::string> html =
        GenerateComputerReport(computer.Record(), "Templates\\Fixture.htm", false);
    ASSERT_TRUE(html);
    const std::string folder = ProgramFolderPath("");
    std::string portable = *html;
    // The folder depends on where the test's home lies, so each occurrence is replaced to make the
    // text comparable with the golden file. The search starts over each time and ends when the
    // path is found no more.
    for (std::size_t at; (at = portable.find(folder)) != std::string::npos;)
        portable.replace(at, folder.size(), "PROGRAM/");
    EXPECT_TRUE(test_support::MatchesGolden(portable, "reports/ComputerReport.htm"));
}

// Each shipped computer template makes a report in which no token or marker of a field that
// has a value is left, and the record's values show.
TEST(ComputerReport, ShippedTemplatesRender) {
    const test_support::TProgramHome home;
    const test_support::TScratchFolder reports("reports");
    const test_support::TScopedVariable runtime("XDG_RUNTIME_DIR", reports.Path().string());
    TComputerFixture computer;
    for (const char* name : {"Computer.htm", "Computer Details.htm"}) {
        const std::string path = test_support::SourcePath("Templates").string() + "/" + name;
        const std::optional<std::string> html =
            GenerateComputerReport(computer.Record(), path, false);
        ASSERT_TRUE(html) << name;
        for (const char* shown : {"pc-7", "Office", "SN 42", "Intel(R) Core(TM) i5",
                                  "Disk A<br>Disk B", "Text Editor", "charset=UTF-8"})
            EXPECT_NE(html->find(shown), std::string::npos) << name << ": " << shown;
        // "%SOFTWARE" has no closing percent sign, so it catches both the field's token and the
        // item's. "8192 Mb" is the Memory device, which must not slip in while its class is left
        // out of computer reports.
        for (const char* gone : {"%HOST_NAME%", "%USER%", "%SOFTWARE", "%PROCESSOR%", "%MEMORY%",
                                 "8192 Mb", "<!--MEMORY_BEGIN-->", "%ENCODING%", "<script"})
            EXPECT_EQ(html->find(gone), std::string::npos) << name << ": " << gone;
    }
    std::vector<std::string> opened;
    // Records the path in place of opening the document. The lambda refers to a local vector, so
    // it has to be taken out again before the test returns.
    SetFormOpener([&opened](const std::string& path) { opened.push_back(path); });
    const std::optional<std::string> form = GenerateComputerReport(
        computer.Record(), test_support::SourcePath("Templates/Computer Sheet.fodt").string(),
        true);
    // Comes before the ASSERT, whose early return would leave the opener pointing at a dead
    // vector.
    SetFormOpener(nullptr);
    ASSERT_TRUE(form);
    // For a form the result is the path of the document made, not its content as with HTML, and
    // the opener got that same path once.
    EXPECT_EQ(opened, std::vector<std::string>{*form});
    EXPECT_EQ(form->rfind(".fodt"), form->size() - 5);
    const std::string document = test_support::ReadFile(*form);
    for (const char* shown :
         {"<text:bookmark text:name=\"HOST_NAME\"/>pc-7",
          "<text:bookmark text:name=\"Serial_Number\"/>SN 42",
          "<text:p text:style-name=\"Label\">Processor</text:p>", "Disk A<text:line-break/>Disk B",
          "Text Editor<text:line-break/>Game"})
        EXPECT_NE(document.find(shown), std::string::npos) << shown;
    EXPECT_EQ(document.find("8192 Mb"), std::string::npos);
}

TEST(ComputerReport, WordTemplatesAndUnreadableFormsFailWithTheReason) {
    const test_support::TProgramHome home({"Templates"});
    test_support::WriteFile(home.Path() / "Templates" / "Old.dot", "binary");
    // Starts like a ZIP file, as a packed ODF document does, while a flat one is plain XML.
    test_support::WriteFile(home.Path() / "Templates" / "Zipped.fodt", "PK\x03\x04");
    TComputerFixture computer;
    test_support::TScriptedInteraction user;
    EXPECT_FALSE(GenerateComputerReport(computer.Record(), "Templates\\Old.dot", true));
    EXPECT_FALSE(GenerateComputerReport(computer.Record(), "Templates\\Zipped.fodt", true));
    EXPECT_FALSE(GenerateComputerReport(computer.Record(), "Templates\\Missing.htm", true));
    const std::vector<std::string> errors = user.Texts("error");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Unable to open template file: \r\n\"Templates\\Old.dot\".\r\n" +
                             WordTemplateReason());
    EXPECT_EQ(errors[1].rfind("Unable to open template file: \r\n\"Templates\\Zipped.fodt\"."
                              "\r\nThe file is no flat ODF text document",
                              0),
              0u)
        << errors[1];
    // A file that is not there gets no reason line, and the path is shown as it was given, not
    // resolved.
    EXPECT_EQ(errors[2], "Unable to open template file: \r\n\"Templates\\Missing.htm\".");
}

} // namespace
} // namespace quillery
