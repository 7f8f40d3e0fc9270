/*
 * Holds the single settings object, built at the first call.
 */
#include "engine/CollectSettings.h"

namespace quillery {

TCollectSettings& CollectSettings() {
    static TCollectSettings settings;
    return settings;
}

} // namespace quillery
