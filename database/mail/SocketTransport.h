// The SMTP session's connection in the program: a connected TCP socket, encrypted once the
// session starts TLS, each call within its time limit and the job's.
#pragma once

#include "database/mail/SmtpJob.h"
#include "database/mail/SmtpTransport.h"
#include "database/mail/TlsChannel.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace quillery {

class TSocketTransport : public TSmtpTransport {
public:
    using TDeadline = std::chrono::steady_clock::time_point;

    // The host is the configured one, which the server's certificate must name; jobEnd bounds
    // every wait.
    TSocketTransport(TSocket socket, const TSocketAddress& peer, std::string host,
                     const TSmtpTimeouts& timeouts, TDeadline jobEnd,
                     const std::atomic<bool>& cancelled);

    Result<void> Send(std::string_view bytes) override;
    Result<TReceived> Receive(char* buffer, std::size_t length) override;
    Result<void> StartTls() override;
    bool Encrypted() const override { return Tls != nullptr; }
    std::string LocalAddressLiteral() override;
    bool PeerIsLoopback() const override;

private:
    TDeadline Deadline(std::chrono::milliseconds step) const;

    TSocket Socket;
    TSocketAddress Peer;
    std::string Host;
    TSmtpTimeouts Timeouts;
    TDeadline JobEnd;
    const std::atomic<bool>& Cancelled;
    std::unique_ptr<TTlsChannel> Tls;
};

} // namespace quillery
