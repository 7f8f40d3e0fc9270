// Raises the main window's updating count while it lives: what the window builds meanwhile
// (trees, lists, fields) makes the change signals of its views do nothing.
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
