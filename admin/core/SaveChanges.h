// Saving the records changed by hand, after asking when the caller wants it.
#pragma once

namespace quillery {

// At the first record with unsaved changes, when ask is set, the question `SaveChanges`: No
// saves nothing; Yes, or ask not set, saves that record and every later changed one.
void SaveChanges(bool ask);

} // namespace quillery
