// The status bar's and the tool tips' texts: which hint the status bar shows, and the rich tool
// tip of an action (its caption in bold, its shortcut, its hint).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillery {

// A hint beginning with this is rich already and is left as it is.
inline constexpr char RichHintMark = '~';

// What the status bar shows for a changed hint: none to put back the current status (an empty
// hint, or a rich one), else the hint, to be shown in bold.
std::optional<std::string> StatusBarHint(std::string_view hint);
// The current status as shown: an empty one is the message InventoryHint.
std::string StatusText(std::string_view status);

// A menu caption without its accelerators: each single "&" goes, "&&" stays as one "&".
std::string RemoveAccelerators(std::string_view caption);
// The text with "&", "<", ">" and '"' written as HTML entities.
std::string EscapeHtml(std::string_view text);

// An action's rich tool tip: "<b>" caption without accelerators "</b>", " (" shortcut ")"
// when it has one, then the hint on a line of its own; every text escaped, since captions
// and hints come from language files. None for an action without caption or with a rich hint.
std::optional<std::string> ActionToolTip(std::string_view caption, std::string_view shortcut,
                                         std::string_view hint);

} // namespace quillery
