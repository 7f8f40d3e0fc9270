/*
 * Tests the steps that turn a mail job into the lines sent to an SMTP server, and the parsing of
 * the server's address. Text starts as UTF-8 and is converted to the job's character set; lines
 * are then cut to length, cleared of breaks and given an extra dot where SMTP needs one.
 * MailMessageLines puts headers and body together, taking date and message id from two functions,
 * so the tests can supply fixed ones. Most tests are tables of an input and the exact bytes
 * expected.
 */
#include "database/mail/MailLines.h"
#include "database/mail/EMailConfig.h"
#include "database/mail/MailCharset.h"
#include "database/mail/MailMessage.h"
#include "database/mail/SmtpAddress.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quillery {
namespace {

// Each row of the fixture holds two hexadecimal bytes separated by one character: the Windows-1251
// code at position 0 and its KOI8 code at position 3.
TEST(MailLinesTest, Koi8TableOfEveryHighByte) {
    std::istringstream table(test_support::ReadFixture("mail/koi8-table.txt"));
    std::string line;
    int rows = 0;
    while (std::getline(table, line)) {
        // Blank lines and lines starting with # are not rows and must not be counted.
        if (line.empty() || line[0] == '#')
            continue;
        const char from = static_cast<char>(std::stoi(line.substr(0, 2), nullptr, 16));
        const char to = static_cast<char>(std::stoi(line.substr(3, 2), nullptr, 16));
        EXPECT_EQ(Windows1251ToKoi8(std::string(1, from)), std::string(1, to)) << line;
        ++rows;
    }
    // 128 rows are the codes 0x80 to 0xFF. Without this check an empty or shortened fixture would
    // pass unnoticed.
    EXPECT_EQ(rows, 128);
    EXPECT_EQ(Windows1251ToKoi8("ASCII stays: ~\x7F"), "ASCII stays: ~\x7F");
}

TEST(MailLinesTest, Utf8ToTheCyrillicCodePage) {
    const std::pair<std::string, std::string> cases[] = {
        {"Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {"Ёж №5 €", "\xA8\xE6 \xB9\x35 \x88"},
        {"日本 ok", "?? ok"},
        {"bad \xC3 byte \xFF", "bad ? byte ?"},
        {"overlong \xC0\xAF", "overlong ??"},
    };
    for (const auto& [utf8, cp1251] : cases)
        EXPECT_EQ(Utf8ToWindows1251(utf8), cp1251) << utf8;
    EXPECT_EQ(MailCharsetBytes("Привет", EMailEncodingKOI8), "\xF0\xD2\xC9\xD7\xC5\xD4");
    // With this encoding the mail is sent as UTF-8, so the bytes pass through unchanged.
    EXPECT_EQ(MailCharsetBytes("Привет", EMailEncodingWindows), "Привет");
}

TEST(MailLinesTest, MessageLinesAreSafe) {
    // 998 bytes is the longest line a mail message may have, not counting its line end.
    const std::string x998(998, 'x');
    const std::string x997(997, 'x');
    // The added dot counts towards the limit: a dot and 998 x become 1000 bytes, cut into ".."
    // with 996 x and then "xx". Each piece is a line of its own, so one that begins with a dot
    // gets its dot doubled too. A UTF-8 character that would straddle the limit moves whole to the
    // next piece; in KOI8 every byte is a character and can be cut anywhere.
    const struct {
        const char* Case;
        std::string Line;
        std::int32_t Encoding;
        std::vector<std::string> Pieces;
    } cases[] = {
        {"a lone dot", ".", 0, {".."}},
        {"leading dot", ".hidden", 0, {"..hidden"}},
        {"dot inside", "a.b", 0, {"a.b"}},
        {"empty", "", 0, {""}},
        {"breaks and NUL", std::string("a\rb\nc\0d\r\n.", 10), 0, {"a b c d  ."}},
        {"998 bytes fit", x998, 0, {x998}},
        {"999 bytes split", x998 + "y", 0, {x998, "y"}},
        {"a dot counts", "." + x998, 0, {".." + std::string(996, 'x'), "xx"}},
        {"a piece starting with a dot", x998 + ".end", 0, {x998, "..end"}},
        {"UTF-8 not cut", x997 + "é", 0, {x997, "é"}},
        {"single bytes cut anywhere",
         x997 + "\xE9\xE9",
         EMailEncodingKOI8,
         {x997 + "\xE9", "\xE9"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeMessageLines(c.Line, c.Encoding), c.Pieces) << c.Case;
    // Line breaks become spaces, so an address cannot start a second command. This literal ends at
    // its NUL; the next call passes all 21 bytes and shows the NUL turned into a space as well.
    EXPECT_EQ(SafeCommandLine("RCPT To:<a@b>\r\nDATA\0x"), "RCPT To:<a@b>  DATA");
    EXPECT_EQ(SafeCommandLine(std::string("RCPT To:<a@b>\r\nDATA\0x", 21)),
              "RCPT To:<a@b>  DATA x");
}

// Headers and body in the job's character set; a subject that is not ASCII as encoded words;
// a line break in the subject cannot start a header of its own.
TEST(MailLinesTest, HeadersOfBothEncodings) {
    TSmtpJob job;
    job.ReplyTo = "inventory@office.example";
    job.Subject = "Отчёт по ПК";
    const TSmtpRecipient recipient{"admin@office.example", {"Привет", ".", "end"}};
    // Fixed stamps make the whole message predictable.
    const TMailStamps stamps{[] { return std::string("Mon, 21 Dec 2026 04:15:25 +0000"); },
                             [] { return std::string("<1@office.example>"); }};
    // Entries 2 and 6, subject and content type, depend on the encoding and are filled in per
    // case. The empty last entry is the line that separates headers from body.
    const std::vector<std::string> head = {"From: inventory@office.example",
                                           "To: admin@office.example",
                                           "",
                                           "Date: Mon, 21 Dec 2026 04:15:25 +0000",
                                           "Message-ID: <1@office.example>",
                                           "MIME-Version: 1.0",
                                           "",
                                           "Content-Transfer-Encoding: 8bit",
                                           ""};
    const struct {
        std::int32_t Encoding;
        const char* Subject;
        const char* Type;
        std::string Greeting;
    } cases[] = {
        {EMailEncodingWindows, "Subject: =?utf-8?B?0J7RgtGH0ZHRgiDQv9C+INCf0Jo=?=",
         "Content-Type: text/plain; charset=utf-8", "Привет"},
        {EMailEncodingKOI8, "Subject: =?koi8-r?B?79Teo9Qg0M8g8Os=?=",
         "Content-Type: text/plain; charset=koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4"},
    };
    for (const auto& c : cases) {
        job.Encoding = c.Encoding;
        std::vector<std::string> expected = head;
        expected[2] = c.Subject;
        expected[6] = c.Type;
        // The body's lone dot must arrive doubled, since a single one would end the message, and
        // an empty line closes the body.
        expected.insert(expected.end(), {c.Greeting, "..", "end", ""});
        EXPECT_EQ(MailMessageLines(job, recipient, stamps), expected) << c.Encoding;
    }

    job.Encoding = EMailEncodingWindows;
    // The two break characters become two spaces. The subject is plain ASCII, so it is sent
    // without encoded words.
    job.Subject = "Inventory Notification: PC1\r\nBcc: everyone@example.org";
    EXPECT_EQ(MailMessageLines(job, recipient, stamps)[2],
              "Subject: Inventory Notification: PC1  Bcc: everyone@example.org");
}

TEST(MailLinesTest, LongSubjectFoldsIntoWordsOfAtMost75) {
    TSmtpJob job;
    // These are 106 bytes in UTF-8. A word of 75 characters spends 12 on its frame, leaving 60
    // usable base64 characters or 45 bytes, so folding is unavoidable.
    job.Subject = "Inventory Notification: " + std::string(40, 'x') + "ПК-бухгалтерия-главная";
    const TMailStamps stamps{[] { return std::string("d"); }, [] { return std::string("m"); }};
    const std::vector<std::string> lines = MailMessageLines(job, {"a@b", {}}, stamps);
    ASSERT_TRUE(lines[2].starts_with("Subject: =?utf-8?B?"));
    ASSERT_TRUE(lines[3].starts_with(" =?utf-8?B?"));
    // Measured from "=?", because the limit applies to the encoded word and not to the header name
    // or the folding space before it.
    for (std::size_t i : {2u, 3u})
        EXPECT_LE(lines[i].size() - lines[i].find("=?"), 75u) << lines[i];
}

TEST(MailLinesTest, DateInUtc) {
    const auto time = std::chrono::system_clock::time_point(std::chrono::seconds(1797826525));
    // The text does not depend on the time zone of the machine running the test. The second date
    // is the leap day of a century year.
    EXPECT_EQ(MailDate(time), "Mon, 21 Dec 2026 04:15:25 +0000");
    EXPECT_EQ(MailDate(std::chrono::system_clock::time_point(std::chrono::seconds(951782400))),
              "Tue, 29 Feb 2000 00:00:00 +0000");
    const TMailStamps system = SystemMailStamps("inventory@office.example");
    const std::string id = system.MessageId();
    EXPECT_TRUE(id.starts_with("<") && id.ends_with("@office.example>")) << id;
    // Two calls in a row must differ even within the same second.
    EXPECT_NE(id, system.MessageId());
}

TEST(MailLinesTest, SmtpAddresses) {
    // Port 25 stands in when the port is absent, empty or not a number. A number outside 1 to
    // 65535 refuses the whole address instead, as does an empty host. Spaces around host and port
    // are dropped.
    const struct {
        const char* Text;
        const char* Host; // nullptr: refused
        std::uint16_t Port;
    } cases[] = {
        {"mail.office.example", "mail.office.example", 25},
        {" 192.0.2.25 : 587 ", "192.0.2.25", 587},
        {"mail:smtp", "mail", 25},
        {"mail:", "mail", 25},
        {"mail:25:26", "mail", 25},
        {"mail:65535", "mail", 65535},
        {"mail:0", nullptr, 0},
        {"mail:65536", nullptr, 0},
        {"mail:-25", nullptr, 0},
        {":25", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const auto& c : cases) {
        const std::optional<TSmtpAddress> address = ParseSmtpAddress(c.Text);
        // Must be an ASSERT: past it, a parsed address implies that c.Host is not null, so the
        // comparison below is valid.
        ASSERT_EQ(address.has_value(), c.Host != nullptr) << c.Text;
        if (address) {
            EXPECT_EQ(address->Host, c.Host) << c.Text;
            EXPECT_EQ(address->Port, c.Port) << c.Text;
        }
    }
}

} // namespace
} // namespace quillery
