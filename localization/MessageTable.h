// The program's messages: each key with its English text, in the order they are registered.
#pragma once

#include <span>
#include <string_view>

namespace quillery {

class TStrHolder;

struct TMessageEntry {
    std::string_view Key;
    std::string_view Text;
};

std::span<const TMessageEntry> MessageTable();
// Messages this edition adds for what it does beyond the table; registered after it.
std::span<const TMessageEntry> AddedMessageTable();

// Registers every message of the table, in table order, then the added ones.
void RegisterMessages(TStrHolder& holder);

} // namespace quillery
