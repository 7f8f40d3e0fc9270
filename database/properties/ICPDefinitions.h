// What the computer records need from the additional-property definitions (the editors and
// journals of the configuration). While no definitions are installed, records keep their
// property values exactly as stored; loading the configuration's definitions installs them
// (ICPPropertyDefinitions.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillery {

class TInventoryData;

struct TComputerEditorCaption {
    std::int32_t ID = 0;
    std::string Caption;
};

class TICPDefinitions {
public:
    virtual ~TICPDefinitions() = default;
    // The editors for computers, in editor order.
    virtual std::vector<TComputerEditorCaption> ComputerEditors() const = 0;
    // Matches the record's computer values, user values and journal records with the editors
    // and journals: missing values are added, values of vanished editors and records of
    // vanished journals are dropped.
    virtual void Synchronize(TInventoryData& record) const = 0;
};

// Not owned.
void SetICPDefinitions(const TICPDefinitions* definitions);
const TICPDefinitions* ICPDefinitions();

} // namespace quillery
