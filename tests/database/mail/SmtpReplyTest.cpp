/*
 * Checks how server bytes become a reply and how that reply is judged. TSmtpReplyReader gathers
 * bytes through Append, and Take gives a reply once a final line, one without a hyphen after the
 * code, is complete. The remaining checks cover which codes count as accepted and which extensions
 * an EHLO reply offers.
 */
#include "database/mail/SmtpReply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

// Feeds the bytes cut at the position; the reply once its final line is there.
std::optional<TSmtpReply> ReadCutAt(const std::string& bytes, std::size_t cut) {
    // Take is tried between the two parts, as after a real receive. If the first part already
    // holds the final line, the second is never appended: "250 Ok\r\n550 later\r\n" cut at 8 gives
    // its reply straight away.
    TSmtpReplyReader reader;
    reader.Append(bytes.substr(0, cut));
    if (std::optional<TSmtpReply> early = reader.Take(); early)
        return early;
    reader.Append(bytes.substr(cut));
    return reader.Take();
}

TEST(SmtpReplyTest, FinalLineWhereverTheBytesAreCut) {
    const struct {
        const char* Case;
        std::string Bytes;
        std::vector<std::string> Lines; // empty: no reply yet
    } cases[] = {
        {"one line", "250 Ok\r\n", {"250 Ok"}},
        {"continuation",
         "250-mail.test\r\n250-STARTTLS\r\n250 8BITMIME\r\n",
         {"250-mail.test", "250-STARTTLS", "250 8BITMIME"}},
        {"LF only", "220 ready\n", {"220 ready"}},
        {"trailing blanks and tabs", "250 Ok \t \r\n", {"250 Ok"}},
        {"code alone", "235\r\n", {"235"}},
        {"short lines skipped", "\r\n25\r\n250 Ok\r\n", {"250 Ok"}},
        {"data after the final line dropped", "250 Ok\r\n550 later\r\n", {"250 Ok"}},
        {"no final line yet", "250-first\r\n250 second without end", {}},
    };
    for (const auto& c : cases)
        for (std::size_t cut = 0; cut <= c.Bytes.size(); ++cut) {
            // The cuts include 0 and the full length, so one of the two parts is empty there, and
            // Take is also tried on a reader that has received nothing.
            const std::optional<TSmtpReply> reply = ReadCutAt(c.Bytes, cut);
            ASSERT_EQ(reply.has_value(), !c.Lines.empty()) << c.Case << " cut at " << cut;
            if (reply) {
                EXPECT_EQ(reply->Lines, c.Lines) << c.Case << " cut at " << cut;
            }
        }
}

TEST(SmtpReplyTest, NothingOfAReplyIsLeftForTheNext) {
    TSmtpReplyReader reader;
    // Both lines are final ones and arrive together. The first Take must drop the second line too,
    // or it would pass for the answer to the next command.
    reader.Append("334 VXNlcm5hbWU6\r\n235 stale\r\n");
    EXPECT_EQ(reader.Take()->Code(), "334");
    EXPECT_FALSE(reader.Take().has_value());
    reader.Append("250-partial\r\n");
    EXPECT_FALSE(reader.Take().has_value());
    // Without this, the unfinished 250-partial line would become the first line of the next reply.
    reader.Clear();
    reader.Append("220 fresh\r\n");
    EXPECT_EQ(reader.Take()->Lines, std::vector<std::string>{"220 fresh"});
}

TEST(SmtpReplyTest, AcceptedCodesAndOfferedExtensions) {
    // Acceptance does not follow from the first digit: 220 and 250 pass, while 221 below does not.
    for (const char* code : {"220", "354", "250", "251", "334", "235"})
        EXPECT_TRUE(IsAcceptedSmtpCode(code)) << code;
    for (const char* code : {"221", "421", "451", "500", "535", "550", "554", "25"})
        EXPECT_FALSE(IsAcceptedSmtpCode(code)) << code;

    // STARTTLS is found through the second line, whatever its case, as the first carries the host
    // name. LOGIN is only a parameter of AUTH, so it is not an extension of its own.
    const TSmtpReply ehlo{
        {"250-mail.test STARTTLS", "250-starttls", "250-AUTH LOGIN PLAIN", "250 8BITMIME"}};
    EXPECT_TRUE(ehlo.Offers("STARTTLS"));
    EXPECT_TRUE(ehlo.Offers("AUTH"));
    EXPECT_FALSE(ehlo.Offers("LOGIN"));
    // The greeting's first line is not an extension.
    const TSmtpReply greeting{{"250-STARTTLS", "250 Ok"}};
    EXPECT_FALSE(greeting.Offers("STARTTLS"));
}

} // namespace
} // namespace quillery
