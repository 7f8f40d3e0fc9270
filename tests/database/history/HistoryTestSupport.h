// Shared pieces of the history tests: a device class table as the administrator's program
// registers it, and a sender that records the mails it is given.
#pragma once

#include "database/history/InvHistory.h"
#include "engine/Inventory.h"

#include <string>
#include <vector>

namespace quillery::test {

// All 29 classes; a few with the captions, images and aliases the administrator's program uses.
inline void RegisterHistoryClasses(TDeviceClassTable& table) {
    RegisterAgentDeviceClasses(table);
    auto caption = [&table](const char* identifier, const char* text, int image) {
        TDeviceClass& entry = table.Get(identifier);
        entry.Caption = text;
        entry.ImageIndex = image;
    };
    caption("Processor", "Processors", 0);
    caption("CDROM", "DVD/CD-ROM drives", 5);
    caption("DiskDrive", "Disk drives", 6);
    caption("Net", "Network adapters", 8);
    caption("HIDClass", "Human Interface Devices", 16);
    table.Get("HIDClass").Aliases = "HID";
}

class TRecordingSender : public THistoryMailSender {
public:
    void Send(THistoryMail mail) override { Mails.push_back(std::move(mail)); }
    std::vector<THistoryMail> Mails;
};

// "type source class|old|new", one text per event, for readable comparisons.
inline std::vector<std::string> Describe(const TInvEvents& group) {
    std::vector<std::string> texts;
    for (const auto& event : group)
        texts.push_back(std::to_string(event->EventType) + " " + std::to_string(event->SourceType) +
                        " " + event->HardWareClass + "|" + event->OldValue + "|" + event->NewValue);
    return texts;
}

} // namespace quillery::test
