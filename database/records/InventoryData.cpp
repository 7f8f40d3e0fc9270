/*
 * Ties a computer's inventory to its additional values, history and save state. Compare takes the
 * held inventory as the old side, so it must run before AssignInventory replaces it, while
 * AssignAdditionalInfoFromInventory reads whichever inventory is held at that moment.
 * SynchronizeICP then matches the values with the installed definitions and makes this record
 * their owner.
 */
#include "database/records/InventoryData.h"

#include "database/history/InventoryCompare.h"
#include "database/properties/ICPDefinitions.h"
#include "engine/CollectSettings.h"
#include "engine/files/ProgramPaths.h"
#include "util/DateTimeText.h"
#include "util/LocaleDateTime.h"

namespace quillery {

TInventory* LocalInventory = nullptr;

std::string DataFilePath(std::string_view hostName) {
    return ProgramFilePath("Inventory\\" + std::string(hostName) + ".ini");
}

TInventoryData::TInventoryData() : Inventory(std::make_unique<TInventory>()) {}

TInventoryData::~TInventoryData() {
    // LocalInventory does not own its object, so it must not outlast the inventory freed here.
    if (IsLocalInventory())
        LocalInventory = nullptr;
}

bool TInventoryData::IsLocalInventory() const {
    // An equal host name suffices, so a separate inventory object of the same computer counts as
    // local too.
    return LocalInventory &&
           (LocalInventory == Inventory.get() || LocalInventory->HostName == Inventory->HostName);
}

void TInventoryData::MarkModified() {
    IsModified = true;
    ++Edits;
}

void TInventoryData::FinishSave(std::uint64_t generation, bool written) {
    // Edits made during the save keep the flag: if generation 4 is saved while MarkModified raises
    // Edits to 5, the record stays modified. For an unchanged generation, a failed write sets the
    // flag again.
    if (generation == Edits)
        IsModified = !written;
}

std::string TInventoryData::FileName() const {
    return DataFilePath(Inventory->HostName);
}

void TInventoryData::AssignInventory(std::unique_ptr<TInventory> inventory) {
    // Keeps Inventory non-null, since other methods dereference it without a check.
    if (!inventory)
        inventory = std::make_unique<TInventory>();
    // Must come before the move, which frees the old inventory that the test reads and
    // LocalInventory may point to.
    if (IsLocalInventory())
        LocalInventory = inventory.get();
    Inventory = std::move(inventory);
}

void TInventoryData::AssignAdditionalInfoFromInventory() {
    const TICPDefinitions* definitions = ICPDefinitions();
    if (Inventory->AdditionalNames.Empty() || !definitions)
        return;
    for (const TComputerEditorCaption& editor : definitions->ComputerEditors()) {
        // Names and values are parallel lists joined by index; a name without a value is skipped,
        // and the stored value stays as it was.
        const int index = Inventory->AdditionalNames.IndexOf(editor.Caption);
        if (index < 0 || static_cast<std::size_t>(index) >= Inventory->AdditionalValues.Count())
            continue;
        TICPValue* value = ComputerValues.FindByEditorID(editor.ID);
        if (!value) {
            auto created = std::make_unique<TICPValue>();
            // The identifier is enough for Synchronize to find the editor later; until then
            // GetAsStr returns the raw text.
            created->EditorID = editor.ID;
            created->Owner = this;
            value = &ComputerValues.Add(std::move(created));
        }
        value->Value = Inventory->AdditionalValues[static_cast<std::size_t>(index)];
    }
}

void TInventoryData::Compare(const TInventory& newInventory) {
    TCompareContext context;
    context.Now = NowDateTime();
    CompareInventories(*Inventory, newInventory, History, context);
}

void TInventoryData::SynchronizeICP() {
    if (const TICPDefinitions* definitions = ICPDefinitions())
        definitions->Synchronize(*this);
    // Comes after the synchronisation because that can add values without an owner.
    for (const auto& value : ComputerValues)
        value->Owner = this;
    for (const TICPListOfValues* lists : {&UserValues, &JournalRecords})
        for (const auto& values : *lists)
            for (const auto& value : *values)
                value->Owner = this;
    History.DeleteOld();
}

std::string TInventoryData::GetDisplaySettingsAsStr() const {
    const TInventory& inventory = *Inventory;
    if (!inventory.HasDisplaySettings)
        return DefaultSkipText;
    const std::int32_t bits = inventory.BitsPerPixel;
    // Settings that are present but all zero give an empty text, unlike missing ones.
    if (inventory.Width == 0 && inventory.Height == 0 && bits == 0 && inventory.Frequency == 0)
        return "";
    // 1920 by 1080 at 60 Hz and 32 bits gives "1920x1080, 60 Hz, True Color (32 bit)". A depth of
    // 8 gives 1 << 8, "256 Colors"; depths of 0 or above 32 get no colour wording.
    std::string text =
        std::to_string(inventory.Width) + "x" + std::to_string(inventory.Height) + ",";
    if (inventory.Frequency > 0)
        text += " " + std::to_string(inventory.Frequency) + " Hz,";
    if (bits >= 16 && bits <= 31)
        text += " High Color";
    else if (bits == 32)
        text += " True Color";
    else if (bits > 0 && bits < 16)
        text += " " + std::to_string(1 << bits) + " Colors";
    return text + " (" + std::to_string(bits) + " bit)";
}

std::string TInventoryData::GetUpdatingTimeToDisplay() const {
    // An update time of 0 stands for none.
    return UpdateTime == 0 ? std::string() : FormatLocaleDateTime(UpdateTime);
}

} // namespace quillery
