// The main window's updating count: raised while the program fills its trees and fields, so
// that the change signals Qt emits for programmatic changes are not taken for the user's. The
// guard serves any such count.
#pragma once

namespace quillery {

struct TUpdating {
    explicit TUpdating(int& count) : Count(count) { ++Count; }
    ~TUpdating() { --Count; }
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;

    int& Count;
};

} // namespace quillery
