/*
 * Keeps the owned records in list order, with a map from host name to record for quick lookup and
 * a set of names known only from their files. A lookup tries the map first and, on a miss, loads
 * the host's file and adds the record, which takes the name out of the set. Whatever frees or
 * replaces records flushes the pending saves first, because those still refer to the records.
 * Sorting swaps the owning pointers and not the records, so the map's pointers stay valid.
 */
#include "database/records/InventoryDatas.h"

#include "database/records/InventoryLoading.h"
#include "engine/files/HostFileName.h"
#include "engine/platform/io/File.h"

#include <algorithm>
#include <filesystem>
#include <locale>
#include <system_error>

namespace quillery {

namespace {

int CompareByLocale(const std::string& a, const std::string& b) {
    // Uses the global locale as it is at the time of each call, so a sort made after a locale
    // change can give another order.
    const auto& collate = std::use_facet<std::collate<char>>(std::locale());
    return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

bool HasSpeed(const TInventoryData& record) {
    return record.Inventory->Processor.Valid && record.Inventory->Processor.HasSpeed;
}

} // namespace

void TInventoryDatas::Put(std::size_t index, std::unique_ptr<TInventoryData> record) {
    FlushPendingSaves();
    // Copied, because the assignment below frees the record that holds this name.
    const std::string replaced = Records.at(index)->Inventory->HostName;
    Records[index] = std::move(record);
    // The old name may still point at the freed record, so it is moved to another record of that
    // name or forgotten before the new name is indexed.
    Reindex(replaced);
    Reindex(Records[index]->Inventory->HostName);
    Unloaded.erase(Records[index]->Inventory->HostName);
}

TInventoryData& TInventoryDatas::Add(std::unique_ptr<TInventoryData> record) {
    const std::string& hostName = record->Inventory->HostName;
    // emplace leaves an existing entry alone, so with duplicate names the record added first stays
    // the one that is found. The reference to the name remains good after the move below, since
    // only the pointer moves.
    ByName.emplace(hostName, record.get());
    Unloaded.erase(hostName);
    Records.push_back(std::move(record));
    return *Records.back();
}

int TInventoryDatas::IndexOf(const TInventoryData* record) const {
    for (std::size_t i = 0; i < Records.size(); ++i)
        if (Records[i].get() == record)
            return static_cast<int>(i);
    return -1;
}

void TInventoryDatas::Remove(std::size_t index) {
    FlushPendingSaves();
    // Freed on the way out.
    const std::unique_ptr<TInventoryData> removed = std::move(Records.at(index));
    // The move above left an empty pointer in this slot. It has to be erased before Reindex runs,
    // which looks into every record of the list.
    Records.erase(Records.begin() + static_cast<std::ptrdiff_t>(index));
    Reindex(removed->Inventory->HostName);
}

// Goes by the records alone and does not follow the pointer stored in the map, which may already
// be dangling when Put calls this.
void TInventoryDatas::Reindex(const std::string& hostName) {
    for (const auto& record : Records)
        if (record->Inventory->HostName == hostName) {
            ByName[hostName] = record.get();
            return;
        }
    ByName.erase(hostName);
}

Result<void> TInventoryDatas::Delete(TInventoryData& record) {
    FlushPendingSaves();
    // A host name that cannot name a data file never had one, and its path must not be touched.
    if (IsUsableHostFileName(record.Inventory->HostName)) {
        const std::string path = record.FileName();
        std::error_code error;
        // symlink_status does not follow links, so a link to a folder is removed as a link. A real
        // folder is refused, since remove would delete an empty one. A missing file is no error
        // for remove, which also resets the error code.
        if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error)))
            error = std::make_error_code(std::errc::is_a_directory);
        else
            std::filesystem::remove(path, error);
        if (error)
            return TError{error.value(), "Unable to delete file " + path + ": " + error.message()};
        // The deletion survives a crash like a save does.
        FlushFolderOf(path);
    }
    // Once Remove has run, the caller's reference is dangling. A record that is not in the list
    // loses its file but is not freed here.
    if (const int index = IndexOf(&record); index >= 0)
        Remove(static_cast<std::size_t>(index));
    return {};
}

void TInventoryDatas::Clear() {
    FlushPendingSaves();
    Records.clear();
    ByName.clear();
    Unloaded.clear();
}

