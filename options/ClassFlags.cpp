/*
 * Saves and loads one bool per device class in the section the caller made current; the member
 * pointer picks which flag the two loops work on.
 */
#include "options/ClassFlags.h"

#include "database/store/MyIniFile.h"

namespace quillery {

void SaveClassFlags(TMyIniFile& store, const TDeviceClassTable& classes, TClassFlag flag) {
    for (const TDeviceClass& entry : classes)
        store.WriteBoolIfChanged(entry.Identifier, entry.*flag, true);
}

void LoadClassFlags(const TMyIniFile& store, TDeviceClassTable& classes, TClassFlag flag) {
    for (TDeviceClass& entry : classes)
        entry.*flag = store.ReadBool(entry.Identifier, true);
}

} // namespace quillery
