// The connection an SMTP session talks over: a socket with optional TLS in the program, a
// scripted peer in tests. Every call keeps to its own time limits.
#pragma once

#include "engine/platform/io/Socket.h"
#include "util/Result.h"

#include <string>
#include <string_view>

namespace quillery {

class TSmtpTransport {
public:
    virtual ~TSmtpTransport() = default;
    // Sends every byte.
    virtual Result<void> Send(std::string_view bytes) = 0;
    // Waits for bytes: some, or the peer's end of the connection.
    virtual Result<TReceived> Receive(char* buffer, std::size_t length) = 0;
    // The TLS handshake on the connection; the server's certificate must be valid for the
    // configured host. Sending and receiving are encrypted from then on.
    virtual Result<void> StartTls() = 0;
    virtual bool Encrypted() const = 0;
    // This end's address as an address literal, "[192.0.2.7]"; empty when it is not known.
    virtual std::string LocalAddressLiteral() = 0;
    virtual bool PeerIsLoopback() const = 0;
};

} // namespace quillery
