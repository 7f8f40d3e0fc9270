/*
 * Builds the lines of one notification message, from the header lines to the closing empty line.
 * MailMessageLines first collects the text as it stands, then converts every line to the job's
 * character set and passes it through SafeMessageLines, which may turn one line into several. The
 * date and the identifier come from the two calls in TMailStamps, so the rest of the text depends
 * only on the job and the recipient. SystemMailStamps supplies those calls from the clock and from
 * random bytes.
 */
#include "database/mail/MailMessage.h"

#include "database/mail/MailLines.h"
#include "engine/platform/io/Random.h"
#include "util/Base64.h"

#include <algorithm>
#include <cstdio>

namespace quillery {

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A subject that is not ASCII as encoded words of the message's character set, each within
// the 75 characters one may take, folded onto lines of their own.
std::vector<std::string> SubjectLines(const std::string& subject, std::int32_t encoding) {
    if (IsAscii(subject))
        return {"Subject: " + subject};
    const std::string bytes = MailCharsetBytes(subject, encoding);
    const std::string prefix = "=?" + std::string(MailCharsetName(encoding)) + "?B?";
    // 45 is a multiple of three, so a full piece becomes 60 base64 characters without padding. The
    // "=?", "?B?" and "?=" add 7 more, and the character set's name takes the rest of the word's
    // length.
    constexpr std::size_t ChunkBytes = 45;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        // The loop advances by this length alone, so it must be at least 1 while bytes are left.
        const std::size_t take =
            MailPieceLength(std::string_view(bytes).substr(at), ChunkBytes, encoding);
        const std::string word = prefix + EncodeBase64(bytes.substr(at, take)) + "?=";
        // A leading space marks a line as the continuation of the header above it; without it the
        // second word would start a new header.
        lines.push_back((lines.empty() ? "Subject: " : " ") + word);
        at += take;
    }
    return lines;
}

std::string RandomHex(std::size_t count) {
    std::string bytes(count, '\0');
    // When no random bytes can be had, the digits of the steady clock's count stand in, and the
    // length of the result then follows that number instead of count.
    if (!ReadSecureRandom(reinterpret_cast<unsigned char*>(bytes.data()), count))
        bytes = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string hex;
    for (const char c : bytes) {
        char digits[3];
        // The cast keeps a byte above 0x7f from being widened as a negative number; 0xe9 gives
        // "e9".
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
        hex += digits;
    }
    return hex;
}

} // namespace

// The names come from fixed English tables, not from the locale. c_encoding counts from Sunday as
// 0 and months count from 1, so Monday 21 December picks Days[1] and Months[11].
std::string MailDate(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    static constexpr const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(floor<seconds>(time - day));
    char text[40];
    std::snprintf(
        text, sizeof text, "%s, %u %s %d %02d:%02d:%02d +0000", Days[weekday(day).c_encoding()],
        static_cast<unsigned>(date.day()), Months[static_cast<unsigned>(date.month()) - 1],
        static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
        static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return text;
}

// The domain is what follows the last "@"; without one, or with nothing after it, "localhost" is
// used. The second call holds its own copy of the domain, so the stamps may outlive replyTo, and
// each call gives a new identifier.
TMailStamps SystemMailStamps(const std::string& replyTo) {
    const std::size_t at = replyTo.rfind('@');
    std::string domain = at == std::string::npos ? std::string() : replyTo.substr(at + 1);
    if (domain.empty())
        domain = "localhost";
    return {[] { return MailDate(std::chrono::system_clock::now()); },
            [domain] { return "<" + RandomHex(16) + "@" + domain + ">"; }};
}

std::vector<std::string> MailMessageLines(const TSmtpJob& job, const TSmtpRecipient& recipient,
                                          const TMailStamps& stamps) {
    std::vector<std::string> text = {"From: " + job.ReplyTo, "To: " + recipient.Address};
    for (std::string& line : SubjectLines(job.Subject, job.Encoding))
        text.push_back(std::move(line));
    text.push_back("Date: " + stamps.Date());
    text.push_back("Message-ID: " + stamps.MessageId());
    text.push_back("MIME-Version: 1.0");
    text.push_back("Content-Type: text/plain; charset=" +
                   std::string(MailCharsetName(job.Encoding)));
    text.push_back("Content-Transfer-Encoding: 8bit");
    // This empty line ends the headers; a header added below it would be read as body text.
    text.emplace_back();
    text.insert(text.end(), recipient.Lines.begin(), recipient.Lines.end());
    text.emplace_back();

    std::vector<std::string> lines;
    for (const std::string& line : text) {
        // An encoded subject is ASCII already; converting it again changes nothing.
        for (std::string& piece :
             SafeMessageLines(MailCharsetBytes(line, job.Encoding), job.Encoding))
            lines.push_back(std::move(piece));
    }
    return lines;
}

} // namespace quillery
