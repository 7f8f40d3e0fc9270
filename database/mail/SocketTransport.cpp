/*
 * Gives each step of an SMTP session an absolute deadline, never later than the job's end, and
 * picks the path its bytes take. Until StartTls succeeds, Send and Receive work on the socket
 * directly with the time that remains; afterwards both go through the TLS channel, which takes the
 * deadline itself.
 */
#include "database/mail/SocketTransport.h"

#include "engine/platform/io/TimedSocket.h"

#include <algorithm>

namespace quillery {

namespace {
// Rounds up, so 0.3 ms before the deadline still gives a wait of 1 ms; a deadline already past
// gives 0 and not a negative time.
std::chrono::milliseconds Left(TSocketTransport::TDeadline deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}
} // namespace

// The cancel flag is kept by reference and must outlive the transport.
TSocketTransport::TSocketTransport(TSocket socket, const TSocketAddress& peer, std::string host,
                                   const TSmtpTimeouts& timeouts, TDeadline jobEnd,
                                   const std::atomic<bool>& cancelled)
    : Socket(std::move(socket)), Peer(peer), Host(std::move(host)), Timeouts(timeouts),
      JobEnd(jobEnd), Cancelled(cancelled) {}

// With a step of 30 s and 10 s left for the job, the result is the job's end.
TSocketTransport::TDeadline TSocketTransport::Deadline(std::chrono::milliseconds step) const {
    return std::min(JobEnd, std::chrono::steady_clock::now() + step);
}

Result<void> TSocketTransport::Send(std::string_view bytes) {
    const TDeadline deadline = Deadline(Timeouts.Send);
    if (Tls)
        return Tls->Send(bytes, deadline);
    return SendAllWithin(Socket, bytes, Left(deadline), Cancelled);
}

Result<TReceived> TSocketTransport::Receive(char* buffer, std::size_t length) {
    const TDeadline deadline = Deadline(Timeouts.Reply);
    if (Tls)
        return Tls->Receive(buffer, length, deadline);
    return ReceiveWithin(Socket, buffer, length, Left(deadline), Cancelled);
}

// The handshake is one exchange with the server and gets the time of one reply.
Result<void> TSocketTransport::StartTls() {
    auto channel = std::make_unique<TTlsChannel>(Socket, Cancelled);
    if (Result<void> done = channel->Handshake(Host, Deadline(Timeouts.Reply)); !done)
        return done;
    // Stored only after the handshake succeeded, since a non-null Tls is what Encrypted() reports
    // and what redirects Send and Receive.
    Tls = std::move(channel);
    return {};
}

std::string TSocketTransport::LocalAddressLiteral() {
    const Result<TSocketAddress> own = Socket.LocalAddress();
    if (!own)
        return {};
    return "[" + DottedAddress(own.Value().Address) + "]";
}

bool TSocketTransport::PeerIsLoopback() const {
    // The whole of 127.0.0.0/8.
    return DottedAddress(Peer.Address).starts_with("127.");
}

} // namespace quillery
