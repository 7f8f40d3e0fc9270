// The copy a notification job takes on the main thread: the e-mail settings, the local address
// and the composed mail, so that nothing the job reads can change under it.
#pragma once

#include "database/history/HistoryMail.h"
#include "database/mail/EMailConfig.h"
#include "database/mail/SmtpJob.h"

#include <string_view>

namespace quillery {

// The login goes into the job only when authorization is on; a time-out below one second keeps
// the job's default.
TSmtpJob SnapshotSmtpJob(const TEMailCfg& cfg, std::string_view localAddress, THistoryMail mail);

} // namespace quillery
