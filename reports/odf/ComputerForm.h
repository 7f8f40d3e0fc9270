// The computer report in the word processor: a flat ODF form of the "Templates" folder filled
// through its bookmarks, written to the private report folder and handed to the word
// processor.
#pragma once

#include "reports/html/ComputerFields.h"
#include "reports/odf/FlatOdf.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

class TInventoryData;

// The form's values from the report's fields: every field with a value but the device classes
// and the software at the bookmark of its name (a property's blanks as "_"); one hardware row
// per class with devices, captioned; the software names at "SOFTWARE". Values are plain text.
TFormFill ComputerFormFill(const std::vector<TComputerField>& fields);

// Opens a written form in the word processor; the front end installs it. Without one a form
// is only written.
using TFormOpener = std::function<void(const std::string& path)>;
void SetFormOpener(TFormOpener opener);

// Why "*.dot" templates cannot be filled on this system.
std::string WordTemplateReason();

// Reads the form and fills it from the record. A form that cannot be read, or is no flat ODF
// text document, shows "Unable to open template file" with the reason and gives none.
std::optional<std::string> ComputerFormText(const TInventoryData& record,
                                            std::string_view templatePath);

// Reads the form, fills it from the record and writes it as a new "*.fodt" of the report
// folder, opened with open. A form that cannot be read, or is no flat ODF text document,
// shows "Unable to open template file" with the reason; one that cannot be written "Unable to
// save". The written path, or none.
std::optional<std::string> GenerateComputerForm(const TInventoryData& record,
                                                std::string_view templatePath, bool open);

} // namespace quillery
