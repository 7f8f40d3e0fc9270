/*
 * Keeps one entry per reader in order of joining, with Total as the sum of their bytes. Readers
 * ask MayRead before reading and report the amount through Take afterwards; Leave gives the bytes
 * back and wakes the others.
 */
#include "admin/server/ReadBudget.h"

#include <algorithm>
#include <vector>

namespace quillery {

std::list<TReadBudget::TReader>::iterator TReadBudget::Find(const void* reader) {
    return std::find_if(Readers.begin(), Readers.end(),
                        [reader](const TReader& r) { return r.Id == reader; });
}

void TReadBudget::Join(const void* reader, TResume resume) {
    Readers.push_back({reader, 0, std::move(resume)});
}

void TReadBudget::Leave(const void* reader) {
    const auto found = Find(reader);
    if (found == Readers.end())
        return;
    Total -= found->Bytes;
    Readers.erase(found);
    // A resumed reader may finish and leave at once, so each one is looked up again first.
    std::vector<const void*> waiting;
    for (const TReader& r : Readers)
        waiting.push_back(r.Id);
    for (const void* id : waiting) {
        const auto next = Find(id);
        // Asked anew for each reader, as those resumed before it may have used up the room.
        if (next != Readers.end() && MayRead(id))
            next->Resume();
    }
}

void TReadBudget::Take(const void* reader, std::int64_t bytes) {
    const auto found = Find(reader);
    if (found == Readers.end())
        return;
    found->Bytes += bytes;
    Total += bytes;
}

bool TReadBudget::MayRead(const void* reader) const {
    // The check precedes the read, so Total can pass Limit by what that read brings. The front
    // reader, the oldest, may read even then.
    return Total < Limit || (!Readers.empty() && Readers.front().Id == reader);
}

} // namespace quillery
