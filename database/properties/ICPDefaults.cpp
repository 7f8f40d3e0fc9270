/*
 * Fills the program-wide lists for computers, users and journals from literal tables. Each editor
 * and journal draws its identifier from the shared counter when it is constructed, so the order of
 * the calls decides the numbers. The editors are appended without clearing anything first, so a
 * second call would add them again.
 */
#include "database/properties/ICPDefaults.h"

#include "database/properties/ICPPropertyDefinitions.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace quillery {

namespace {

using TEditorDefault = std::pair<std::string_view, std::int32_t>;

// The returned reference stays valid while the list grows, because the list holds pointers to its
// editors.
TICPEditor& AddEditor(TICPEditors& editors, std::string_view caption, std::int32_t type) {
    auto editor = std::make_unique<TICPEditor>();
    editor->Caption = caption;
    editor->Type = type;
    return editors.Add(std::move(editor));
}

void AddEditors(TICPEditors& editors, std::initializer_list<TEditorDefault> defaults) {
    for (const auto& [caption, type] : defaults)
        AddEditor(editors, caption, type);
}

// The journal is constructed before its editors: if it gets identifier n, its first editor gets
// n+1 and its second n+2.
void AddJournal(std::string_view name, std::int32_t icon,
                std::initializer_list<TEditorDefault> defaults) {
    auto journal = std::make_unique<TICPEditors>();
    journal->Name = name;
    journal->Icon = icon;
    AddEditors(*journal, defaults);
    Journals().Add(std::move(journal));
}

} // namespace

void CreateDefaultICP() {
    // "Additional Information" is a File property here but a Text property for users, so the two
    // store different kinds of value.
    AddEditors(ComputerEditors(), {{"Acquisition Date", ICPType::Date},
                                   {"Guarantee Till", ICPType::Date},
                                   {"Serial Number", ICPType::String},
                                   {"Cost", ICPType::RealNumber},
                                   {"Additional Information", ICPType::File}});

    // Added on its own because its choices have to be filled in; a stored value holds the
    // identifier of an entry, not its title.
    TICPEditor& jobTitle = AddEditor(UserEditors(), "JobTitle", ICPType::StringWithList);
    for (const std::string_view title : {"Director", "Manager", "Commercial Manager",
                                         "Business Manager", "Administrator", "Stockman"})
        jobTitle.List.AddNew(title);
    AddEditors(UserEditors(), {{"E-Mail Addresses", ICPType::Text},
                               {"Personal Web Page", ICPType::String},
                               {"Phone", ICPType::String},
                               {"Address", ICPType::Text},
                               {"Birthday", ICPType::Date},
                               {"Additional Information", ICPType::Text},
                               {"Photo", ICPType::Picture}});

    // The icons 65, 32 and 66 are current image numbers, which CurrentIcon leaves unchanged when a
    // saved journal is loaded.
    AddJournal("Repair", 65, {{"Description", ICPType::Text}, {"Cost", ICPType::RealNumber}});
    AddJournal("Upgrade", 32, {{"Description", ICPType::Text}, {"Cost", ICPType::RealNumber}});
    AddJournal(
        "Re-equipment", 66,
        {{"Description", ICPType::Text}, {"Cause", ICPType::Text}, {"Cost", ICPType::RealNumber}});
}

} // namespace quillery
