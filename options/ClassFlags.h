// One switch per device class, stored under the class identifier: on unless the key says "0".
// The collect, expand, history and computer-report flags of the device class table are kept so.
#pragma once

#include "engine/DeviceClasses.h"

namespace quillery {

class TMyIniFile;

using TClassFlag = bool TDeviceClass::*;

// Into the current section: the classes whose flag is off, in table order.
void SaveClassFlags(TMyIniFile& store, const TDeviceClassTable& classes, TClassFlag flag);
// From the current section: every class's flag, on when its key is missing.
void LoadClassFlags(const TMyIniFile& store, TDeviceClassTable& classes, TClassFlag flag);

} // namespace quillery
