#include "admin/core/ErrorReport.h"

namespace quillery {

std::string ComposeErrorReport(std::string_view message, const TWindowsVersion& system,
                               const std::vector<std::string>& labels) {
    std::string report;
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

std::string ErrorReportMailAddress(std::string_view supportAddress, std::string_view report) {
    std::string address = "MailTo:";
    address += supportAddress;
    address += "?subject=\"";
    address += ErrorReportSubject;
    address += "\"&body=\"";
    address += report;
    address += '"';
    return address;
}

void TErrorReporter::HandleException(std::string_view message) {
    ShowErrorReport(ComposeErrorReport(message, GetWindowsVersion(System), Trail.Labels()));
}

void TErrorReporter::ShowErrorReport(const std::string& report) {
    if (Showing)
        return;
    Showing = true;
    struct TShown {
        bool& Flag;
        ~TShown() { Flag = false; }
    } shown{Showing};
    Window.Show(report);
}

} // namespace quillery
