#include "reports/templates/TemplateFields.h"

#include "reports/templates/HtmlQuote.h"
#include "reports/templates/TemplateTokens.h"

namespace quillery {

namespace {

std::string Token(const TTemplateField& field) {
    return "%" + field.Name + "%";
}

std::string BlockMarker(const TTemplateField& field, const char* end) {
    return "<!--" + field.Name + (field.IsPropertyField ? " " : "_") + end + "-->";
}

// Removes the first block of an empty field while its token is in the text. The markers are
// looked for in the whole text: a block need not hold the token to go.
void RemoveEmptyBlocks(std::string& text, const TTemplateField& field) {
    const std::string token = Token(field);
    const std::string begin = BlockMarker(field, "BEGIN");
    const std::string end = BlockMarker(field, "END");
    while (text.find(token) != std::string::npos) {
        const std::size_t first = text.find(begin);
        const std::size_t last = text.find(end);
        if (first == std::string::npos || last == std::string::npos || last < first)
            return;
        text.erase(first, last + end.size() - first);
    }
}

} // namespace

void FillTemplateFields(std::string& text, const std::vector<TTemplateField>& fields) {
    TTokenValues values;
    values.reserve(fields.size());
    for (const TTemplateField& field : fields) {
        if (field.Value.empty())
            RemoveEmptyBlocks(text, field);
        values.emplace_back(field.Name,
                            field.IsPropertyField ? field.Value : HtmlQuote(field.Value));
    }
    text = FillTokens(text, values);
}

void FillTemplateField(std::string& text, const std::string& name, const std::string& value,
                       bool isPropertyField) {
    FillTemplateFields(text, {{name, value, isPropertyField}});
}

} // namespace quillery
