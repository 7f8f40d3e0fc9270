/*
 * Checks an error report on its whole way: composing the text from message, system and trace
 * trail, packing it into a mail address, and showing it through a reporter. The text functions are
 * tested directly. The reporter tests use a simulated machine, a trail filled by the test, and
 * either a window that records what it is shown or one that writes to a stream. Mail bodies are
 * decoded again, so that the encoding is judged by what a reader would get back.
 */
#include "admin/core/ErrorReport.h"

#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace quillery {
namespace {

// These texts match what the fixture's registry values produce further down, so both routes expect
// the same system sentence.
const TWindowsVersion WindowsXP{"Microsoft Windows XP", "5.1 build 2600", "Service Pack 2"};

// The trail is handed over oldest first and written in reverse. A semicolon and a blank follow
// each entry, the last one too, so the report ends in a blank.
TEST(ErrorReportText, NamesTheErrorTheSystemAndTheTrailNewestFirst) {
    EXPECT_EQ(
        ComposeErrorReport("Access violation", WindowsXP,
                           {"IDU.TID.Get", "IU.TIF.edListChange", "IU.TIF.ShowCurrentInventory"}),
        "Access violation. System: Microsoft Windows XP 5.1 build 2600 Service Pack 2. "
        "Stack: IU.TIF.ShowCurrentInventory; IU.TIF.edListChange; IDU.TID.Get; ");
}

TEST(ErrorReportText, TheMessageIsCutTo200CharactersAndMadeOneLine) {
    const TWindowsVersion system{"P", "V", "S"};
    EXPECT_EQ(ComposeErrorReport(std::string(250, 'x'), system, {}),
              std::string(200, 'x') + ". System: P V S. Stack: ");
    // A carriage return with its line feed becomes a single blank, and so does a line feed alone.
    EXPECT_EQ(ComposeErrorReport("First line\r\nsecond\nthird", system, {}),
              "First line second third. System: P V S. Stack: ");
    // Cut first: the line feed beyond character 200 leaves no blank behind.
    EXPECT_EQ(ComposeErrorReport(std::string(199, 'x') + "\r\nmore", system, {}),
              std::string(199, 'x') + ". System: P V S. Stack: ");
}

// The quotation marks around subject and report are part of the data and appear as %22. Blanks
// become %20, while full stops and the @ of the address stay as they are.
TEST(ErrorReportText, TheMailCarriesSubjectAndReportInQuotesEncoded) {
    EXPECT_EQ(ErrorReportMailAddress("help@maker.example", "Oops. System: X. Stack: A; "),
              "MailTo:help@maker.example?subject=%22Quillbox%201.0.1%20Error%20Report%22"
              "&body=%22Oops.%20System%3A%20X.%20Stack%3A%20A%3B%20%22");
    EXPECT_FALSE(SupportAddress().empty());
}

// Decodes a field value as a mail program reads it.
std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A percent sign without two characters after it is copied as it is. Otherwise the two
        // hexadecimal digits become one byte, so characters of several bytes come together again.
        // If the digits are not hexadecimal, std::stoi throws and the test fails.
        if (text[at] == '%' && at + 2 < text.size()) {
            decoded +=
                static_cast<char>(std::stoi(std::string(text.substr(at + 1, 2)), nullptr, 16));
            // Skips the two digits; the loop itself steps over the percent sign.
            at += 2;
        } else {
            decoded += text[at];
        }
    }
    return decoded;
}

// The body field of a mail address: what follows "&body=" (the only "&" left unencoded).
std::string_view BodyField(std::string_view address) {
    const std::size_t body = address.find("&body=");
    // The 6 is the length of "&body=". The result points into the address, so the address must
    // outlive it. Without a body the view is empty.
    return body == std::string_view::npos ? std::string_view() : address.substr(body + 6);
}

TEST(ErrorReportText, ReportCharactersSurviveTheMailAsData) {
    // Each of these, written as it is, would end the body, start a fragment or a new header
    // field, or break the line of the address.
    for (const std::string report :
         {"a & b", "#1 failed", "why? because", "100% done", "line\r\nbreak", "Grüße, 東京 ✓",
          "\"quoted\"", "subject=x&to=evil@example.org", "a+b=c"}) {
        const std::string address = ErrorReportMailAddress("help@maker.example", report);
        EXPECT_EQ(address.find_first_of("#\r\n \"", 0), std::string::npos) << address;
        // First and last position agree when the character occurs once, but also when it is
        // absent. An absent "&" is caught by the body comparison below, since the body would then
        // be empty.
        EXPECT_EQ(address.find('&'), address.rfind('&')) << address;
        EXPECT_EQ(address.find('?'), address.rfind('?')) << address;
        EXPECT_EQ(PercentDecode(BodyField(address)), "\"" + report + "\"") << address;
    }
}

