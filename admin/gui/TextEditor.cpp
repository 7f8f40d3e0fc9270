#include "admin/gui/TextEditor.h"

#include "admin/gui/OpenDocument.h"
#include "reports/templates/TemplateFile.h"
#include "util/Trace.h"

namespace quillery {

bool EditTemplateFile(const std::string& templateName) {
    Trace("TE.EditTemplateFile");
    // The file is the program's own: nothing in it is expanded, and the policy still refuses
    // anything but an existing regular file.
    return OpenDocument(TemplatePath(templateName), true, TDocumentSource::Program);
}

} // namespace quillery
