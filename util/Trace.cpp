#include "util/Trace.h"

#include <algorithm>

namespace quillery {

TTraceList::TTraceList() : MainThread(std::this_thread::get_id()) {
    Items.reserve(Capacity);
}

void TTraceList::Trace(std::string_view label) {
    if (std::this_thread::get_id() != MainThread || IsSuspended)
        return;
    const auto repeated = std::find(Items.rbegin(), Items.rend(), label);
    if (repeated != Items.rend())
        Items.erase(std::next(repeated).base());
    if (Items.size() >= Capacity)
        Items.erase(Items.begin());
    Items.emplace_back(label);
}

TTraceList& TraceList() {
    static TTraceList list;
    return list;
}

void Trace(std::string_view label) {
    TraceList().Trace(label);
}

namespace {

// Created before main runs, so that its main thread is the program's and not whichever thread
// happens to trace first.
[[maybe_unused]] const TTraceList& StartUpTrail = TraceList();

} // namespace

} // namespace quillery
