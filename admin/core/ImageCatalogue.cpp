/*
 * Holds a fixed table that maps an image index to its meaning, theme icon and fallback picture. A
 * row's position is its index, with nothing in the row to confirm it, so the table must stay in
 * step with TImageIndex: the first row is imgProcessor, 0, and the last is imgReequipment, 66.
 * Inserting, removing or reordering rows in the middle would change the picture of each index
 * after that point. New images belong at the end, together with a new enumerator and a larger
 * ImageCount.
 */
#include "admin/core/ImageCatalogue.h"

namespace quillery {

namespace {

// clang-format off
constexpr std::array<TImageEntry, ImageCount> Entries = {{
    {"processor", "cpu", "processor.svg"},
    {"memory, RAM drive", "media-flash", "memory.svg"},
    {"monitor", "video-display", "monitor.svg"},
    {"display, IEEE 1394 and serial adapters", "preferences-desktop-display", "card.svg"},
    {"floppy disk, removable drive", "media-floppy", "floppy.svg"},
    {"DVD/CD-ROM drive", "drive-optical", "optical.svg"},
    {"disk drive, fixed drive, disk space", "drive-harddisk", "harddisk.svg"},
    {"tape drive", "media-tape", "tape.svg"},
    {"network adapter", "network-wired", "network-card.svg"},
    {"modem", "modem", "modem.svg"},
    {"sound card, media controllers", "audio-card", "sound.svg"},
    {"SCSI and RAID controllers", "drive-multidisk", "multidisk.svg"},
    {"PCMCIA and flash memory", "media-removable", "flash.svg"},
    {"smart card reader", "auth-smartcard", "smartcard.svg"},
    {"infrared device", "network-wireless", "infrared.svg"},
    {"battery", "battery", "battery.svg"},
    {"human interface device", "input-gaming", "gamepad.svg"},
    {"medium changer", "media-eject", "multidisk.svg"},
    {"imaging device", "camera-photo", "camera.svg"},
    {"local printer", "printer", "printer.svg"},
    {"network drive", "folder-remote", "network-drive.svg"},
    {"user", "avatar-default", "user.svg"},
    {"operating system", "preferences-system-windows", "windows.svg"},
    {"IP addresses", "network-workgroup", "ip.svg"},
    {"MAC addresses", "network-transmit-receive", "mac.svg"},
    {"software", "system-software-install", "software.svg"},
    {"history group", "document-open-recent", "history.svg"},
    {"keyboard, journal", "input-keyboard", "keyboard.svg"},
    {"mouse", "input-mouse", "mouse.svg"},
    {"network printer", "printer-network", "network-printer.svg"},
    {"BIOS", "application-x-firmware", "firmware.svg"},
    {"refresh", "view-refresh", "refresh.svg"},
    {"computer, hardware, upgrade journal", "computer", "computer.svg"},
    {"multifunction adapter", "preferences-desktop-peripherals", "card.svg"},
    {"substituted drive", "folder", "subst.svg"},
    {"import", "document-open", "import.svg"},
    {"text file export", "text-x-generic", "text.svg"},
    {"tab-separated files export", "x-office-spreadsheet", "table.svg"},
    {"SQL file export", "text-x-script", "script.svg"},
    {"database export", "server-database", "database.svg"},
    {"additional properties", "document-properties", "properties.svg"},
    {"web site export", "web-browser", "web.svg"},
    {"scheduler", "x-office-calendar", "calendar.svg"},
    {"configure", "preferences-system", "configure.svg"},
    {"collection options", "folder-download", "collection.svg"},
    {"departments", "system-users", "departments.svg"},
    {"undesirable software", "dialog-warning", "warning.svg"},
    {"history filters", "view-filter", "filter.svg"},
    {"computer report options", "document-page-setup", "page-setup.svg"},
    {"exit", "application-exit", "exit.svg"},
    {"undo", "edit-undo", "undo.svg"},
    {"edit mode", "document-edit", "edit.svg"},
    {"add computer", "list-add", "add.svg"},
    {"unite two computers", "insert-link", "unite.svg"},
    {"delete", "edit-delete", "delete.svg"},
    {"find, search again", "edit-find", "find.svg"},
    {"frequently asked questions", "help-faq", "faq.svg"},
    {"collection control", "emblem-default", "check.svg"},
    {"copy", "edit-copy", "copy.svg"},
    {"help", "help-browser", "help.svg"},
    {"miscellaneous", "preferences-other", "misc.svg"},
    {"general", "dialog-information", "info.svg"},
    {"journals", "accessories-dictionary", "journal.svg"},
    {"word-processor template", "x-office-document", "document.svg"},
    {"web page template", "text-html", "web.svg"},
    {"repair journal, configure a list", "applications-engineering", "repair.svg"},
    {"re-equipment journal", "package-x-generic", "package.svg"},
}};
// clang-format on

} // namespace

// Gives a pointer into the constant table, so callers own nothing and may keep it for the whole
// run. The texts are views of string literals and live just as long. Callers have to test for null
// when the index comes from stored data.
const TImageEntry* ImageEntry(int index) {
    // The test runs on the signed value, before the cast below: -1 would otherwise turn into a
    // huge position. With 67 entries, 66 is the last index accepted and 67 gives null.
    if (index < 0 || index >= ImageCount)
        return nullptr;
    return &Entries[static_cast<std::size_t>(index)];
}

// Returns the table itself by reference, without a copy, so a loop's counter is also the image
// index. The array's size is part of its type: too many rows fail to compile, but too few are
// accepted and leave entries with empty texts at the end.
const std::array<TImageEntry, ImageCount>& ImageEntries() {
    return Entries;
}

} // namespace quillery
