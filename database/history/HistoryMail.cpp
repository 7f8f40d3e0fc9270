/*
 * Composes the notification mail for a group of history events on one computer. Each event becomes
 * one line under a heading with the host name, and the same lines go to each recipient.
 */
#include "database/history/HistoryMail.h"

#include "database/history/HistoryMessages.h"
#include "database/history/InvHistory.h"
#include "util/StringUtils.h"

namespace quillery {

namespace {
std::string EventPrefix(std::int32_t eventType) {
    switch (eventType) {
    case InvEventAdded:
        return "[+] " + HistoryMessage("Added");
    case InvEventRemoved:
        return "[-] " + HistoryMessage("Removed");
    case InvEventChanged:
        return "[*] " + HistoryMessage("Changed");
    default:
        return "";
    }
}
} // namespace

TNotificationSettings& NotificationSettings() {
    static TNotificationSettings settings;
    return settings;
}

std::string HistoryMailLine(const TInvEvent& event, TDeviceClassTable& classes) {
    std::string comment = event.GetTypeComment(classes);
    // The type comment may end in a colon, which would look wrong inside the parentheses:
    // "Programs:" becomes "Programs". The trim then removes what stood before the colon at the
    // end.
    if (!comment.empty() && comment.back() == ':') {
        comment.pop_back();
        comment = TrimControls(comment);
    }
    // An added event with caption "Editor" and comment "Programs" reads "[+] Added: Editor
    // (Programs)" with English messages.
    return EventPrefix(event.EventType) + ": " + event.GetCaption() + " (" + comment + ")";
}

THistoryMail ComposeHistoryMail(const TInvEvents& group, std::string_view hostName,
                                const std::vector<std::string>& recipients,
                                TDeviceClassTable& classes) {
    std::vector<std::string> lines;
    // Three more than the events, for the heading and the empty lines around it.
    lines.reserve(group.Count() + 3);
    lines.emplace_back();
    lines.push_back("===================== " + std::string(hostName) + " =====================");
    lines.emplace_back();
    for (const auto& event : group)
        lines.push_back(HistoryMailLine(*event, classes));

    THistoryMail mail;
    mail.Subject = HistoryMessage("InvSubject", hostName);
    // Each recipient gets a separate copy of the lines; without recipients the mail has only its
    // subject.
    for (const std::string& address : recipients)
        mail.Recipients.push_back({address, lines});
    return mail;
}

} // namespace quillery
