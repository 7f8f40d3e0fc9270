// The keys under which the texts of windows are stored, shared by translating a window and by
// writing its section of a language file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillery {

// Keys of window sections are padded to this width in a language file.
inline constexpr std::size_t WindowKeyWidth = 50;

// The component name cut before its first "_": a second instance of a window ("Form_1") is
// translated with the keys of the first.
std::string WindowKeyName(std::string_view componentName);
// The window's own caption: window key name + ".Caption".
std::string WindowCaptionKey(std::string_view componentName);
// Window key name, ".", element name, "." and property ("Caption", "Hint", "Filter", "Item3").
std::string ElementKey(std::string_view componentName, std::string_view elementName,
                       std::string_view property);
// Actions of the "Help" category are shared by all windows: element name, "." and property.
std::string SharedActionKey(std::string_view actionName, std::string_view property);
// The property of line n of an item list: "Item" followed by n.
std::string ItemProperty(std::size_t line);

} // namespace quillery
