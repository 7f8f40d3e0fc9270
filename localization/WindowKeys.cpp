/*
 * Builds the dotted keys that tie a window's texts to lines of a language file; writing and
 * translating must both use them, or translations are not found.
 */
#include "localization/WindowKeys.h"

namespace quillery {

std::string WindowKeyName(std::string_view componentName) {
    // Without a "_" the search gives npos and the whole name is kept.
    return std::string(componentName.substr(0, componentName.find('_')));
}

std::string WindowCaptionKey(std::string_view componentName) {
    return WindowKeyName(componentName) + ".Caption";
}

std::string ElementKey(std::string_view componentName, std::string_view elementName,
                       std::string_view property) {
    // For "Form_1", "btOK" and "Hint" this gives "Form.btOK.Hint".
    return WindowKeyName(componentName) + "." + SharedActionKey(elementName, property);
}

std::string SharedActionKey(std::string_view actionName, std::string_view property) {
    std::string key(actionName);
    key += '.';
    key += property;
    return key;
}

std::string ItemProperty(std::size_t line) {
    return "Item" + std::to_string(line);
}

} // namespace quillery
