/*
 * Turns a processor's family and model numbers into a product name. GetModelName reads both
 * numbers once and hands them to the table of the given maker. Among these tables only Intel's
 * goes back to the machine, for the brand index, cache size, OverDrive type or serial-number
 * feature, where one model number covers several products. Within a listed family an unlisted
 * model gets a general class name, while an unlisted family gives an empty string.
 */
#include "engine/processor/CpuModelNames.h"

#include "engine/processor/CpuCacheSize.h"
#include "engine/processor/CpuSignature.h"

#include <cstdint>

namespace quillery {

namespace {

// Intel family 6, models 7 and 8, are told apart by the brand index.
std::string IntelPentiumIII(Machine& machine) {
    // A brand index of -1, when the signature leaf cannot be read, ends in the default, as does an
    // unlisted one such as 4.
    switch (GetBrandIndex(machine)) {
    case 0:
        // Index 0 does not settle the product, so the cache size in KB decides; an unknown size
        // counts as 0 and gives the plain Pentium III.
        return GetL2CacheSize(machine) >= 1024 ? "Pentium III Xeon" : "Pentium III";
    case 1:
        return "Celeron";
    case 2:
        return "Pentium III";
    case 3:
        return "Pentium III Xeon";
    case 8:
        return "Pentium 4";
    default:
        return "Pentium III class";
    }
}

std::string IntelFamily6(Machine& machine, int model) {
    switch (model) {
    case 0:
    case 1:
        return "Pentium Pro";
    case 3:
        return IsOverDrive(machine) ? "Pentium II Overdrive" : "Pentium II (Model 3)";
    case 5: {
        const int cache = GetL2CacheSize(machine);
        // An unknown size is 0 and so falls under Celeron too. With 512 KB the answer is "Pentium
        // II (Model 5)", with 1024 KB or more "Pentium II Xeon".
        if (cache < 128)
            return "Celeron (Model 5)";
        return cache >= 1024 ? "Pentium II Xeon" : "Pentium II (Model 5)";
    }
    case 6:
        // Exactly 128 KB is not above the limit, so it goes on to the Celeron names, as does an
        // unknown size of 0; the serial-number feature then tells the mobile one apart.
        if (GetL2CacheSize(machine) > 128)
            return "Mobile Pentium II";
        return HasFeature(machine, CpuFeatureSerialNumber) ? "Mobile Celeron" : "Celeron";
    case 7:
    case 8:
        return IntelPentiumIII(machine);
    case 10:
        return "Pentium III Xeon";
    default:
        return "Pentium II/III class";
    }
}

std::string IntelName(Machine& machine, int family, int model) {
    switch (family) {
    case 4:
        switch (model) {
        case 4:
            return "80486SL";
        case 7:
            return "80486DX2";
        case 8:
            return "80486DX4";
        default:
            return "486 class";
        }
    case 5:
        switch (model) {
        case 0:
        case 1:
            return "Pentium (P5)";
        case 2:
        case 7:
            return "Pentium (P54C)";
        case 3:
            return "Pentium 486 OverDrive";
        case 4:
            return "Pentium MMX";
        default:
            return "Pentium class";
        }
    case 6:
        return IntelFamily6(machine, model);
    case 15:
        // Family 15 is the highest value the four-bit family field can give.
        return model == 0 ? "Pentium 4" : "Pentium 4 class";
    default:
        return "";
    }
}

std::string AmdName(int family, int model) {
    switch (family) {
    case 4:
        switch (model) {
        case 3:
        case 7:
        case 8:
        case 9:
            return "Am486";
        case 14:
        case 15:
            return "Am5x86";
        default:
            return "486 class";
        }
    case 5:
        switch (model) {
        case 0:
        case 1:
        case 2:
        case 3:
            // These four models share one name and differ by the number put into it: model 2 gives
            // "K5 (Model 2)".
            return "K5 (Model " + std::to_string(model) + ")";
        case 6:
            return "K6 (Model 6)";
        case 7:
            return "K6 (Model 7)";
        case 8:
            return "K6-2";
        case 9:
            return "K6-III";
        case 13:
            return "K6-2+/K6-III+";
        default:
            return "Pentium class";
        }
    case 6:
        switch (model) {
        case 1:
        case 2:
        case 4:
            return "Athlon";
        case 3:
            return "Duron";
        default:
            return "Athlon class";
        }
    default:
        return "";
    }
}

std::string CyrixName(int family, int model) {
    switch (family) {
    case 4:
        return model == 4 ? "Media GX" : model == 9 ? "Cx5x86" : "486 class";
    case 5:
        return model == 2 ? "6x86" : model == 4 ? "GXm" : "Pentium class";
    case 6:
        return model == 0 ? "6x86MX" : model == 5 ? "VIA Cyrix III" : "M2 Class";
    default:
        return "";
    }
}

std::string IdtName(int family, int model) {
    if (family != 5)
        return "";
    switch (model) {
    case 4:
        return "C6";
    case 8:
        return "C2";
    case 9:
        return "C3";
    default:
        return "Pentium class";
    }
}

std::string NexGenName(int family, int model) {
    if (family != 5)
        return "";
    return model == 0 ? "Nx586" : "Pentium class";
}

std::string UmcName(int family, int model) {
    if (family != 4)
        return "";
    return model == 1 ? "U5D" : model == 2 ? "U5S" : "Pentium class";
}

std::string RiseName(int family, int model) {
    if (family != 5)
        return "";
    return model == 0 || model == 2 ? "mP6" : "Pentium class";
}

// A type without a name of its own keeps its number, so 486 gives "486 class".
std::string ProcessorTypeName(std::uint32_t type) {
    switch (type) {
    case 586:
        return "Pentium class";
    case 686:
        return "Pentium II class";
    default:
        return std::to_string(type) + " class";
    }
}

} // namespace

std::string GetModelName(Machine& machine, TCpuVendor vendor) {
    // Both numbers are -1 when the signature leaf cannot be read; no maker's table lists family
    // -1, so a processor of a known maker then gets an empty name.
    const int family = GetFamily(machine);
    const int model = GetModel(machine);
    switch (vendor) {
    case TCpuVendor::Intel:
        return IntelName(machine, family, model);
    case TCpuVendor::AMD:
        return AmdName(family, model);
    case TCpuVendor::Cyrix:
        return CyrixName(family, model);
    case TCpuVendor::IDT:
        return IdtName(family, model);
    case TCpuVendor::NexGen:
        return NexGenName(family, model);
    case TCpuVendor::UMC:
        return UmcName(family, model);
    case TCpuVendor::Rise:
        return RiseName(family, model);
    case TCpuVendor::Unknown:
        break;
    }
    // Each maker's case returns, so this serves the unknown maker, whose family and model numbers
    // go unused.
    return ProcessorTypeName(machine.ProcessorType());
}

} // namespace quillery
