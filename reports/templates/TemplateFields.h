// Field substitution of computer-report templates: a token per field, and optional blocks
// around a caption and its token that go when the field has no value.
#pragma once

#include <string>
#include <vector>

namespace quillery {

struct TTemplateField {
    // "USER", "HOST_NAME" ... for built-in fields, the property's name for property fields.
    std::string Name;
    std::string Value;
    // A property field's value is HTML already and goes in as it is; its block markers have a
    // blank before "BEGIN-->" and "END-->" ("<!--Serial number BEGIN-->"), a built-in field's
    // an underscore ("<!--USER_BEGIN-->").
    bool IsPropertyField = false;
};

// Fills the fields in their order. A field with a value replaces each of its tokens by the
// value (HTML-quoted for a built-in field); its block markers stay, as comments. A field
// without a value removes, while its token is still in the text, the first block of its name
// (from its first begin marker to the first end marker after it, when the begin comes first);
// a token left outside any such block is removed. Every token takes its value once: tokens
// that values bring in, of this field or another, are never replaced.
void FillTemplateFields(std::string& text, const std::vector<TTemplateField>& fields);

// One field alone.
void FillTemplateField(std::string& text, const std::string& name, const std::string& value,
                       bool isPropertyField);

} // namespace quillery
