// Connecting, receiving and sending on a TCP socket within a time limit, in short waits so that
// another thread can end the wait through a flag. Written once over the socket wrapper's calls
// that do not block.
#pragma once

#include "engine/platform/io/Socket.h"

#include <atomic>
#include <chrono>
#include <string_view>

namespace quillery {

// The longest single wait before the cancel flag is looked at again.
inline constexpr std::chrono::milliseconds CancelSlice{50};

// A wait that ran out fails with the Windows code of ETIMEDOUT, one the flag ended with that
// of EINTR; the text names the call ("recv: WSA_ETIMEDOUT").
Result<void> ConnectWithin(TSocket& socket, const TSocketAddress& address,
                           std::chrono::milliseconds limit, const std::atomic<bool>& cancelled);
// Waits for bytes: the result has some, or tells that the peer closed the connection.
Result<TReceived> ReceiveWithin(TSocket& socket, char* buffer, std::size_t length,
                                std::chrono::milliseconds limit,
                                const std::atomic<bool>& cancelled);
// Sends every byte, continuing after partial sends, all within the limit.
Result<void> SendAllWithin(TSocket& socket, std::string_view bytes, std::chrono::milliseconds limit,
                           const std::atomic<bool>& cancelled);

} // namespace quillery
