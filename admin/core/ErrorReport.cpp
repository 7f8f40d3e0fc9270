/*
 * Builds the one-line report of an unhandled error, shows it and prepares the mail that sends it.
 * HandleException gathers the Windows version and the trail labels, composes the text and passes
 * it to ShowErrorReport, which lets one report at a time reach the window. The mail address is
 * built separately from a finished report.
 */
#include "admin/core/ErrorReport.h"

#include "util/StringUtils.h"

#include <algorithm>

namespace quillery {

std::string ComposeErrorReport(std::string_view message, const TWindowsVersion& system,
                               const std::vector<std::string>& labels) {
    std::string report;
    // The limit applies before carriage returns are dropped, so a message with many of them yields
    // less text than the limit.
    for (const char c : message.substr(0, ErrorMessageLength)) {
        if (c == '\n')
            report += ' ';
        else if (c != '\r')
            report += c;
    }
    report += ". System: " + system.ProductName + " " + system.Version + " " + system.ServicePack;
    report += ". Stack: ";
    for (auto label = labels.rbegin(); label != labels.rend(); ++label)
        report += *label + "; ";
    return report;
}

std::string_view SupportAddress() {
    return QUILLERY_SUPPORT_ADDRESS;
}

namespace {

// The length of the UTF-8 sequence that begins with the byte; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
    // Bytes from 0xF8 up fail this test and reach the next one, which gives them length 1.
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::string ErrorReportMailAddress(std::string_view supportAddress, std::string_view report) {
    const std::string quote = PercentEncode("\"");
    std::string address = "MailTo:";
    address += supportAddress;
    address += "?subject=" + PercentEncode("\"" + std::string(ErrorReportSubject) + "\"");
    address += "&body=" + quote;
    for (std::size_t at = 0; at < report.size();) {
        // A sequence broken off at the end of the report is taken as far as it goes, never past
        // the end.
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(report[at])), report.size() - at);
        const std::string character = PercentEncode(report.substr(at, length));
        // Room for the closing quote is counted at every step, so appending it after the loop
        // cannot pass the limit.
        if (address.size() + character.size() + quote.size() > MailAddressLimit)
            break;
        address += character;
        at += length;
    }
    return address + quote;
}

void TStreamErrorReportWindow::Show(const std::string& report) {
    Log << "Quillery: error report: " << report << std::endl;
}

void TErrorReporter::HandleException(std::string_view message) {
    ShowErrorReport(ComposeErrorReport(message, GetWindowsVersion(System), Trail.Labels()));
}

void TErrorReporter::ShowErrorReport(const std::string& report) {
    if (Showing)
        return;
    Showing = true;
    // The destructor clears the flag even when Show throws; otherwise every later report would be
    // dropped.
    struct TShown {
        bool& Flag;
        ~TShown() { Flag = false; }
    } shown{Showing};
    Window.Show(report);
}

} // namespace quillery
