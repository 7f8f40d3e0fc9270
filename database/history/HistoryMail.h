// The change-notification mail as composed by the history, and the interface through which it
// is handed over for delivery.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

class TDeviceClassTable;
class TInvEvents;
struct TInvEvent;

struct THistoryMailRecipient {
    std::string Address;
    // This recipient's own copy of the body.
    std::vector<std::string> Lines;
};

struct THistoryMail {
    std::string Subject;
    std::vector<THistoryMailRecipient> Recipients;
};

// Delivers a composed mail; takes it over and returns at once.
class THistoryMailSender {
public:
    virtual ~THistoryMailSender() = default;
    virtual void Send(THistoryMail mail) = 0;
};

// The options that decide whether and to whom notifications go.
struct TNotificationSettings {
    // The receiving server runs; notifications need it.
    bool Accept = true;
    bool SendEMail = false;
    // Section "Config", list "Emails".
    std::vector<std::string> Emails;
    // Not owned; while none is set no mail leaves.
    THistoryMailSender* Sender = nullptr;
};

// The process-wide instance.
TNotificationSettings& NotificationSettings();

// One body line: "[+] Added: caption (comment)" and the like.
std::string HistoryMailLine(const TInvEvent& event, TDeviceClassTable& classes);

// The mail of a group for the host: the subject and, per recipient in order, the body lines
// listing every event.
THistoryMail ComposeHistoryMail(const TInvEvents& group, std::string_view hostName,
                                const std::vector<std::string>& recipients,
                                TDeviceClassTable& classes);

} // namespace quillery
