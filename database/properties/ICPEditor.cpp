/*
 * Copies property definitions and moves them to and from sections of the configuration store. The
 * type decides which one extra setting is written and read, so Save and Load must switch over the
 * same types and keys.
 */
#include "database/properties/ICPEditor.h"

#include "database/properties/ICPIdentifiers.h"
#include "database/properties/ICPMessages.h"

#include <vector>

namespace quillery {

// Every construction uses up an identifier, even when Assign or Load replaces it at once. Copying
// editor 5 while the counter stands at 9 moves the counter to 10, and the copy still has
// identifier 5.
TICPEditor::TICPEditor() : ID(NextID()), Caption(NameMessage()) {}

void TICPEditor::Assign(const TICPEditor& other) {
    ID = other.ID;
    Caption = other.Caption;
    Type = other.Type;
    List.Assign(other.List);
    Height = other.Height;
    Precision = other.Precision;
    Filter = other.Filter;
}

std::unique_ptr<TICPEditor> TICPEditor::NewCopy() const {
    auto copy = std::make_unique<TICPEditor>();
    copy->Assign(*this);
    return copy;
}

// The prefix "ICPJournalItem2_" with index 0 gives the section "ICPJournalItem2_0".
void TICPEditor::Save(TMyIniFile& store, std::string_view prefix, std::size_t index) const {
    store.NewSection(std::string(prefix) + std::to_string(index));
    store.WriteInteger("ID", ID);
    store.WriteString("Caption", Caption);
    store.WriteInteger("Type", Type);
    switch (Type) {
    case ICPType::StringWithList:
        store.WriteStrings("List", List.ToStringList());
        break;
    case ICPType::Text:
        store.WriteInteger("Height", Height);
        break;
    case ICPType::RealNumber:
        store.WriteInteger("Precision", Precision);
        break;
    case ICPType::File:
        store.WriteText("Filter", Filter);
        break;
    default:
        break;
    }
}

void TICPEditor::Load(TMyIniFile& store) {
    ID = store.ReadInteger("ID", ID);
    // Without this, NextID could later give the same number to a new definition.
    RaiseNextID(ID);
    Caption = store.ReadString("Caption", Caption);
    // Read before the switch, which needs it to pick the setting. A number outside the known types
    // is kept and has no setting.
    Type = store.ReadInteger("Type", ICPType::String);
    switch (Type) {
    case ICPType::StringWithList: {
        std::vector<std::string> lines;
        store.ReadStrings("List", lines);
        List.FromStringList(lines);
        break;
    }
    case ICPType::Text:
        Height = store.ReadInteger("Height", Height);
        break;
    case ICPType::RealNumber:
        Precision = store.ReadInteger("Precision", Precision);
        break;
    case ICPType::File:
        Filter = store.ReadText("Filter", Filter);
        break;
    default:
        break;
    }
}

} // namespace quillery
