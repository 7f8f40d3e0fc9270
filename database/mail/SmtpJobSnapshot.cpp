/*
 * Fills a new job from the settings and the mail; the mail is taken by value, so its texts are
 * moved instead of copied.
 */
#include "database/mail/SmtpJobSnapshot.h"

#include <utility>

namespace quillery {

TSmtpJob SnapshotSmtpJob(const TEMailCfg& cfg, std::string_view localAddress, THistoryMail mail) {
    TSmtpJob job;
    job.SMTPAddress = cfg.SMTPAddress;
    job.LocalAddress = localAddress;
    job.ReplyTo = cfg.ReplyTo;
    job.Encoding = cfg.Encoding;
    job.Authorization = cfg.Authorization;
    if (cfg.Authorization) {
        job.UserName = cfg.UserName;
        job.Password = cfg.Password;
    }
    job.Security = cfg.Security;
    job.AllowPlainAuth = cfg.AllowPlainAuth;
    // The setting counts seconds, so 45 becomes 45000 ms. The Send and Job limits have no setting
    // here and keep their defaults.
    if (cfg.ConnectTimeout > 0)
        job.Timeouts.Connect = std::chrono::seconds(cfg.ConnectTimeout);
    if (cfg.ReplyTimeout > 0)
        job.Timeouts.Reply = std::chrono::seconds(cfg.ReplyTimeout);
    job.Subject = std::move(mail.Subject);
    job.Recipients.reserve(mail.Recipients.size());
    for (THistoryMailRecipient& recipient : mail.Recipients)
        job.Recipients.push_back({std::move(recipient.Address), std::move(recipient.Lines)});
    return job;
}

} // namespace quillery
