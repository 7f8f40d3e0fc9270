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

// Registers every message of the table, in table order.
void RegisterMessages(TStrHolder& holder);

} // namespace quillery
