// The values of the administrator's additional properties for one computer, its users and its
// journal records, as the data files keep them, with their display texts and their matching
// with the property editors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillery {

class TICPEditor;
class TICPEditors;
class TInventoryData;

struct TICPValue {
    // The value's property editor, set by Synchronize; not owned. Lists of editors are replaced
    // as a whole, so the values must be synchronised again before this is used.
    TICPEditor* Editor = nullptr;
    // The identifier of the value's property editor; -1 when new.
    std::int32_t EditorID = -1;
    // Encoded by the editor's type.
    std::string Value;
    // The record the value belongs to; not owned, may be none.
    TInventoryData* Owner = nullptr;

    // The value as shown, decoded by the editor's type; without an editor the value itself.
    std::string GetAsStr() const;
    // GetAsStr on one line: CRs removed, LFs replaced by blanks.
    std::string GetAsLine() const;
    // Replaces the lines by those of GetAsStr.
    void FillList(std::vector<std::string>& lines) const;
};

// The values of one computer, one user or one journal record.
class TICPValues {
public:
    // The user's or the journal record's name.
    std::string Name;
    // The journal a journal record belongs to; -1 otherwise.
    std::int32_t JournalID = -1;

    std::size_t Count() const { return Values.size(); }
    TICPValue& Get(std::size_t index) { return *Values.at(index); }
    const TICPValue& Get(std::size_t index) const { return *Values.at(index); }
    void Put(std::size_t index, std::unique_ptr<TICPValue> value);
    TICPValue& Add(std::unique_ptr<TICPValue> value);
    // The first value of that editor, or none.
    TICPValue* FindByEditorID(std::int32_t editorID);

    // Leaves exactly one value per editor, in editor order: values of unknown editors are
    // dropped, of several values of one editor the first stays, and editors without a value
    // get an empty one.
    void Synchronize(TICPEditors& editors);

    auto begin() const { return Values.begin(); }
    auto end() const { return Values.end(); }

private:
    std::vector<std::unique_ptr<TICPValue>> Values;
};

// The users of a computer, or its journal records.
class TICPListOfValues {
public:
    std::size_t Count() const { return Lists.size(); }
    TICPValues& Get(std::size_t index) { return *Lists.at(index); }
    const TICPValues& Get(std::size_t index) const { return *Lists.at(index); }
    TICPValues& Add(std::unique_ptr<TICPValues> values);
    // Frees the list at the index.
    void Delete(std::size_t index);
    // Index of this very list, or -1.
    int IndexOf(const TICPValues* values) const;

    auto begin() const { return Lists.begin(); }
    auto end() const { return Lists.end(); }

private:
    std::vector<std::unique_ptr<TICPValues>> Lists;
};

} // namespace quillery
