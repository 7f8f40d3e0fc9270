// The property definitions a configuration without any starts with: editors for computers and
// for users and three journals, with fixed English texts.
#pragma once

namespace quillery {

// Adds the default definitions to ComputerEditors, UserEditors and Journals.
void CreateDefaultICP();

} // namespace quillery
