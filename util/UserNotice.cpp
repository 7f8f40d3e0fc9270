/*
 * Keeps one process-wide notice pointer, which stays null until one is installed.
 */
#include "util/UserNotice.h"

namespace quillery {

namespace {
TUserNotice* InstalledNotice = nullptr;
}

void SetUserNotice(TUserNotice* notice) {
    InstalledNotice = notice;
}

TUserNotice* UserNotice() {
    return InstalledNotice;
}

} // namespace quillery
