/*
 * Builds the one state record on the first call and returns that same object afterwards.
 */
#include "admin/core/AppState.h"

namespace quillery {

TAppState& AppState() {
    static TAppState state;
    return state;
}

} // namespace quillery