bool TInventoryDatas::SaveModified() {
    // A record written here must not be overwritten afterwards by an older pending text.
    FlushPendingSaves();
    // One failed save does not end the loop; the remaining modified records are still written.
    bool allSaved = true;
    for (const auto& record : Records)
        if (record->Modified() && !record->Save())
            allSaved = false;
    return allSaved;
}

std::vector<std::string> TInventoryDatas::UnsavedFileNames() const {
    std::vector<std::string> names;
    for (const auto& record : Records)
        if (record->Modified())
            names.push_back(record->FileName());
    return names;
}

void TInventoryDatas::AttachPendingSaves(TPendingSaves& saves) {
    Pending.push_back(&saves);
}

void TInventoryDatas::DetachPendingSaves(TPendingSaves& saves) {
    Pending.erase(std::remove(Pending.begin(), Pending.end(), &saves), Pending.end());
}

void TInventoryDatas::FlushPendingSaves() {
    // By index: a flush processes waiting reports, and nothing it calls may be relied on to
    // leave the vector where it was.
    for (std::size_t i = 0; i < Pending.size(); ++i)
        Pending[i]->Flush();
}

TInventoryData* TInventoryDatas::FindByHostName(std::string_view hostName) {
    const std::string name(hostName);
    if (const auto found = ByName.find(name); found != ByName.end()) {
        if (found->second->Inventory->HostName == name)
            return found->second;
        // A record renamed in the list after all: the names are taken again from the records.
        ByName.clear();
        // Walks in list order and keeps the first record of each name, as Reindex does. If the
        // name is still not found, the lookup goes on to the data file.
        for (const auto& record : Records)
            ByName.emplace(record->Inventory->HostName, record.get());
        if (const auto again = ByName.find(name); again != ByName.end())
            return again->second;
    }
    // Whatever the file turns out to be, the record is loaded now or there is none to load.
    Unloaded.erase(name);
    // A failed load is not remembered, so the next lookup of the same name tries the file again.
    std::unique_ptr<TInventoryData> loaded = LoadInventoryData(hostName, !ReadOnly);
    return loaded ? &Add(std::move(loaded)) : nullptr;
}

void TInventoryDatas::IndexHostName(const std::string& hostName) {
    // Keeps a name from being listed as loaded and not loaded at once.
    if (ByName.count(hostName) == 0)
        Unloaded.insert(hostName);
}

// Records that compare equal may change places: update times 1a, 1b, 2 sorted newest first become
// 2, 1b, 1a, because the first swap exchanges the outer two. The bound i + 1 < size also copes
// with an empty list, where size - 1 would wrap around.
template <typename ComesFirst> void TInventoryDatas::ExchangeSort(ComesFirst comesFirst) {
    for (std::size_t i = 0; i + 1 < Records.size(); ++i)
        for (std::size_t j = i + 1; j < Records.size(); ++j)
            if (comesFirst(*Records[j], *Records[i]))
                std::swap(Records[i], Records[j]);
}

void TInventoryDatas::SortByName() {
    // The parameters are named after positions, j being the later one. It moves ahead when its
    // name compares greater, which gives the descending order.
    ExchangeSort([](const TInventoryData& j, const TInventoryData& i) {
        return CompareByLocale(i.Inventory->HostName, j.Inventory->HostName) < 0;
    });
}

std::vector<TInventoryData*> TInventoryDatas::SortedByName() const {
    std::vector<TInventoryData*> sorted;
    sorted.reserve(Records.size());
    for (const auto& record : Records)
        sorted.push_back(record.get());
    // Equal names keep their list order here. The pointers do not own the records and are valid
    // only until a record is freed.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TInventoryData* a, const TInventoryData* b) {
                         return CompareByLocale(a->Inventory->HostName, b->Inventory->HostName) > 0;
                     });
    return sorted;
}

void TInventoryDatas::SortByTime() {
    ExchangeSort([](const TInventoryData& j, const TInventoryData& i) {
        return i.UpdateTime < j.UpdateTime;
    });
}

void TInventoryDatas::SortByProcessorSpeed() {
    ExchangeSort([](const TInventoryData& j, const TInventoryData& i) {
        // A record without a speed never moves ahead. Speeds none, 2000, 3000 end up as 3000,
        // 2000, none.
        return HasSpeed(j) &&
               (!HasSpeed(i) || i.Inventory->Processor.Speed < j.Inventory->Processor.Speed);
    });
}

TInventoryDatas& InventoryDatas() {
    static TInventoryDatas datas;
    return datas;
}

} // namespace quillery
