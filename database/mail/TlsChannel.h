// TLS on a connected socket through OpenSSL. OpenSSL never touches the socket: it works on
// memory buffers and this channel moves their bytes with the socket wrapper's own time-limited
// calls, so the limits and the cancel flag hold during the handshake too, and no write of
// OpenSSL's can raise SIGPIPE.
#pragma once

#include "engine/platform/io/Socket.h"
#include "util/Result.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace quillery {

class TTlsChannel {
public:
    using TDeadline = std::chrono::steady_clock::time_point;

    TTlsChannel(TSocket& socket, const std::atomic<bool>& cancelled);
    ~TTlsChannel();
    TTlsChannel(const TTlsChannel&) = delete;
    TTlsChannel& operator=(const TTlsChannel&) = delete;

    // The client's handshake. The server's certificate must chain to the system's trust store
    // (SSL_CERT_FILE and SSL_CERT_DIR name others) and be issued for the host: its name, sent
    // as SNI too, or its IPv4 address. No setting turns the check off.
    Result<void> Handshake(const std::string& host, TDeadline deadline);
    Result<void> Send(std::string_view bytes, TDeadline deadline);
    Result<TReceived> Receive(char* buffer, std::size_t length, TDeadline deadline);

private:
    struct TState;
    Result<void> Flush(TDeadline deadline);
    // Moves what arrived into OpenSSL's buffer; false when the peer closed the connection.
    Result<bool> Fill(TDeadline deadline);
    // Runs the OpenSSL call until it succeeds: its result, 0 when the peer ended the
    // connection.
    template <class TCall> Result<int> Drive(const char* what, TDeadline deadline, TCall call);

    TSocket& Socket;
    const std::atomic<bool>& Cancelled;
    std::unique_ptr<TState> State;
};

} // namespace quillery
