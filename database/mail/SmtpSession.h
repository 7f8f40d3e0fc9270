// The SMTP dialogue of one notification job over a connection that stands: greeting, EHLO or
// HELO, STARTTLS as the security setting asks, the login, one transaction per recipient, QUIT.
#pragma once

#include "database/mail/MailMessage.h"
#include "database/mail/SmtpJob.h"
#include "database/mail/SmtpTransport.h"

#include <string>

namespace quillery {

// Empty on success, else the text of the first failure, after which nothing more is sent (no
// QUIT). The login lines are never part of a failure's text.
std::string RunSmtpSession(const TSmtpJob& job, TSmtpTransport& transport,
                           const TMailStamps& stamps);

} // namespace quillery
