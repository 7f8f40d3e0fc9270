// The one list of computer records of the administrator's program, its lookup by host name and
// its sort orders.
#pragma once

#include "database/records/InventoryData.h"
#include "database/records/PendingSaves.h"
#include "util/Result.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quillery {

// Every operation that frees or replaces records, or writes their data files past the saves
// pending elsewhere, first has those saves finished (FlushPendingSaves).
// Records are read from their data files when first needed: the list may start from the host
// names of the data files alone (IndexHostName), and a record is loaded at its first lookup.
// Only loaded records are counted, walked and saved; a record not loaded is never Modified.
// A record's host name is its identity: it must not change while the record is in the list.
class TInventoryDatas {
public:
    std::size_t Count() const { return Records.size(); }
    TInventoryData& Get(std::size_t index) { return *Records.at(index); }
    // Replaces (and frees) the record at the index.
    void Put(std::size_t index, std::unique_ptr<TInventoryData> record);
    TInventoryData& Add(std::unique_ptr<TInventoryData> record);
    // Index of this very record, or -1.
    int IndexOf(const TInventoryData* record) const;
    // Frees the record at the index; the later records move up one place.
    void Remove(std::size_t index);
    // Deletes the record's data file, then frees the record. When the file cannot be deleted
    // the record stays and the error says why; a record without a file just goes. The pending
    // saves are finished first, so that none of them brings the file back.
    Result<void> Delete(TInventoryData& record);
    // Frees every record and forgets the host names not loaded; unsaved changes are dropped.
    void Clear();
    // Saves every record with unsaved changes; true when all of them could be saved.
    bool SaveModified();
    // The data files of the records whose changes are not saved (a save failed), in list order.
    std::vector<std::string> UnsavedFileNames() const;

    // Saves of this list's records that are handed over elsewhere and finished later; the
    // holder detaches itself before it goes.
    void AttachPendingSaves(TPendingSaves& saves);
    void DetachPendingSaves(TPendingSaves& saves);
    // Has every pending save of the list's records processed, written and finished.
    void FlushPendingSaves();

    // The first record whose host name is exactly this one; else the record loaded from the
    // host's data file, which is then added; else none. A data file that cannot be taken as a
    // record is moved aside first (see LoadInventoryData).
    TInventoryData* FindByHostName(std::string_view hostName);

    // A host whose data file exists and whose record is not loaded yet; ignored when loaded.
    void IndexHostName(const std::string& hostName);
    bool IsIndexed(const std::string& hostName) const { return Unloaded.count(hostName) != 0; }
    // Hosts known by their data file only.
    std::size_t IndexedCount() const { return Unloaded.size(); }
    // A list that only reads, beside the program that writes the folder, leaves damaged data
    // files where they are.
    void SetReadOnly(bool readOnly) { ReadOnly = readOnly; }

    // Descending by host name (the locale's case-sensitive order).
    void SortByName();
    // The records in SortByName's order; the list keeps its own.
    std::vector<TInventoryData*> SortedByName() const;
    // Newest update first.
    void SortByTime();
    // Fastest processor first; records without a processor speed last.
    void SortByProcessorSpeed();

    auto begin() const { return Records.begin(); }
    auto end() const { return Records.end(); }

private:
    // Exchange sort: position j goes before position i when comesFirst(j, i).
    template <typename ComesFirst> void ExchangeSort(ComesFirst comesFirst);

    std::vector<std::unique_ptr<TInventoryData>> Records;
    // Points the host name at the first record in list order that has it, or forgets it.
    void Reindex(const std::string& hostName);

    // The record of each host name; of several with one name, the first added.
    std::unordered_map<std::string, TInventoryData*> ByName;
    // Host names of data files whose records are not loaded.
    std::unordered_set<std::string> Unloaded;
    bool ReadOnly = false;
    std::vector<TPendingSaves*> Pending;
};

// The process-wide list; it owns the records.
TInventoryDatas& InventoryDatas();

} // namespace quillery
