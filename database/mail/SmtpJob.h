// One notification job as its thread sees it: everything the SMTP session needs, copied on the
// main thread so that the job touches no program data, and the call that runs the session.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace quillery {

struct TSmtpRecipient {
    std::string Address;
    // The body lines of this recipient's copy.
    std::vector<std::string> Lines;
};

struct TSmtpTimeouts {
    std::chrono::milliseconds Connect{30000};
    std::chrono::milliseconds Reply{120000};
    std::chrono::milliseconds Send{60000};
    std::chrono::milliseconds Job{600000};
};

struct TSmtpJob {
    // "host" or "host:port" as configured.
    std::string SMTPAddress;
    // The local address found at start-up; empty when none was found.
    std::string LocalAddress;
    std::string ReplyTo;
    std::int32_t Encoding = 0;
    bool Authorization = false;
    std::string UserName;
    // As held in the settings (already base64).
    std::string Password;
    // "Security": 0 none, 1 STARTTLS when offered, 2 STARTTLS required, 3 TLS from the start.
    std::int32_t Security = 1;
    bool AllowPlainAuth = false;
    std::string Subject;
    std::vector<TSmtpRecipient> Recipients;
    TSmtpTimeouts Timeouts;
};

// Runs the whole session on the calling thread: one transaction per recipient, the first
// failure ends it. Empty on success, else the text the user is told (a registry message and
// the server's reply line). Setting cancelled from another thread ends a wait within a short
// slice and the job with EmailTimeOut's text.
std::string RunSmtpJob(const TSmtpJob& job, const std::atomic<bool>& cancelled);

} // namespace quillery
