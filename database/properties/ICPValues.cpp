/*
 * Decodes values by their editor's type and matches lists of values with lists of editors.
 * GetAsLine and FillList build on GetAsStr, which depends on the Editor pointer that Synchronize
 * derives from EditorID. The lists own their elements through unique_ptr, so a reference returned
 * by Add stays valid while the list grows.
 */
#include "database/properties/ICPValues.h"

#include "database/properties/ICPEditors.h"
#include "database/properties/ICPValueText.h"
#include "util/DateTimeText.h"

#include <algorithm>
#include <unordered_set>

namespace quillery {

std::string TICPValue::GetAsStr() const {
    if (!Editor)
        return Value;
    switch (Editor->Type) {
    case ICPType::StringWithList:
        return ListValueText(Value, Editor->List);
    case ICPType::Integer:
        return IntegerValueText(Value);
    case ICPType::RealNumber:
        return RealValueText(Value, Editor->Precision);
    case ICPType::Date:
        return DateValueText(Value, NowDateTime());
    default:
        return Value;
    }
}

std::string TICPValue::GetAsLine() const {
    std::string line;
    // "a\r\nb" becomes "a b", while a CR on its own vanishes without a blank.
    for (const char c : GetAsStr())
        if (c != '\r')
            line += c == '\n' ? ' ' : c;
    return line;
}

void TICPValue::FillList(std::vector<std::string>& lines) const {
    lines = TextLines(GetAsStr());
}

void TICPValues::Put(std::size_t index, std::unique_ptr<TICPValue> value) {
    // Frees the value that was there; an index outside the list throws.
    Values.at(index) = std::move(value);
}

TICPValue& TICPValues::Add(std::unique_ptr<TICPValue> value) {
    Values.push_back(std::move(value));
    return *Values.back();
}

TICPValue* TICPValues::FindByEditorID(std::int32_t editorID) {
    for (const auto& value : Values)
        if (value->EditorID == editorID)
            return value.get();
    return nullptr;
}

void TICPValues::Synchronize(TICPEditors& editors) {
    // Goes backwards so that erasing does not skip a value. Each survivor gets its pointer
    // renewed, which the steps below compare.
    for (std::size_t i = Values.size(); i-- > 0;) {
        if (TICPEditor* editor = editors.FindByID(Values[i]->EditorID))
            Values[i]->Editor = editor;
        else
            Values.erase(Values.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Duplicates come only from a damaged data file; the first one is what FindByEditorID has
    // been showing and editing, so it stays.
    std::unordered_set<std::int32_t> seen;
    std::erase_if(Values,
                  [&seen](const auto& value) { return !seen.insert(value->EditorID).second; });
    for (std::size_t i = 0; i < editors.Count(); ++i) {
        TICPEditor& editor = editors.Get(i);
        // Compares editor addresses, so it relies on the first loop having renewed them.
        const bool present =
            std::any_of(Values.begin(), Values.end(),
                        [&editor](const auto& value) { return value->Editor == &editor; });
        if (present)
            continue;
        // The new value has no Owner yet; TInventoryData::SynchronizeICP sets it afterwards.
        auto value = std::make_unique<TICPValue>();
        value->Editor = &editor;
        value->EditorID = editor.ID;
        Values.push_back(std::move(value));
    }
    // By now each value has an editor from this list. With editors 7, 4 and values for 4, 7, the
    // values end as 7, 4.
    std::stable_sort(Values.begin(), Values.end(), [&editors](const auto& a, const auto& b) {
        return editors.IndexOf(a->Editor) < editors.IndexOf(b->Editor);
    });
}

TICPValues& TICPListOfValues::Add(std::unique_ptr<TICPValues> values) {
    Lists.push_back(std::move(values));
    return *Lists.back();
}

void TICPListOfValues::Delete(std::size_t index) {
    // An index past the end is ignored, whereas Get throws.
    if (index < Lists.size())
        Lists.erase(Lists.begin() + static_cast<std::ptrdiff_t>(index));
}

int TICPListOfValues::IndexOf(const TICPValues* values) const {
    for (std::size_t i = 0; i < Lists.size(); ++i)
        if (Lists[i].get() == values)
            return static_cast<int>(i);
    return -1;
}

} // namespace quillery
