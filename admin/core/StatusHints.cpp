/*
 * Prepares hints, captions and tips as plain strings. ActionToolTip combines the helpers:
 * RemoveAccelerators must run before EscapeHtml, since the entities bring ampersands of their own
 * that would be stripped as accelerators.
 */
#include "admin/core/StatusHints.h"

#include "localization/Localization.h"

namespace quillery {

std::optional<std::string> StatusBarHint(std::string_view hint) {
    if (hint.empty() || hint.front() == RichHintMark)
        return std::nullopt;
    return std::string(hint);
}

std::string StatusText(std::string_view status) {
    return status.empty() ? MessageText("InventoryHint") : std::string(status);
}

// "&Save && E&xit" becomes "Save & Exit": the inner step of i skips the second of a pair. A single
// "&" at the very end is dropped.
std::string RemoveAccelerators(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&')
            text += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == '&')
            text += caption[++i];
    }
    return text;
}

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    // Works on the source text only, so the ampersand of an entity just written is not escaped
    // again.
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> ActionToolTip(std::string_view caption, std::string_view shortcut,
                                         std::string_view hint) {
    // A rich hint suppresses the tip even when there is a caption; an empty hint does not.
    if (caption.empty() || (!hint.empty() && hint.front() == RichHintMark))
        return std::nullopt;
    std::string tip = "<b>" + EscapeHtml(RemoveAccelerators(caption)) + "</b>";
    if (!shortcut.empty())
        tip += " (" + EscapeHtml(shortcut) + ")";
    if (!hint.empty())
        tip += "<br>" + EscapeHtml(hint);
    return tip;
}

} // namespace quillery
