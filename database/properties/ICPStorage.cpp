/*
 * Stores lists as numbered sections without a stored count, so the numbering itself marks the end
 * when loading. Program definitions load in the order computers, users, journals; defaults and
 * installation come last, when the lists are filled.
 */
#include "database/properties/ICPStorage.h"

#include "database/properties/ICPDefaults.h"
#include "database/properties/ICPPropertyDefinitions.h"

#include <string>

namespace quillery {

void SaveEditorList(TMyIniFile& store, std::string_view prefix, const TICPEditors& editors) {
    for (std::size_t i = 0; i < editors.Count(); ++i)
        editors.Get(i).Save(store, prefix, i);
}

void LoadEditorList(TMyIniFile& store, std::string_view prefix, TICPEditors& editors) {
    editors.Clear();
    // SelectSection both tests for the section and selects it for the Load that follows. With
    // sections 0, 1 and 3, two editors are loaded and 3 is ignored.
    for (std::size_t i = 0; store.SelectSection(std::string(prefix) + std::to_string(i)); ++i) {
        auto editor = std::make_unique<TICPEditor>();
        editor->Load(store);
        editors.Add(std::move(editor));
    }
}

void SaveJournals(TMyIniFile& store, const TJournals& journals) {
    for (std::size_t k = 0; k < journals.Count(); ++k)
        journals.Get(k).Save(store, k);
}

void LoadJournals(TMyIniFile& store, TJournals& journals) {
    // Destroys the old journals, so references obtained from Get or FindByID end here.
    journals.Clear();
    for (std::size_t k = 0; store.SelectSection(JournalSection(k)); ++k) {
        auto journal = std::make_unique<TICPEditors>();
        journal->Load(store, k);
        journals.Add(std::move(journal));
    }
}

void SaveICPDefinitions(TMyIniFile& store) {
    SaveEditorList(store, "ICPComputers", ComputerEditors());
    SaveEditorList(store, "ICPUsers", UserEditors());
    SaveJournals(store, Journals());
}

void LoadICPDefinitions(TMyIniFile& store) {
    LoadEditorList(store, "ICPComputers", ComputerEditors());
    LoadEditorList(store, "ICPUsers", UserEditors());
    LoadJournals(store, Journals());
    // One stored journal is enough to keep both editor lists empty.
    if (ComputerEditors().Count() == 0 && UserEditors().Count() == 0 && Journals().Count() == 0)
        CreateDefaultICP();
    InstallICPDefinitions();
}

} // namespace quillery
