// A record's data file on any text: loaded, saved and loaded again, the second record must be
// the first one, so that a record survives every later save unchanged.
#include "FuzzSupport.h"

#include "database/records/InventoryData.h"
#include "database/records/ReportParser.h"
#include "database/store/MyIniFile.h"

#include <memory>
#include <optional>
#include <string>

using namespace quillery;

namespace {

// The record as loading a data file makes it, from the text in place of the file; none when the
// file would give none.
std::unique_ptr<TInventoryData> Load(std::string_view text) {
    TMyIniFile store;
    store.SetText(text);
    std::unique_ptr<TInventory> inventory = GetInventoryFromStore(store);
    if (!inventory)
        return nullptr;
    auto record = std::make_unique<TInventoryData>();
    record->AssignInventory(std::move(inventory));
    record->LoadICP(store);
    return record;
}

// The text Save would write; none when the record has no data file.
std::optional<std::string> Saved(TInventoryData& record) {
    std::string text;
    if (!record.DataFileText(text))
        return std::nullopt;
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::PrepareProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::unique_ptr<TInventoryData> first = Load(fuzz::Text(data, size));
    if (!first)
        return 0;
    const std::optional<std::string> firstText = Saved(*first);
    if (!firstText)
        return 0;
    const std::unique_ptr<TInventoryData> second = Load(*firstText);
    fuzz::Check(second != nullptr, "a saved record loads again");
    fuzz::Check(Saved(*second) == firstText, "the record loaded again is the one saved");
    return 0;
}
