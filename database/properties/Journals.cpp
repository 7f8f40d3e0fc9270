/*
 * Adds journals and finds them by identifier. The list owns them, so returned references stay
 * valid while it grows, until Clear.
 */
#include "database/properties/Journals.h"

namespace quillery {

TICPEditors& TJournals::Add(std::unique_ptr<TICPEditors> journal) {
    Items.push_back(std::move(journal));
    return *Items.back();
}

TICPEditors* TJournals::FindByID(std::int32_t id) const {
    for (const auto& journal : Items)
        if (journal->ID == id)
            return journal.get();
    return nullptr;
}

} // namespace quillery
