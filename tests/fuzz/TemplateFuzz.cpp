// The template engine on any text: cutting a template keeps every byte but the markers, the
// item cut of the value list gives back what it removed, and filling fields ends, bringing in
// no token of the values'.
#include "FuzzSupport.h"

#include "reports/templates/ParseTemplate.h"
#include "reports/templates/TemplateFields.h"

#include <string>

using namespace quillery;

namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));

    const Result<TParsedTemplate> parsed = CutTemplate(text, "Templates\\Report.htm");
    if (parsed) {
        const TParsedTemplate& parts = parsed.Value();
        fuzz::Check(parts.Header.size() + parts.ItemHead.size() + parts.Subitem.size() +
                            parts.ItemTail.size() + parts.Footer.size() <=
                        text.size(),
                    "the parts are cut out of the text");
        fuzz::Check(text.rfind(parts.Header, 0) == 0, "the header begins the text");
    }

    std::string cut = text;
    const Result<std::string> item = CutItemBlock(cut, ItemBeginMarker, ItemEndMarker, "List");
    fuzz::Check(item ? cut.size() + item.Value().size() + ItemBeginMarker.size() +
                               ItemEndMarker.size() ==
                           text.size()
                     : cut == text,
                "the item cut removes the item and its markers, or nothing");

    // The text's first line, without percent signs, is the value of two fields; the fields are
    // filled into the whole text, which must end with no percent sign but the text's own.
    std::string value = text.substr(0, text.find('\n'));
    std::erase(value, '%');
    std::string filled = text;
    FillTemplateFields(filled, {{"USER", "", false},
                                {"HOST_NAME", value, false},
                                {"Serial number", "", true},
                                {"DEPARTMENT", value, true}});
    fuzz::Check(Count(filled, "%") <= Count(text, "%"), "values bring in no token");
    return 0;
}
