// An ordered list of property editors. It serves as the editor list for computers or for users,
// and as a journal: a named list of editors whose records carry one value per editor.
#pragma once

#include "database/properties/ICPEditor.h"
#include "database/store/MyIniFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillery {

class TICPEditors {
public:
    // A fresh identifier, the message "Name" as name, icon 27, opened.
    TICPEditors();
    TICPEditors(const TICPEditors&) = delete;
    TICPEditors& operator=(const TICPEditors&) = delete;

    std::int32_t ID;
    std::string Name;
    // Image index in the main window's image list.
    std::int32_t Icon = 27;
    // The journal's node is shown expanded.
    bool Opened = true;

    std::size_t Count() const { return Editors.size(); }
    TICPEditor& Get(std::size_t index) { return *Editors.at(index); }
    const TICPEditor& Get(std::size_t index) const { return *Editors.at(index); }
    TICPEditor& Add(std::unique_ptr<TICPEditor> editor);
    // Index of this very editor, or -1.
    int IndexOf(const TICPEditor* editor) const;
    void Clear() { Editors.clear(); }
    // Deep copies keeping every identifier.
    void Assign(const TICPEditors& other);
    std::unique_ptr<TICPEditors> NewCopy() const;
    // The first editor with the identifier, or none.
    TICPEditor* FindByID(std::int32_t id) const;

    // As journal k: section "ICPJournal" k with "ID", "Name", "Icon" and "Opened", the editors
    // in the sections "ICPJournalItem" k "_" i.
    void Save(TMyIniFile& store, std::size_t k) const;
    // Reads journal k, replacing the editors. Icons of older versions are mapped to the
    // current image list.
    void Load(TMyIniFile& store, std::size_t k);

    auto begin() const { return Editors.begin(); }
    auto end() const { return Editors.end(); }

private:
    std::vector<std::unique_ptr<TICPEditor>> Editors;
};

// The section of journal k.
std::string JournalSection(std::size_t k);

} // namespace quillery
