// One recipient's notification message as it is sent after DATA: the header lines, an empty
// line, the body lines and one more empty line, each line safe and in the job's character set.
#pragma once

#include "database/mail/SmtpJob.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace quillery {

// What differs between two messages of the same text: the "Date:" and "Message-ID:" values.
struct TMailStamps {
    std::function<std::string()> Date;
    std::function<std::string()> MessageId;
};

// The clock's time and a random identifier at the sender's domain.
TMailStamps SystemMailStamps(const std::string& replyTo);

// "Mon, 21 Dec 2026 04:15:25 +0000": the time in UTC.
std::string MailDate(std::chrono::system_clock::time_point time);

std::vector<std::string> MailMessageLines(const TSmtpJob& job, const TSmtpRecipient& recipient,
                                          const TMailStamps& stamps);

} // namespace quillery
