/*
 * Writes a window's texts as language file lines and puts stored texts back into its description.
 * Both directions go through Slots, which turns an element into a list of its translatable
 * properties with flags for what is written and what is applied. FillFromForm reads the texts
 * through the slots, while Process assigns through them, so a rule added in Slots holds for both.
 */
#include "localization/WindowTexts.h"

#include "localization/LanguageLines.h"
#include "localization/StrHolder.h"
#include "localization/WindowKeys.h"
#include "util/UserInteraction.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>

namespace quillery {

namespace {

// One translatable property of an element: its text, whether FillFromForm writes it and
// Process applies it, and the message that replaces it whatever its key holds.
template <typename Text> struct TSlot {
    std::string Property;
    // Points into the element, so a slot is usable only while the element lives and its Items are
    // not resized.
    Text* Value = nullptr;
    bool Written = true;
    bool Applied = true;
    bool IsFilter = false;
    // A message key, looked up in place of the element's own key; empty for ordinary properties.
    std::string_view Message;
};

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Buttons whose caption is always the program's own message.
std::string_view ButtonMessage(std::string_view name) {
    // The result is a message key and not the caption itself, so these buttons follow the loaded
    // language without a line of their own in each window's section.
    if (name == "btHelp")
        return "Help";
    if (name == "btOK")
        return "OK";
    if (name == "btCancel")
        return "Cancel";
    return {};
}

// Labels that show what the program fills in at run time; lbStatus shows the program's state.
bool LabelWritten(std::string_view name, std::string_view caption) {
    // A caption equal to the component's name counts as not set, so there is nothing to translate.
    return caption != name &&
           !IsOneOf(name, {"lbPsExec1", "lbPsExec2", "lbPsExec3", "lbNotTranslate", "lbStatus"});
}

bool LabelApplied(std::string_view name) {
    return !IsOneOf(name, {"lbTime", "lbFilePath", "lbSharePath", "lbShareName", "lbOS", "lbUser",
                           "lbIPAddress", "lbConnectedTime", "lbComputer", "lbPsExec1", "lbPsExec2",
                           "lbPsExec3", "lbNotTranslate", "lbStatus"});
}

// The element's translatable properties by its kind; Element is TWindowElement, const or not.
template <typename Element> auto Slots(Element& element) {
    using Text = std::conditional_t<std::is_const_v<Element>, const std::string, std::string>;
    std::vector<TSlot<Text>> slots;
    // Without a name no key can be built.
    if (element.Name.empty() || element.NotTranslated)
        return slots;
    // The returned reference holds only until the next add, which may move the slots; flags have
    // to be set before that.
    const auto add = [&slots](std::string property, Text& value) -> TSlot<Text>& {
        TSlot<Text>& slot = slots.emplace_back();
        slot.Property = std::move(property);
        slot.Value = &value;
        return slot;
    };
    const auto addItems = [&add, &element](bool written) {
        // The number is the item's position, so skipping an empty text does not renumber the rest:
        // "A", "" and "C" are written as Item0 and Item2.
        for (std::size_t i = 0; i < element.Items.size(); ++i)
            add(ItemProperty(i), element.Items[i]).Written = written;
    };
    const std::string_view name = element.Name;
    switch (element.Kind) {
    case TElementKind::MenuItem:
        // A "-" entry is a separator line and gets no slots at all; other menu items go on to
        // Caption and Hint.
        if (element.Caption == "-")
            break;
        [[fallthrough]];
    case TElementKind::Action:
    case TElementKind::SpeedButton:
    case TElementKind::CheckBox:
    case TElementKind::RadioButton:
        add("Caption", element.Caption);
        add("Hint", element.Hint);
        break;
    case TElementKind::PushButton: {
        TSlot<Text>& caption = add("Caption", element.Caption);
        caption.Message = ButtonMessage(name);
        // Not written when a message supplies the caption, when it is empty or when it starts with
        // "%". Applied stays true, so a key present in the file still replaces such a caption.
        caption.Written =
            caption.Message.empty() && !element.Caption.empty() && element.Caption.front() != '%';
        add("Hint", element.Hint);
        break;
    }
    case TElementKind::FontButton: {
        TSlot<Text>& caption = add("Caption", element.Caption);
        // The caption comes from the message "Font", so a line in the window's section would have
        // no effect.
        caption.Written = false;
        caption.Message = "Font";
        break;
    }
    case TElementKind::ToolButton:
        add("Hint", element.Hint);
        break;
    case TElementKind::TabSheet:
    case TElementKind::GroupBox:
        add("Caption", element.Caption);
        break;
    case TElementKind::Label:
        add("Caption", element.Caption);
        add("Hint", element.Hint);
        // Caption and Hint share one decision, taken from the name and the caption: a label whose
        // caption is not written does not get its hint written either.
        for (TSlot<Text>& slot : slots) {
            slot.Written = LabelWritten(name, element.Caption);
            slot.Applied = LabelApplied(name);
        }
        break;
    case TElementKind::RadioGroup:
        add("Caption", element.Caption);
        addItems(true);
        break;
    case TElementKind::TabControl:
        // The tabs of TabControlMaps are not written, but a text stored under their keys is still
        // applied.
        addItems(name != "TabControlMaps");
        break;
    case TElementKind::FileDialog:
    case TElementKind::FileNameEdit:
        // Marked as a filter because loading turned its "|" separators into CR LF, which Process
        // has to undo.
        add("Filter", element.Filter).IsFilter = true;
        slots.back().Written = !IsOneOf(name, {"edBackGroundFileName", "edCollectExe"});
        break;
    case TElementKind::CheckList:
        addItems(true);
        break;
    case TElementKind::ComboBox:
    case TElementKind::MultiLineEdit:
        // These two get no slots, so their hint is neither written nor replaced, just like their
        // items.
        if (IsOneOf(name, {"edEncoding", "edCommands"}))
            break;
        add("Hint", element.Hint);
        addItems(true);
        break;
    case TElementKind::ListBox:
        add("Hint", element.Hint);
        break;
    case TElementKind::Skipped:
    case TElementKind::Unknown:
        break;
    }
    return slots;
}

std::string SlotKey(const TWindowDescription& window, const TWindowElement& element,
                    std::string_view property) {
    // The key leaves out the window name, so a single line such as "actHelp.Caption" serves the
    // help action of every window.
    if (element.Kind == TElementKind::Action && element.Category == "Help")
        return SharedActionKey(element.Name, property);
    return ElementKey(window.Name, element.Name, property);
}

} // namespace

// Gives the value for an action's Category; "Help" is what makes SlotKey choose the shared key.
std::string ActionCategory(std::string_view actionName) {
    return IsOneOf(actionName, {"actHelp", "actFAQ", "actWhatsNew"}) ? "Help" : "";
}

// The flag selects between two kinds of section: false writes the window's caption and leaves out
// the shared help actions, true writes those actions and leaves out the caption. Writing them for
// one window is enough, as their keys are the same everywhere.
void FillFromForm(std::vector<std::string>& lines, const TWindowDescription& window,
                  bool includeHelpActions) {
    lines.push_back("# " + WindowKeyName(window.Name));
    // Merged like every other text: a line break in it would end the line early.
    if (!includeHelpActions)
        lines.push_back(
            KeyLine(WindowCaptionKey(window.Name), WindowKeyWidth, Merge(window.Caption)));
    for (const TWindowElement& element : window.Elements) {
        // An unknown kind has no slots, so its texts would be missing from the file unnoticed; the
        // box names the element and its class.
        if (element.Kind == TElementKind::Unknown && !element.Name.empty() &&
            !element.NotTranslated)
            UserInteraction().ShowInfoBox(WindowKeyName(window.Name) + "." + element.Name + " (" +
                                          element.ClassName + ")");
        if (element.Kind == TElementKind::Action && element.Category == "Help" &&
            !includeHelpActions)
            continue;
        for (const auto& slot : Slots(element))
            if (slot.Written && !slot.Value->empty())
                lines.push_back(KeyLine(SlotKey(window, element, slot.Property), WindowKeyWidth,
                                        Merge(*slot.Value)));
    }
    lines.emplace_back();
}

// Changes the description in place and keeps the window's own text wherever the store has none.
// Texts come in the store's current language, so the language file has to be loaded beforehand.
void Process(TWindowDescription& window, const TStrHolder& texts) {
    // GetItem gives an empty text for an unknown key, so empty means that the caption stays.
    if (std::string caption = texts.GetItem(WindowCaptionKey(window.Name)); !caption.empty())
        window.Caption = std::move(caption);
    for (TWindowElement& element : window.Elements) {
        for (const auto& slot : Slots(element)) {
            if (!slot.Applied)
                continue;
            // A message takes precedence over the element's key: for "btOK" the message "OK" is
            // looked up, and a "Caption" line for that button is ignored.
            const std::string* text = slot.Message.empty()
                                          ? texts.Find(SlotKey(window, element, slot.Property))
                                          : texts.Find(slot.Message);
            if (text)
                *slot.Value = slot.IsFilter ? FilterText(*text) : *text;
        }
    }
}

} // namespace quillery
