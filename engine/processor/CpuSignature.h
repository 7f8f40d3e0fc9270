// Values the naming rules derive from the processor signature (leaf 1): family, model,
// processor type, brand index and feature flags.
#pragma once

#include "engine/platform/Machine.h"

namespace quillery {

constexpr int CpuFeatureTimeStampCounter = 4;
constexpr int CpuFeatureSerialNumber = 18;

// Each is -1 when the signature leaf cannot be read (no instruction, or not offered).
int GetFamily(Machine& machine);
int GetModel(Machine& machine);
int GetBrandIndex(Machine& machine);

// Processor type 1 of the signature.
bool IsOverDrive(Machine& machine);
// Bit `bit` of the feature flags; false when they cannot be read.
bool HasFeature(Machine& machine, int bit);

} // namespace quillery
