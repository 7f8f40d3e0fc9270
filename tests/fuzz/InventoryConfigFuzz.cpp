// The configuration loaders on any "Inventory.ini" text: every section is read into the
// settings, and the settings saved, loaded and saved again give the same file, so that a
// configuration survives every later save unchanged. The program folder has no credential key:
// stored credentials then read as empty, and the key's arithmetic, slow under the fuzzer and
// fuzzed on its own, stays out.
#include "FuzzSupport.h"

#include "database/properties/ICPPropertyDefinitions.h"
#include "database/store/MyIniFile.h"
#include "options/InventoryConfig.h"

#include <string>

using namespace quillery;

namespace {

bool HasEmptyFileFilter(const TICPEditors& editors) {
    for (std::size_t i = 0; i < editors.Count(); ++i)
        if (editors.Get(i).Type == ICPType::File && editors.Get(i).Filter.empty())
            return true;
    return false;
}

// An empty filter of a file editor is written as nothing and so reads back as the default
// filter: the one change a save may make.
bool SomeFileFilterIsEmpty() {
    bool empty = HasEmptyFileFilter(ComputerEditors()) || HasEmptyFileFilter(UserEditors());
    for (const auto& journal : Journals())
        empty = empty || HasEmptyFileFilter(*journal);
    return empty;
}

// The settings the text loads, as the program saves them.
std::string LoadedAndSaved(std::string_view text) {
    InventoryConfig::Destroy();
    TMyIniFile loaded;
    loaded.SetText(text);
    InventoryConfig::LoadSettings(loaded, "ADMINPC");
    TMyIniFile saved;
    InventoryConfig::WriteSettings(saved);
    return saved.GetText();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::PrepareProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string once = LoadedAndSaved(fuzz::Text(data, size));
    if (SomeFileFilterIsEmpty())
        once = LoadedAndSaved(once);
    fuzz::Check(LoadedAndSaved(once) == once, "saved settings load and save unchanged");
    return 0;
}
