/*
 * Gives the report code two callbacks that take the path of a finished file. The option is read
 * inside the callback, at each call, so a changed setting applies to the next report without
 * installing again.
 */
#include "admin/gui/ReportOpeners.h"

#include "admin/gui/OpenDocument.h"
#include "admin/gui/QtText.h"
#include "options/InventoryOptions.h"
#include "reports/html/ReportFile.h"
#include "reports/odf/ComputerForm.h"
#include "util/UserInteraction.h"

#include <QProcess>

namespace quillery {

bool StartWordProcessor(const std::string& path) {
    QProcess process;
    process.setProgram(QString::fromLatin1(WordProcessorProgram));
    // The path is an argument of its own, so spaces in it need no quoting.
    process.setArguments({QStringLiteral("--writer"), ToQString(path)});
    if (process.startDetached())
        return true;
    UserInteraction().ShowErrorBox(FromQString(process.errorString()) + "\r\n\"" +
                                   WordProcessorProgram + "\"");
    return false;
}

void InstallReportOpeners() {
    SetReportOpener([](const std::string& path) {
        if (InventoryOptions().Config.OpenInWord)
            StartWordProcessor(path);
        else
            OpenDocument(path, true, TDocumentSource::Program);
    });
    SetFormOpener([](const std::string& path) { StartWordProcessor(path); });
}

} // namespace quillery
