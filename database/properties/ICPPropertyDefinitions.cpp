/*
 * Holds the process-wide editor lists and journals as function-local statics, each built at first
 * use, and adapts them to the TICPDefinitions interface. Records reach them through the installed
 * adapter, whose Synchronize decides which journal records survive.
 */
#include "database/properties/ICPPropertyDefinitions.h"

#include "database/properties/ICPDefinitions.h"
#include "database/records/InventoryData.h"

namespace quillery {

namespace {

class TProgramDefinitions final : public TICPDefinitions {
public:
    std::vector<TComputerEditorCaption> ComputerEditors() const override {
        std::vector<TComputerEditorCaption> captions;
        // Without the qualification the name would find this member function, which hides the free
        // one.
        for (const auto& editor : quillery::ComputerEditors())
            captions.push_back({editor->ID, editor->Caption});
        return captions;
    }

    void Synchronize(TInventoryData& record) const override {
        record.ComputerValues.Synchronize(quillery::ComputerEditors());
        for (const auto& user : record.UserValues)
            user->Synchronize(UserEditors());
        // Runs backwards, so a deletion shifts only records already visited.
        for (std::size_t i = record.JournalRecords.Count(); i-- > 0;) {
            TICPValues& journalRecord = record.JournalRecords.Get(i);
            if (TICPEditors* journal = Journals().FindByID(journalRecord.JournalID))
                journalRecord.Synchronize(*journal);
            else
                record.JournalRecords.Delete(i);
        }
    }
};

} // namespace

TICPEditors& ComputerEditors() {
    static TICPEditors editors;
    return editors;
}

TICPEditors& UserEditors() {
    static TICPEditors editors;
    return editors;
}

TJournals& Journals() {
    static TJournals journals;
    return journals;
}

void InstallICPDefinitions() {
    // Static because its address is handed on and must outlive this call.
    static const TProgramDefinitions definitions;
    SetICPDefinitions(&definitions);
}

} // namespace quillery