TEST(ErrorReportText, ALongReportIsCutAtACharacterWithinTheLimit) {
    // Every cut position inside the three-byte characters is tried by the varying lead.
    for (std::size_t lead = 0; lead < 3; ++lead) {
        // The text is 1200 bytes of three-byte characters behind zero to two single-byte ones,
        // which shifts the character borders against the limit.
        const std::string report = std::string(lead, 'x') + [] {
            std::string text;
            for (int i = 0; i < 400; ++i)
                text += "東";
            return text;
        }();
        const std::string address = ErrorReportMailAddress("help@maker.example", report);
        EXPECT_LE(address.size(), MailAddressLimit);
        // One of these characters takes nine address characters once encoded (%E6%9D%B1). If
        // another no longer fits, at most eight characters are left unused, so a cut that drops
        // more than necessary fails here.
        EXPECT_GT(address.size(), MailAddressLimit - 10);
        const std::string body = PercentDecode(BodyField(address));
        // Must stop the test on failure, because front, back and the subtraction of 2 below need
        // at least two characters.
        ASSERT_GE(body.size(), 2U);
        EXPECT_EQ(body.front(), '"');
        // The closing quotation mark has to survive the cut, so the report is what gets shortened,
        // not the finished address.
        EXPECT_EQ(body.back(), '"');
        const std::string kept = body.substr(1, body.size() - 2);
        // What was kept must be an unchanged beginning of the report.
        EXPECT_EQ(report.compare(0, kept.size(), kept), 0);
        EXPECT_EQ((kept.size() - lead) % 3, 0U) << "cut inside a character";
    }
}

// Records what is shown; may raise a further error while "open".
class TRecordingWindow : public TErrorReportWindow {
public:
    // The report is recorded before the callback runs, so a report shown from inside the callback
    // would stand after it in the list.
    void Show(const std::string& report) override {
        Shown.push_back(report);
        // Calling an empty std::function would throw, and most tests set no callback.
        if (WhileOpen)
            WhileOpen();
    }
    std::vector<std::string> Shown;
    std::function<void()> WhileOpen;
};

class ErrorReporter : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs after the reporter has been constructed. The reports still carry these
        // values, so the machine is read when an error is handled and not earlier.
        const char* key = "Software\\Microsoft\\Windows NT\\CurrentVersion";
        Machine.Version = {true, 2, 5, 1, "Service Pack 2"};
        Machine.RegistryData.SetString(TRegRoot::LocalMachine, key, "ProductName",
                                       "Microsoft Windows XP");
        Machine.RegistryData.SetString(TRegRoot::LocalMachine, key, "CurrentVersion", "5.1");
        Machine.RegistryData.SetString(TRegRoot::LocalMachine, key, "CurrentBuildNumber", "2600");
        Machine.RegistryData.SetString(TRegRoot::LocalMachine, key, "CSDVersion", "Service Pack 2");
    }

    TSimulatedMachine Machine;
    TTraceList Trail;
    TRecordingWindow Window;
    // Declared last because it is built from the three members above, which must exist before it
    // and be destroyed after it.
    TErrorReporter Reporter{Machine, Trail, Window};
};

TEST_F(ErrorReporter, ShowsTheReportOfTheMachineAndTheTrail) {
    Trail.Trace("IU.TIF.FormCreate");
    Trail.Trace("IU.TIF.actRefreshExecute");
    Reporter.HandleException("Division by zero");
    EXPECT_EQ(Window.Shown,
              std::vector<std::string>{
                  "Division by zero. System: Microsoft Windows XP 5.1 build 2600 Service Pack 2. "
                  "Stack: IU.TIF.actRefreshExecute; IU.TIF.FormCreate; "});
}

TEST_F(ErrorReporter, AnErrorWhileAReportIsOpenShowsNothing) {
    Window.WhileOpen = [this] {
        Window.WhileOpen = nullptr;
        Reporter.HandleException("Second");
    };
    Reporter.HandleException("First");
    ASSERT_EQ(Window.Shown.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // report begins with "First.".
    EXPECT_EQ(Window.Shown[0].rfind("First.", 0), 0u);

    // The block ends when the first window returns. The count of 2 also shows that "Second" was
    // dropped and not kept for later.
    Reporter.HandleException("Third");
    ASSERT_EQ(Window.Shown.size(), 2u);
    EXPECT_EQ(Window.Shown[1].rfind("Third.", 0), 0u);
}

TEST_F(ErrorReporter, TheServiceWritesEachReportAsOneLogLine) {
    std::ostringstream log;
    TStreamErrorReportWindow journal(log);
    // A second reporter on the fixture's machine and trail; only the window differs, so the log
    // lines carry the same report text.
    TErrorReporter service(Machine, Trail, journal);
    Trail.Trace("S.TQSS.ServiceExecute");
    service.HandleException("Disk full\r\nwhile saving");
    // The second line repeats the trace entry: handling an error does not empty the trail.
    service.HandleException("Second");
    EXPECT_EQ(log.str(),
              "Quillery: error report: Disk full while saving. System: Microsoft Windows XP 5.1 "
              "build 2600 Service Pack 2. Stack: S.TQSS.ServiceExecute; \n"
              "Quillery: error report: Second. System: Microsoft Windows XP 5.1 build 2600 "
              "Service Pack 2. Stack: S.TQSS.ServiceExecute; \n");
}

} // namespace
} // namespace quillery
