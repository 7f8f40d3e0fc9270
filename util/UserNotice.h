// Messages from the core for the user. The core never shows a window: the administrator's
// program installs a notice that shows error boxes titled with the product name; tests install
// a recorder.
#pragma once

#include <string>

namespace quillery {

class TUserNotice {
public:
    virtual ~TUserNotice() = default;
    virtual void ShowErrorBox(const std::string& text) = 0;
};

// Not owned; while none is installed messages go nowhere.
void SetUserNotice(TUserNotice* notice);
TUserNotice* UserNotice();

} // namespace quillery
