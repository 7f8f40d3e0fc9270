/*
 * Holds the English default texts in two constant arrays and registers them with a TStrHolder,
 * first the main array, then the added one. From then on a text is reached by its key through the
 * holder, where a loaded language file can replace it. The order of the entries has an effect: the
 * holder remembers it and writes the messages of a language file in the same order. The arrays
 * themselves stay unchanged at run time.
 */
#include "localization/MessageTable.h"

#include "localization/StrHolder.h"

#include <array>

namespace quillery {

namespace {
// Entries must survive a language file. A line is cut at its first "=", so a key may hold a blank,
// as "Hardware name" does, but no "="; a text may, as "Encoding" shows. CR LF is written as "|"
// and read back as CR LF, so after loading, the "|" in "TXTExportFilter" is a line break until
// FilterText restores it. Placeholders are filled by position: in "UnableToParse" the first
// argument is the file, the second the parameter. The array size must match the entries: one too
// many does not compile, one too few leaves an entry with an empty key.
constexpr std::array<TMessageEntry, 143> Messages = {{
    {"Help", "&Help"},
    {"OK", "OK"},
    {"Cancel", "Cancel"},
    {"ImpossibleToEditLng",
     "Impossible to edit English (United States) language because it's internal."},
    {"UpdateComplete", "Update complete. Old keys: %d, new: %d.\r\nThe new keys are added to the "
                       "end of file, old keys are deleted"},
    {"MyLanguage", "My language"},
    {"LanguageName", "Language name"},
    {"LanguageExist", "Language %s already exists. Rewrite?"},
    {"IAmHere1", "I'm here"},
    {"IAmHere2", "Click the icon to open %s"},
    {"UnableToCloseService",
     "The application is run as service.\r\nUse Windows Service Table Management to stop it."},
    {"DeleteSelectedRecord", "Delete selected record?"},
    {"UnableToOpenTemplate", "Unable to open template file: \r\n\"%s\"."},
    {"UnableToSave", "Unable to save '%s'"},
    {"UnableToParse", "Unable to parse template file:\r\n\"%s\".\r\nParameter \"%s\" not found."},
    {"WinsockError", "Error initializing Winsock"},
    {"Other", "Other"},
    {"Service", "Service"},
    {"Language", "Language"},
    {"Encoding", "<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=UTF-8\">"},
    {"NewerVersion", "The newer version %s is available.\r\nWould you like to download it?"},
    {"Font", "Font"},
    {"Total", "Total"},
    {"EMail", "E-Mail"},
    {"PleaseWait", "Please, wait ..."},
    {"Name", "Name"},
    {"SaveChanges", "Save changes?"},
    {"Address", "Address"},
    {"EmailTimeOut", "Unable to send email (timeout)"},
    {"SMTPServerErrorCode", "SMTP server error. Code:"},
    {"IncorrectSMTPAddress", "Incorrect address of SMTP server: %s"},
    {"TCPSocketError", "Unable to create TCP/IP socket for email notification"},
    {"UnableToConnectToSMTP", "Unable to connect to SMTP server: %s"},
    {"ClearAddressesList", "Clear addresses list?"},
    {"UndoChangesConfirm", "Undo changes?"},
    {"EnterUserName", "Enter user name"},
    {"ClearHistory", "Clear history of '%s'?"},
    {"Rewrite", "File \"%s\" already exist.\r\nDo you want to replace it?"},
    {"Processors", "Processors"},
    {"Memory", "Memory"},
    {"Monitor", "Monitors"},
    {"Display", "Displays adapters"},
    {"FloppyDisk", "Floppy disk drives"},
    {"CDROM", "DVD/CD-ROM drives"},
    {"DiskDrive", "Disk drives"},
    {"TapeDrive", "Tape drives"},
    {"Net", "Network adapters"},
    {"Modem", "Modems"},
    {"SoundCard", "Sound cards"},
    {"MEDIA", "Sound, video and game controllers"},
    {"SCSIAdapter", "SCSI and RAID controllers"},
    {"PCMCIA", "PCMCIA adapters"},
    {"MTD", "PCMCIA and Flash memory devices"},
    {"MultiFunction", "Multifunction adapters"},
    {"Keyboard", "Keyboards"},
    {"Mouse", "Mice and other pointing devices"},
    {"SmartCardReader", "Smart card readers"},
    {"Infrared", "Infrared devices"},
    {"Battery", "Batteries"},
    {"HIDClass", "Human Interface Devices"},
    {"MediumChanger", "Medium Changers"},
    {"Image", "Imaging devices"},
    {"LocalPrinters", "Local printers"},
    {"NetPrinters", "Network printers"},
    {"1394", "IEEE 1394 Devices"},
    {"MultiPortSerial", "Multi-port serial adapters"},
    {"SoftwareReportTotal", "Software Licenses Total"},
    {"BadSoftwareReport", "Undesirable Software"},
    {"SoftwareReportOwners", "Software Owners"},
    {"TXTExportFilter", "Text files (*.txt)|*.txt|All files (*.*)|*.*"},
    {"TXTComputer", "Computer"},
    {"TXTUserName", "User name"},
    {"TXTIPAddresses", "IP Addresses"},
    {"TXTMACAddresses", "MAC addresses"},
    {"TXTWindowsName", "Windows name"},
    {"TXTWindowsSP", "Service pack"},
    {"TXTProcessorCount", "Processor count"},
    {"TXTProcessorSpeed", "Processor speed"},
    {"TXTMemorySize", "Memory size"},
    {"TXTGenerationDate", "Collection time"},
    {"TXTHardware", "Hardware:"},
    {"TXTSoftware", "Software:"},
    {"TXTVersion", "Version"},
    {"TXTDeveloper", "Developer"},
    {"TXTHomePage", "Home page"},
    {"TXTHistory", "History"},
    {"TXTAdditional", "Additional"},
    {"TXTUsers", "Users"},
    {"TXTJournals", "Journals"},
    {"TXTCode", "Code"},
    {"TXTType", "Type"},
    {"TXTName", "Name"},
    {"TXTTime", "Time"},
    {"TXTSource", "Source"},
    {"TXTDepartment", "Department"},
    {"TXTRecord", "Record"},
    {"TXTDiskTotal", "Disk total space"},
    {"TXTDiskFree", "Disk free space"},
    {"Gb", "Gb"},
    {"InvSubject", "Inventory Notification: %s"},
    {"Compressed", "Compressed"},
    {"Department", "Department"},
    {"ClearDepartmentsList", "Clear departments list?"},
    {"BadSoftware", "Undesirable software"},
    {"ClearBadSoftwareList", "Clear the list of undesirable software?"},
    {"Hardware name", "Hardware name"},
    {"ClearHardwareList", "Clear hardware list"},
    {"HomePage", "&Home page"},
    {"ShortCut", "&Shortcut"},
    {"DeleteFromInventory", "Delete information about computer '%s' ?"},
    {"UnableToDeleteFile", "Unable to delete file\r\n%s"},
    {"ChooseFolder", "Choose folder for import"},
    {"InvIniFilesNotFound", "Inventory data files (*.ini) not found."},
    {"InvImportComplete", "Import complete successfully.\r\nInformation about the following "
                          "computers has beed updated:\r\n%s."},
    {"None", "None"},
    {"ComputerNotFound", "Computer not found"},
    {"NewComputer", "Enter new computer name"},
    {"NewSoftware", "Enter new software name"},
    {"DelSoftware", "Delete \"%s\" from the list?"},
    {"NewHardware", "Enter new hardware name"},
    {"UnableToOpenDatabase", "Unable to open database. Reason:\r\n%s"},
    {"UnableToExecuteSQLCommand", "Unable to execute the following SQL command from template "
                                  "file:\r\n\r\n%s\r\n\r\n---\r\nReason:\r\n%s"},
    {"UnableToOpenTable", "Unable to open table %s. Reason:\r\n%s"},
    {"InventoryServerInUse", "Unable to start Inventory server. Port already in use."},
    {"Collection", "Collection"},
    {"WithoutDomain", "Without Domain"},
    {"Server", "Server"},
    {"AdditionalParameters", "Additional Parameters"},
    {"ForComputers", "For Computers"},
    {"ForUsers", "For Users"},
    {"Skipped", "Definition is skipped according to filters"},
    {"ExportSuccessfully", "Export completed successfully"},
    {"Days", "days"},
    {"Added", "Added"},
    {"Removed", "Removed"},
    {"Changed", "Changed"},
    {"ListOfValues", "List of values"},
    {"SelectDirectoryForExport", "Select directory for export"},
    {"UnableToForceDirectories", "Unable to create folder\r\n%s"},
    {"UnableToCreateFile", "Unable to create file\r\n%s"},
    {"FilesExists", "Files already exist.\r\nDo you want to replace them?"},
    {"Collecting", "Collecting"},
    {"InventoryHint", "Choose \"Options\\Collection\" and make step-by-step instructions"},
}};

// Messages the table above lacks.
constexpr std::array<TMessageEntry, 10> AddedMessages{{
    // A save that failed at Exit: the user may stay and try again rather than lose the changes.
    {"CloseAnyway", "Close anyway? What could not be saved is lost."},
    // A command whose part of the program is still being built.
    {"NotAvailableYet", "This command is not available yet."},
    // The notification mail's secured connection: a server without STARTTLS where it is
    // required, a failed TLS handshake, a login refused on an unencrypted connection.
    {"SMTPNoStartTLS", "The SMTP server %s does not offer STARTTLS, and the settings require an "
                       "encrypted connection"},
    {"SMTPTLSFailed", "Unable to set up an encrypted connection to the SMTP server: %s"},
    {"SMTPPlainLogin", "The login is not sent to the SMTP server %s: the connection is not "
                       "encrypted (\"AllowPlainAuth\" in section \"EMail\" allows it)"},
    // The notification jobs: a mail dropped or not started, and a shut-down that waits for them.
    {"EmailJobDropped",
     "Notification e-mail \"%s\" dropped: too many are waiting to be sent (%d dropped so far)"},
    {"EmailJobNotStarted", "Unable to start sending the notification e-mail \"%s\""},
    {"EmailJobsStopping", "Waiting for %d notification e-mail job(s) to stop"},
    // The database connection's editor: the trial connection worked.
    {"ConnectionTested", "The connection to the database works."},
    // The database export: rows the database refused end the run as a failure.
    {"RowsNotExported", "Table %s: %d row(s) could not be exported. First reason:\r\n%s"},
}};
} // namespace

// The span refers to the constant array itself; nothing is copied. The array and the literals
// behind its views last until the program ends, so a caller may keep the span or a single key or
// text without owning it. The texts here stay English after a language file is loaded; the current
// ones come from the holder.
std::span<const TMessageEntry> MessageTable() {
    return Messages;
}

// A caller that needs all the messages has to go through both spans: "CloseAnyway", for example,
// is found here and not in the main table. The entries follow the same rules for keys, line breaks
// and placeholders, and the span can be kept just as long.
std::span<const TMessageEntry> AddedMessageTable() {
    return AddedMessages;
}

// Must run before a language file is loaded: the defaults go in first and the file's texts replace
// them, so a message the file lacks stays English. Each registration both sets the text and
// appends the key to the holder's list. A second run on the same holder would therefore put the
// English texts back over a translation and list each key twice, and Fill would write each of
// those lines twice.
void RegisterMessages(TStrHolder& holder) {
    // These keys lead the section that Fill writes, starting with "Help", "OK" and "Cancel". A key
    // repeated in the array, even in other letter case, raises no error: the later text wins and
    // the key is listed twice.
    for (const TMessageEntry& message : Messages)
        holder.RegisterMessage(message.Key, message.Text);
    // The added keys follow "InventoryHint", the last key of the main array, so a new message here
    // leaves the order of the earlier lines as it is. A key that equals one of the main array,
    // ignoring case, would silently replace its text, so a new key has to differ from those in
    // both arrays. A key longer than the rest widens the padding of every line in the section.
    for (const TMessageEntry& message : AddedMessages)
        holder.RegisterMessage(message.Key, message.Text);
}

} // namespace quillery
