/*
 * Keeps an owned, ordered list of editors and stores it as one journal section plus a numbered
 * section per editor. The number of editors is not stored: Load counts upwards until a section is
 * missing, so Save's gapless numbering from 0 is part of the format.
 */
#include "database/properties/ICPEditors.h"

#include "database/properties/ICPIdentifiers.h"
#include "database/properties/ICPMessages.h"

namespace quillery {

namespace {

// The underscore keeps the two numbers apart: item 12 of journal 1 is "1_12", item 2 of journal 11
// is "11_2".
std::string JournalItemPrefix(std::size_t k) {
    return "ICPJournalItem" + std::to_string(k) + "_";
}

// Older versions numbered the journal images of an earlier image list.
std::int32_t CurrentIcon(std::int32_t icon) {
    // None of the results is itself an old number, so an icon that was mapped, saved and loaded
    // again stays the same.
    switch (icon) {
    case 17:
        return 65;
    case 33:
        return 32;
    case 35:
        return 66;
    default:
        return icon;
    }
}

} // namespace

std::string JournalSection(std::size_t k) {
    return "ICPJournal" + std::to_string(k);
}

TICPEditors::TICPEditors() : ID(NextID()), Name(NameMessage()) {}

// Editors live on the heap, so the reference survives later additions; Clear, Assign and Load
// destroy the editors and end it.
TICPEditor& TICPEditors::Add(std::unique_ptr<TICPEditor> editor) {
    Editors.push_back(std::move(editor));
    return *Editors.back();
}

// Compares addresses, not identifiers, so a copy of a listed editor gives -1.
int TICPEditors::IndexOf(const TICPEditor* editor) const {
    for (std::size_t i = 0; i < Editors.size(); ++i)
        if (Editors[i].get() == editor)
            return static_cast<int>(i);
    return -1;
}

void TICPEditors::Assign(const TICPEditors& other) {
    // Assigning a list to itself would otherwise clear the very editors about to be copied.
    if (&other == this)
        return;
    ID = other.ID;
    Name = other.Name;
    Icon = other.Icon;
    Opened = other.Opened;
    Editors.clear();
    for (const auto& editor : other.Editors)
        Editors.push_back(editor->NewCopy());
}

std::unique_ptr<TICPEditors> TICPEditors::NewCopy() const {
    auto copy = std::make_unique<TICPEditors>();
    copy->Assign(*this);
    return copy;
}

TICPEditor* TICPEditors::FindByID(std::int32_t id) const {
    for (const auto& editor : Editors)
        if (editor->ID == id)
            return editor.get();
    return nullptr;
}

void TICPEditors::Save(TMyIniFile& store, std::size_t k) const {
    store.NewSection(JournalSection(k));
    store.WriteInteger("ID", ID);
    store.WriteString("Name", Name);
    store.WriteInteger("Icon", Icon);
    store.WriteBool("Opened", Opened);
    const std::string prefix = JournalItemPrefix(k);
    for (std::size_t i = 0; i < Editors.size(); ++i)
        Editors[i]->Save(store, prefix, i);
}

void TICPEditors::Load(TMyIniFile& store, std::size_t k) {
    // Cleared before the section is looked up: a missing journal leaves an empty list, while the
    // identifier, name, icon and opened state stay as they were.
    Editors.clear();
    if (!store.SelectSection(JournalSection(k)))
        return;
    ID = store.ReadInteger("ID", ID);
    RaiseNextID(ID);
    Name = store.ReadString("Name", Name);
    // A missing icon reads as -1, not as the current field, and CurrentIcon passes -1 through.
    Icon = CurrentIcon(store.ReadInteger("Icon", -1));
    Opened = store.ReadBool("Opened", Opened);
    const std::string prefix = JournalItemPrefix(k);
    // Selecting the section is both the end test and what editor->Load relies on, as it reads the
    // current section. With sections 0, 1 and 3 present, only 0 and 1 are loaded.
    for (std::size_t i = 0; store.SelectSection(prefix + std::to_string(i)); ++i) {
        auto editor = std::make_unique<TICPEditor>();
        editor->Load(store);
        Editors.push_back(std::move(editor));
    }
}

} // namespace quillery
