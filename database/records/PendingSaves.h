// Saves of records handed over and not yet finished: whoever holds them (the receiving server)
// holds raw references to the records, so the record list has them finished before it frees,
// replaces or writes past any of its records.
#pragma once

namespace quillery {

class TPendingSaves {
public:
    virtual ~TPendingSaves() = default;
    // Processes what waits to be saved, waits until it is written and finishes it, so that no
    // record is referenced by a save any more; harmless when nothing is pending.
    virtual void Flush() = 0;
};

} // namespace quillery
