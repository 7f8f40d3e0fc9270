// The journals: an ordered list of editor lists, each a journal whose records a computer keeps
// with one value per editor.
#pragma once

#include "database/properties/ICPEditors.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quillery {

class TJournals {
public:
    std::size_t Count() const { return Items.size(); }
    TICPEditors& Get(std::size_t index) { return *Items.at(index); }
    const TICPEditors& Get(std::size_t index) const { return *Items.at(index); }
    TICPEditors& Add(std::unique_ptr<TICPEditors> journal);
    void Clear() { Items.clear(); }
    // The first journal with the identifier, or none.
    TICPEditors* FindByID(std::int32_t id) const;

    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }

private:
    std::vector<std::unique_ptr<TICPEditors>> Items;
};

} // namespace quillery
