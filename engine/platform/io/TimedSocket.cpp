/*
 * Puts time limits and cancelling on top of the socket calls that do not wait. Each public
 * function fixes its deadline once at the start and, when the socket is not ready, goes through
 * WaitSliced, which cuts the remaining time into short waits. Receiving and sending try the socket
 * first and wait only when it had nothing to give or no room.
 */
#include "engine/platform/io/TimedSocket.h"

#include "engine/platform/SocketErrors.h"

#include <algorithm>
#include <string>

namespace quillery {

namespace {

using Clock = std::chrono::steady_clock;

TError Failure(const char* what, int code) {
    return {code, std::string(what) + ": " + SocketErrorName(code)};
}

// Waits with the call until it reports ready, in slices up to the deadline; false never comes
// back: running out of time or being cancelled is the error.
template <class TWait>
Result<void> WaitSliced(const char* what, Clock::time_point deadline,
                        const std::atomic<bool>& cancelled, TWait wait) {
    for (;;) {
        // The flag comes before the clock, so a wait that is both cancelled and out of time
        // reports EINTR.
        if (cancelled.load())
            return Failure(what, SocketError("EINTR"));
        // Rounding up keeps a last fraction of a millisecond usable: 0.4 ms left waits 1 ms
        // instead of counting as run out. A limit of 120 ms is waited as 50, 50 and about 20.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return Failure(what, SocketError("ETIMEDOUT"));
        const Result<bool> ready =
            wait(static_cast<std::int32_t>(std::min(left, CancelSlice).count()));
        if (!ready)
            return ready.Error();
        if (ready.Value())
            return {};
    }
}

} // namespace

Result<void> ConnectWithin(TSocket& socket, const TSocketAddress& address,
                           std::chrono::milliseconds limit, const std::atomic<bool>& cancelled) {
    // Taken before the connect starts, so the time StartConnect needs counts against the limit.
    const Clock::time_point deadline = Clock::now() + limit;
    if (Result<void> started = socket.StartConnect(address); !started)
        return started;
    return WaitSliced("connect", deadline, cancelled,
                      [&socket](std::int32_t slice) { return socket.WaitConnected(slice); });
}

Result<TReceived> ReceiveWithin(TSocket& socket, char* buffer, std::size_t length,
                                std::chrono::milliseconds limit,
                                const std::atomic<bool>& cancelled) {
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        // Bytes that have already arrived are returned even when the limit is zero or the flag is
        // set. After a wait the loop comes back here, and if nothing is found it waits again
        // towards the same deadline.
        const Result<TReceived> got = socket.ReceiveAvailable(buffer, length);
        if (!got || got.Value().Count > 0 || got.Value().Closed)
            return got;
        const Result<void> ready =
            WaitSliced("recv", deadline, cancelled,
                       [&socket](std::int32_t slice) { return socket.WaitReadable(slice); });
        if (!ready)
            return ready.Error();
    }
}

Result<void> SendAllWithin(TSocket& socket, std::string_view bytes, std::chrono::milliseconds limit,
                           const std::atomic<bool>& cancelled) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (!bytes.empty()) {
        // While the system keeps taking bytes the loop never reaches the wait below, so the flag
        // is looked at here too.
        if (cancelled.load())
            return Failure("send", SocketError("EINTR"));
        const Result<std::size_t> sent = socket.SendAvailable(bytes.data(), bytes.size());
        if (!sent)
            return sent.Error();
        if (sent.Value() > 0) {
            // With 10 bytes to send and 4 taken, the view now starts at the fifth byte and 6
            // remain.
            bytes.remove_prefix(sent.Value());
            continue;
        }
        const Result<void> ready =
            WaitSliced("send", deadline, cancelled,
                       [&socket](std::int32_t slice) { return socket.WaitWritable(slice); });
        if (!ready)
            return ready;
    }
    return {};
}

} // namespace quillery
