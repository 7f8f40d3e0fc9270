/*
 * Holds property values, and lists of such values, in insertion order. Adding takes ownership and
 * returns a reference to the stored object.
 */
#include "database/ICPValues.h"

namespace quillery {

// Replaces an existing slot and destroys its former value, so pointers to that value become
// invalid; the index must already exist.
void TICPValues::Put(std::size_t index, std::unique_ptr<TICPValue> value) {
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

TICPValues& TICPListOfValues::Add(std::unique_ptr<TICPValues> values) {
    Lists.push_back(std::move(values));
    return *Lists.back();
}

// Compares addresses, not contents: an equal copy gives -1.
int TICPListOfValues::IndexOf(const TICPValues* values) const {
    for (std::size_t i = 0; i < Lists.size(); ++i)
        if (Lists[i].get() == values)
            return static_cast<int>(i);
    return -1;
}

} // namespace quillery
