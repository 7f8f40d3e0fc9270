/*
 * Holds the settings record in a function-local static, built on the first call.
 */
#include "options/InventoryOptions.h"

namespace quillery {

TInventoryOptions& InventoryOptions() {
    static TInventoryOptions options;
    return options;
}

} // namespace quillery
